/*
 * Offers more moves when a stage has run out of them, and either lets the stage go on or reports
 * it failed. A message with the count sets up offer_, which then records whether a continue was
 * granted by coins, a rewarded ad or an interstitial. Each way to pay grants first and then calls
 * OffPopupSetting, which reports a failed mission if nothing was granted. The stage itself resumes
 * later, when the closing clip's kDestroyEvent reaches ContinueCheck. While the popup is up, the
 * interstitial timer is held off.
 */
#include "popups/BuyToRemainMovePopup.h"

#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "foundation/PlayerData.h"
#include "popups/CoinPurse.h"
#include "popups/StageAds.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/FirebaseManager.h"
#include "services/NativeAdController.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

bool BuyToRemainMovePopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  // get_if gives null for an argument of another type, so a wrong type is treated like a missing
  // count: a warning, then count 0.
  const int* value = args.empty() ? nullptr : std::get_if<int>(&args[0]);
  if (call == scenes::PopupCalls::kWhatCountToContinue) {
    if (!value) engine::Log::Warning("BuyToRemainMovePopup: WhatCountToContinue without a count; the first offer shows");
    WhatCountToContinue(value ? *value : 0);
    return true;
  }
  return PopupSetting::Receive(call, args);
}

// A continue paid by the host's rewarded ad; the offer's own guard keeps it to one.
void BuyToRemainMovePopup::GrantContinueByAd() { offer_.GrantByAd(); }

void BuyToRemainMovePopup::WhatCountToContinue(int Count) {
  offer_ = ContinueOffer(Count);
  // A negative count still replaces offer_, but leaves the visible layout as it was.
  if (Count < 0) return;
  const int layout = ContinueOffer::Layout(Count);
  // Index 0 is OfferLayout and 1 is LastOfferLayout; switching both in one pass leaves at most one
  // showing.
  for (int i = 0; i < 2; ++i)
    if (GameObject* g = continueObjs[static_cast<size_t>(i)].Get()) g->SetActive(i == layout);
}

void BuyToRemainMovePopup::OnPopupSetting() {
  // Paired with OnDisable, which turns the timer back on; a new way out of this popup has to pass
  // through there too, or the timer stays off.
  if (StageAds* ads = StageAds::Current()) ads->SetInterstitialTimer(false);
  ShowInterstitialChoice();
  OpenHabits();
  if (scenes::PopupManager* host = scenes::PopupManager::instance())
    if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldAdd(gold);
  if (editor::EditorAutoModeControll::_isAutoMode) EndAutoPlay();
}

void BuyToRemainMovePopup::EndAutoPlay() {
  // The auto test declines nothing and buys nothing: the play is over, the next one begins.
  if (auto* analytics = services::FirebaseManager::GetInstance())
    analytics->FirebaseLogEvent("Auto_Stage_Fail", {{"StageNumber", std::to_string(board::StageManager::StageNumber)}});
  // Called after the event above is logged, so the event carries the stage number as it stood
  // before the advance.
  const std::string next = board::StageManager::AutoPlayAdvance();
  if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->CallLoadingTutorialPop(next, 0);
}

void BuyToRemainMovePopup::ShowInterstitialChoice() {
  // Offered only while an interstitial is ready: a press without one would do nothing.
  StageAds* ads = StageAds::Current();
  // A grant or a started closing also hides the button, so it can't be pressed while the popup is
  // on its way out.
  const bool ready = ads && ads->InterstitialLoaded() && !offer_.Granted() && !closed_;
  GameObject* panel = gameObject().FindChild(PopupPanel::kPanel);
  if (GameObject* button = panel ? panel->FindChild("ContinueISButton") : nullptr)
    if (button->activeSelf() != ready) button->SetActive(ready);
}

// Checked each frame because an interstitial can finish loading, or stop being available, while
// the popup is open.
void BuyToRemainMovePopup::Update() { ShowInterstitialChoice(); }

void BuyToRemainMovePopup::OnDisable() {
  if (StageAds* ads = StageAds::Current()) ads->SetInterstitialTimer(true);
  PopupSetting::OnDisable();
}

void BuyToRemainMovePopup::OnClickContinueStage() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player || closed_) return;
  // PayWithCoins does the paying and answers what happened. NeedShop keeps the offer open for
  // another try, and AlreadyGranted does nothing, so a repeated press has no further effect here.
  switch (offer_.PayWithCoins(*player)) {
    case ContinueOffer::CoinAnswer::NeedShop:
      if (scenes::PopupManager* host = Host()) host->OnClickShopPlayButton();
      break;
    case ContinueOffer::CoinAnswer::Continued:
      if (scenes::PopupManager* host = Host()) host->GoldRefresh();
      OffPopupSetting();
      break;
    case ContinueOffer::CoinAnswer::AlreadyGranted:
      break;
  }
}

void BuyToRemainMovePopup::ShowRewardAD() {
  StageAds* ads = StageAds::Current();
  if (!ads || closed_) return;
  // The popup may be destroyed before the reward comes, so the callback holds a handle and gives
  // up when it is empty.
  engine::Handle<BuyToRemainMovePopup> self(this);
  ads->ShowReward([self] {
    BuyToRemainMovePopup* popup = self.Get();
    // GrantByAd answers false when the offer refuses the grant, so neither the event nor the
    // closing follows. It has to run before OffPopupSetting, which reads Granted() to decide on
    // failure.
    if (!popup || !popup->offer_.GrantByAd()) return;
    services::FirebaseManager::GetInstance()->FirebaseLogEvent("Continue_Reward");
    popup->OffPopupSetting();
  });
}

void BuyToRemainMovePopup::ShowAd() {
  StageAds* ads = StageAds::Current();
  if (!ads || closed_ || !ads->InterstitialLoaded() || offer_.Granted()) return;
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Continue_IS");
  ads->ShowInterstitialWithReward();
  // Granted straight after the ad is asked for, without waiting for a callback as ShowRewardAD
  // does. Swapping this with the next line would make the closing report a failed mission.
  offer_.GrantByAd();
  OffPopupSetting();
}

void BuyToRemainMovePopup::OnClickShopButton() {
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Continue_Shop");
  if (scenes::PopupManager* host = Host()) host->OnClickShopPlayButton();
}

void BuyToRemainMovePopup::OffPopupSetting() {
  if (closed_) return;
  closed_ = true;
  // Asked for once, ahead of CloseHabits, and used for both steps after it. With no host, neither
  // the gold display is removed nor a failure reported.
  scenes::PopupManager* host = Host();
  CloseHabits();
  if (host)
    if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldRemove(gold);
  // Closing without a grant is what declines the offer, whether by the close button or any other
  // call that ends here.
  if (!offer_.Granted() && host) host->OnMissionFail();
}

void BuyToRemainMovePopup::ContinueCheck() {
  // checked_ lets the stage continue once even if the event comes again; a declined offer stops
  // here, its failure having been reported on closing.
  if (checked_ || !offer_.Granted()) return;
  checked_ = true;
  if (auto* stage = board::StageManager::GetInstance()) stage->ContinueStage();
}

bool BuyToRemainMovePopup::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  // The closing clip's last event: the stage goes on before the offer is gone.
  if (name == kDestroyEvent) ContinueCheck();
  return PopupSetting::OnMessage(name, arg);
}

engine::PrefabRef BuyToRemainMovePopup::Template() {
  return engine::MakePrefab("Popup_BuyToRemainMove", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<BuyToRemainMovePopup>();
    // High enough that the native ad and the coins below it stay clear of the ad banner's strip.
    GameObject& panel = PopupPanel::Panel(g, {920, 1250}, {0, 280});
    // The first layout starts active, so one is showing even if a negative count makes
    // WhatCountToContinue return before choosing.
    for (int i = 0; i < 2; ++i) {
      GameObject* layout = GameObject::Create(i == 0 ? "OfferLayout" : "LastOfferLayout", &panel);
      engine::ui::EnsureRect(*layout).Place({0.5f, 0.5f}, {900, 300}, {0, 300});
      PopupPanel::Term(*layout, "Title", i == 0 ? "Continue" : "LastChance", {0, 60}, {820, 110}, 72);
      PopupPanel::Term(*layout, "Info", "ContinueInfo", {0, -60}, {820, 80}, 40);
      layout->SetActive(i == 0);
      popup->continueObjs[static_cast<size_t>(i)] = layout;
    }
    PopupPanel::Picture(panel, "MoveItem", "ui.moves.frame", {-90, 60}, {200, 180});
    PopupPanel::Label(panel, "MovePlus", "+5", {110, 60}, {200, 120}, 90);
    struct Choice {
      const char* name;
      const char* term;
      float y;
      void (BuyToRemainMovePopup::*press)();
    };
    // Rows lie 130 apart and are 120 high, which leaves 10 between them, as from -110 to -240.
    // ShowInterstitialChoice finds its button by the name ContinueISButton, so the two must change
    // together.
    const Choice choices[4] = {{"ContinueCoinButton", "ContinueCoins", -110, &BuyToRemainMovePopup::OnClickContinueStage},
                               {"ContinueAdButton", "ContinueAd", -240, &BuyToRemainMovePopup::ShowRewardAD},
                               {"ContinueISButton", "ContinueInterstitial", -370, &BuyToRemainMovePopup::ShowAd},
                               {"ContinueShopButton", "Shop", -500, &BuyToRemainMovePopup::OnClickShopButton}};
    for (const Choice& c : choices) {
      engine::ui::Button& b = PopupPanel::Button(panel, c.name, c.term, {0, c.y}, {560, 120});
      // Copied out of the row because choices is local to this builder and gone by the time a
      // button is pressed.
      const auto press = c.press;
      b.onClick.AddListener([popup, press] {
        popup->OnButtonClick();
        (popup->*press)();
      });
    }
    if (GameObject* coinButton = panel.FindChild("ContinueCoinButton"))
      PopupPanel::ButtonIcon(*coinButton, "CoinIcon", "ui.coin", {-220, 0}, {70, 70});
    for (const char* name : {"ContinueAdButton", "ContinueISButton"})
      if (GameObject* adButton = panel.FindChild(name)) PopupPanel::ButtonIcon(*adButton, "AdIcon", "ui.ad", {-220, 0}, {70, 70});
    services::NativeAdController::Build(panel, services::EUnifiedNativeKind::CONTINUE, {920, 380}, {0, -845});
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    // Under the native ad that hangs below the frame, and fitted to the safe area with it: at the
    // screen's bottom edge a notch's shrinking brought the two together.
    CoinPurse::BuildAt(panel, {0, -1088}, {360, 90});
  });
}

}  // namespace popups
