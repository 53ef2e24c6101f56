/*
 * Hooks the ticket, the star chest and the saving box into the game through popup templates, scene
 * content, callbacks and dump keys. Register does this once, and the functions above it run later:
 * BuildMapButtons as MainScene content, OnClearGrant at the grant of a clear, OnClearStarsShown
 * when its stars are visible. Those last two share the SavingAnim on the popup: the first adds and
 * prepares it, the second looks it up and starts it, so the grant has to come first.
 */
#include "rewards/StarRewardsSetup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "popups/MissionClearPopup.h"
#include "rewards/PrimiumTicket.h"
#include "rewards/PrimiumTicketPopup.h"
#include "rewards/PrimiumTicketSystem.h"
#include "rewards/RewardViews.h"
#include "rewards/RewardsDump.h"
#include "rewards/SavingAnim.h"
#include "rewards/SavingBox.h"
#include "rewards/SavingBoxStatus.h"
#include "rewards/SavingPopup.h"
#include "rewards/StarChest.h"
#include "rewards/StarChestPopup.h"
#include "rewards/StarChestStatus.h"
#include "scenes/BootHooks.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupList.h"
#include "scenes/PopupPanel.h"
#include "scenes/SceneFlow.h"
#include "foundation/SoundManager.h"

namespace rewards {

using engine::GameObject;

namespace {

void BuildMapButtons() {
  GameObject* canvas = GameObject::Find("MainCanvas");
  engine::Transform* safe = canvas ? canvas->transform().Find("SafeArea") : nullptr;
  // Without a SafeArea child the buttons go straight on the canvas; without a canvas nothing is
  // built.
  GameObject* parent = safe ? &safe->gameObject() : canvas;
  if (!parent) return;
  PrimiumTicket::Build(*parent);
  StarChestStatus::Build(*parent);
  // The saving box: its gauge and a button that always opens its popup.
  engine::ui::Button& box = RewardViews::MapButton(*parent, "SavingBoxButton", "ui.savingbox", {1, 1}, {-115, -540});
  GameObject& g = box.gameObject();
  // The clear result uses the same builder, so the lines below refit its parts to the small map
  // button.
  SavingBoxStatus& status = SavingBoxStatus::Build(g, {0, -78}, false);
  if (auto* rt = status.gameObject().GetComponent<engine::ui::RectTransform>()) rt->Place({0.5f, 0.5f}, {220, 50}, {0, -78});
  // On the map the gauge is a thin bar under the button.
  if (auto* gauge = status.gaugeImage.Get())
    if (auto* back = gauge->gameObject().parent()->GetComponent<engine::ui::RectTransform>())
      back->Place({0.5f, 0.5f}, {200, 36}, {0, 0});
  // The text gets the same rectangle as the bar, so the figures lie on top of it.
  if (auto* text = status.statusText.Get())
    if (auto* rt = text->gameObject().GetComponent<engine::ui::RectTransform>()) {
      rt->Place({0.5f, 0.5f}, {200, 36}, {0, 0});
      text->fontSize = 24;
    }
  // The button already carries the box's picture, so the status's own one is hidden.
  if (GameObject* picture = status.savingBoxImage.Get()) picture->SetActive(false);
  status.noticeImage = &RewardViews::Notice(g);
  box.onClick.AddListener([] {
    if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->ButtonPush, 0.5f);
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->OnClickSavingBox();
  });
}

// The clear result's part: the ticket fed and the box's coins stored at the grant, the gauge
// built beneath the buttons, the coins flown once the stars are shown.
void OnClearGrant(popups::MissionClearPopup& popup, int stars, int beforeStar) {
  // Comes before the early return below, so the ticket gets its stars even if the popup has no
  // panel to draw on.
  if (PrimiumTicketSystem* ticket = PrimiumTicketSystem::GetInstance()) ticket->AddClearStars(stars);
  auto* player = foundation::PlayerData::GetInstance();
  engine::Transform* panel = popup.gameObject().transform().Find(scenes::PopupPanel::kPanel);
  if (!player || !panel) return;
  // FillOnClear takes the earlier stars first, the reverse of this function's own parameters; both
  // are ints, so a swap would compile unnoticed. The fills it returns go to the animation.
  std::vector<SavingBox::Fill> fills = SavingBox::FillOnClear(*player, beforeStar, stars);
  SavingBoxStatus& status = SavingBoxStatus::Build(panel->gameObject(), {0, -560}, true);
  auto* anim = popup.gameObject().AddComponent<SavingAnim>();
  anim->boxStatus = &status;
  anim->layer = &popup.gameObject();
  if (GameObject* box = status.savingBoxImage.Get()) anim->savingBoxTransform = box->GetComponent<engine::ui::RectTransform>();
  // A star that is missing from the popup leaves its slot in the animation untouched.
  for (size_t i = 0; i < 3; ++i)
    if (auto* star = popup.stars[i].Get()) anim->stars[i] = star->gameObject().GetComponent<engine::ui::RectTransform>();
  anim->Prepare(std::move(fills));
  // The star chest, beside the stars: it opens once 20 unspent stars pay for a chest.
  engine::Handle<popups::MissionClearPopup> self(&popup);
  StarChestStatus& chest = StarChestStatus::Build(panel->gameObject(), {0.5f, 0.5f}, {-372, 385}, [self] {
    if (popups::MissionClearPopup* p = self.Get()) p->OnClickStarChest();
  });
  // Gauge, star and text are children of the button, so scaling this one transform shrinks them
  // all alike.
  chest.gameObject().transform().localScale = {0.8f, 0.8f, 1};
}

void OnClearStarsShown(popups::MissionClearPopup& popup) {
  // When OnClearGrant returned early there is no SavingAnim, and nothing flies.
  if (auto* anim = popup.gameObject().GetComponent<SavingAnim>()) anim->StartAnim();
}

}  // namespace

void StarRewardsSetup::CreateKeptObjects() { PrimiumTicketSystem::Create()->Init(); }

void StarRewardsSetup::Register() {
  static bool done = false;
  // Without this guard a second call would register the same popups, map content and dump keys
  // again.
  if (done) return;
  done = true;
  scenes::PopupList::RegisterTemplate("Pop_PrimiumTicket", PrimiumTicketPopup::Template(), {"MainScene"});
  // Opened from the world map and from the clear result.
  scenes::PopupList::RegisterTemplate("Popup_StarChestOpen", StarChestPopup::Template(), {"MainScene", "GameScene"});
  scenes::PopupList::RegisterTemplate("Popup_SavingBox", SavingPopup::Template());
  scenes::SceneFlow::AddContent("MainScene", BuildMapButtons);
  scenes::BootHooks::initPremiumTicket = [] { CreateKeptObjects(); };
  // These hooks are assigned, not added, so each takes the place of whatever was set there before.
  popups::MissionClearPopup::extras.onGrant = OnClearGrant;
  popups::MissionClearPopup::extras.onStarsShown = OnClearStarsShown;
  // The model is looked up when the dump is taken, not at registration, so an error entry stands
  // in while there is none.
  RewardsDump::Add("ticket", []() -> engine::Json {
    PrimiumTicketSystem* m = PrimiumTicketSystem::GetInstance();
    return m ? m->Dump() : engine::Json{{"error", "no ticket model"}};
  });
  RewardsDump::Add("savingBox", [] { return SavingBox::Dump(); });
  RewardsDump::Add("chests", [] { return StarChest::Dump(); });
}

}  // namespace rewards
