/*
 * The guide fills its mission slots on opening and closes on a tap, or at once in automatic mode.
 * Clip messages drive the rest: StartAnimation and EndAnimation hold and release the turn through
 * the shared AnimCount, and SerchTutorial hands the board to the player. A paid-out ad changes
 * that last step, as the extra moves' own animation then takes over the tutorial and the
 * unlocking.
 */
#include "popups/PopupMissionGuid.h"

#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/MissionSlots.h"
#include "popups/StageAds.h"
#include "presentation/AnimationManager.h"
#include "scenes/PopupPanel.h"
#include "services/FirebaseManager.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

void PopupMissionGuid::OnPopupSetting() {
  OpenHabits();
  MissionSlots::Fill(gameObject());
  if (GameObject* title = gameObject().FindChild("StageTitle"))
    if (auto* term = title->GetComponent<engine::ui::LocalizedText>())
      term->SetTerm("Stage", {std::to_string(board::StageManager::StageNumber)});
  const bool automatic = editor::EditorAutoModeControll::_isAutoMode;
  services::FirebaseManager::GetInstance()->FirebaseLogEvent(
      automatic ? "Auto_Stage_Start" : "Stage_Start", {{"StageNumber", std::to_string(board::StageManager::StageNumber)}});
  // The automatic close comes last, after the slots are filled and the start is logged.
  if (automatic) OffPopupSetting();
}

void PopupMissionGuid::OffPopupSetting() { CloseHabits(); }

void PopupMissionGuid::OnClickScreen() {
  // True means that a tap was already taken, whatever the name suggests, so a second tap during
  // the closing does nothing.
  if (_isTouchable) return;
  _isTouchable = true;
  OffPopupSetting();
}

void PopupMissionGuid::ShowAD() {
  StageAds* ads = StageAds::Current();
  if (!ads || isClickAds) return;
  // The payout may arrive after the guide is gone, so the callback holds a handle and gives up
  // when it is empty.
  engine::Handle<PopupMissionGuid> self(this);
  ads->ShowReward([self] {
    PopupMissionGuid* guide = self.Get();
    // isClickAds is set only by a payout, not by the press, so an ad that pays nothing leaves the
    // button usable. A second payout is ignored here.
    if (!guide || guide->isClickAds) return;
    services::FirebaseManager::GetInstance()->FirebaseLogEvent("Move_reward");
    // The animator's flag is read again in SerchTutorial, where it grants the moves.
    if (auto* animator = guide->GetComponent<engine::Animator>()) animator->SetBool("IsRewarded", true);
    if (GameObject* button = guide->adsButton.Get()) button->SetActive(false);
    guide->isClickAds = true;
  });
}

void PopupMissionGuid::StartAnimation() {
  // One guide adds at most 1 to the shared count, however often its clip sends the message.
  if (holdsTurn_) return;
  holdsTurn_ = true;
  ++presentation::AnimationManager::AnimCount;
}

void PopupMissionGuid::EndAnimation() {
  // Only a guide that holds the turn gives it back, so the call from OnDestroy after a normal end
  // changes nothing.
  if (!holdsTurn_) return;
  holdsTurn_ = false;
  // The check keeps the count from going below 0 if it was reset while the guide held it.
  if (presentation::AnimationManager::AnimCount > 0) --presentation::AnimationManager::AnimCount;
}

void PopupMissionGuid::SerchTutorial() {
  // A repeated clip message must not grant the moves or start the tutorial twice.
  if (searched_) return;
  searched_ = true;
  auto* stage = board::StageManager::GetInstance();
  if (!stage) return;
  auto* animator = GetComponent<engine::Animator>();
  // This has to come before the return for a rewarded guide just below, or the ad's moves would
  // never be added.
  if (animator && animator->GetBool("IsRewarded")) stage->AddStartMoveCount();
  // The +moves animation starts the tutorial at its end.
  if (isClickAds) return;
  stage->TutorialStart();
  // TutorialCheck is asked after TutorialStart, and swapping is opened only when it answers false;
  // otherwise IsSwapAble stays as it is.
  if (auto* bm = blocks::BlockManager::GetInstance(); bm && !stage->TutorialCheck()) bm->IsSwapAble = true;
}

bool PopupMissionGuid::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "StartAnimation") StartAnimation();
  else if (name == "EndAnimation") EndAnimation();
  else if (name == "SerchTutorial") SerchTutorial();
  else return PopupSetting::OnMessage(name, arg);
  // Reached only for the three names handled here; others have already gone to the base class.
  return true;
}

void PopupMissionGuid::OnDestroy() {
  // Cut short by a scene change, the guide must not leave the turn waiting.
  EndAnimation();
  PopupSetting::OnDestroy();
}

engine::PrefabRef PopupMissionGuid::Template() {
  return engine::MakePrefab("Popup_MissionGuid", [](GameObject& g) {
    PopupPanel::Root(g, true, kController);
    auto* popup = g.AddComponent<PopupMissionGuid>();
    // Under the panel, so that a tap anywhere but on the ad button starts the stage.
    GameObject* tap = GameObject::Create("GuideTapArea", &g);
    engine::ui::EnsureRect(*tap).Stretch();
    auto* shade = tap->AddComponent<engine::ui::UIImage>();
    // The image is fully transparent: it is there to catch taps, not to be seen.
    shade->color = engine::Color{0, 0, 0, 0};
    tap->AddComponent<engine::ui::Button>()->onClick.AddListener([popup] { popup->OnClickScreen(); });
    GameObject& panel = PopupPanel::Panel(g, {900, 840});
    if (auto* image = panel.GetComponent<engine::ui::UIImage>()) image->raycastTarget = false;
    PopupPanel::Term(panel, "StageTitle", "Stage", {0, 300}, {600, 90}, 64);
    PopupPanel::Term(panel, "MissionTitle", "Mission", {0, 200}, {700, 70}, 46);
    // The slots are built under the panel, while OnPopupSetting fills them from the popup's root.
    MissionSlots::Build(panel, 40);
    engine::ui::Button& ad = PopupPanel::Button(panel, "GuideAdButton", "MoveAd", {0, -190}, {520, 130});
    PopupPanel::ButtonIcon(ad.gameObject(), "AdIcon", "ui.ad", {-200, 0}, {80, 80});
    ad.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->ShowAD();
    });
    popup->adsButton = &ad.gameObject();
    PopupPanel::Term(panel, "TapToStart", "TapToStart", {0, -310}, {700, 60}, 40);
    // Only the ad button takes its own presses; the rest of the panel passes them to the tap area.
    std::vector<engine::ui::UIGraphic*> graphics;
    panel.GetComponentsInChildren<engine::ui::UIGraphic>(graphics, true);
    // This has to run after the whole panel is built, since a graphic added later would keep its
    // raycast and block the tap area. Graphics under the ad button are left alone, and the tap
    // area lies outside the panel, so the loop does not reach it.
    for (engine::ui::UIGraphic* graphic : graphics)
      if (!graphic->gameObject().GetComponentInParent<engine::ui::Button>()) graphic->raycastTarget = false;
  });
}

}  // namespace popups
