/*
 * Each frame, Update either hands over to the ad button, fails the wait or keeps waiting. A ready
 * ad closes the popup and then plays; a failure swaps the texts and buttons and leaves the popup
 * open for the player to close. isLoaded and closed_ each stop Update for good, and closing in any
 * way goes through OffPopupSetting, which also informs the requesting button.
 */
#include "popups/NotRewardedAdsPopup.h"

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIText.h"
#include "popups/RewardAdsButton.h"
#include "popups/StageAds.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
void SetTerm(const engine::Handle<engine::ui::UIText>& label, const char* term) {
  if (auto* t = label.Get())
    if (auto* localized = t->gameObject().GetComponent<engine::ui::LocalizedText>()) localized->SetTerm(term);
}
// SetActive is called only on a real change of state.
void Show(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.Get(); g && g->activeSelf() != on) g->SetActive(on);
}
}  // namespace

// A null button leaves the earlier one in place.
void NotRewardedAdsPopup::SetRequestAdsButton(RewardAdsButton* button) {
  if (button) requestAdsButton = button;
}

void NotRewardedAdsPopup::Start() {
  // The close and cancel buttons share one position, so only one may show; LoadFail later swaps
  // them.
  Show(CloseButton, false);
  PopupSetting::Start();
}

void NotRewardedAdsPopup::OnPopupSetting() { OpenHabits(); }

void NotRewardedAdsPopup::Update() {
  if (closed_ || isLoaded) return;
  // Unscaled time keeps the wait running even while game time is paused.
  waited_ += engine::Time::unscaledDeltaTime();
  if (GameObject* spinner = gameObject().FindChild("Spinner")) spinner->transform().localRotation = -360.f * waited_;
  StageAds* ads = StageAds::Current();
  // While offline asked_ stays false, so the request goes out on the first frame the network is
  // reachable, provided the wait has not ended by then.
  const bool online = ads && engine::Device::NetworkReachable();
  if (online && !asked_) {
    // Failures counted from here on are this wait's own.
    asked_ = true;
    // The count is read before the request, so a failure reported during the request itself is
    // also noticed.
    failuresBefore_ = ads->RewardLoadFailures();
    if (!ads->RewardReady()) ads->RequestReward();
  }
  if (online && ads->RewardReady()) {
    // The handle is copied first, so that playing the ad does not depend on this popup's members
    // after the close. The button hears CloseRewardPopup before Play.
    engine::Handle<RewardAdsButton> button = requestAdsButton;
    OffPopupSetting();
    if (RewardAdsButton* b = button.Get()) b->Play();
    return;
  }
  // A quick "none" still lets the player read that an ad was being fetched.
  const bool none = !online || ads->RewardLoadFailures() > failuresBefore_;
  // Offline, the failure shows at 0.6 seconds rather than on the first frame; a network that never
  // answers is given up at 8 seconds.
  if ((none && waited_ >= kShowLoadingSeconds) || waited_ >= kWaitSeconds) LoadFail();
}

void NotRewardedAdsPopup::LoadFail() {
  if (isLoaded) return;
  engine::Log::Info("NotRewardedAdsPopup: no rewarded ad could be loaded");
  isLoaded = true;
  Show(CloseButton, true);
  Show(CancelButton, false);
  SetTerm(localize_0, "NoReward_0");
  SetTerm(localize_1, "NoReward_1");
  if (GameObject* spinner = gameObject().FindChild("Spinner")) spinner->SetActive(false);
}

void NotRewardedAdsPopup::CancelShowReward() {
  // The button learns of the cancel before OffPopupSetting reports the close.
  if (RewardAdsButton* b = requestAdsButton.Get()) b->CancelReward();
  OffPopupSetting();
}

void NotRewardedAdsPopup::PressedBackKey() {
  if (isLoaded) OffPopupSetting();
}

void NotRewardedAdsPopup::OffPopupSetting() {
  if (closed_) return;
  // Set before the button is called, so a repeated close, even one made from within that call,
  // returns at once and the closing steps run a single time.
  closed_ = true;
  if (RewardAdsButton* b = requestAdsButton.Get()) b->CloseRewardPopup();
  CloseHabits();
}

engine::PrefabRef NotRewardedAdsPopup::Template() {
  return engine::MakePrefab(kField, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<NotRewardedAdsPopup>();
    GameObject& panel = PopupPanel::Panel(g, {860, 640});
    PopupPanel::Picture(panel, "AdIcon", "ui.ad", {0, 215}, {110, 110});
    popup->localize_0 = &PopupPanel::Term(panel, "Text0", "AdsLoading", {0, 100}, {760, 90}, 48);
    popup->localize_1 = &PopupPanel::Term(panel, "Text1", "AdsWait", {0, 10}, {760, 90}, 38);
    PopupPanel::Picture(panel, "Spinner", "ui.particle.ring", {0, -95}, {90, 90}).raycastTarget = false;
    engine::ui::Button& cancel = PopupPanel::Button(panel, "CancelButton", "Cancel", {0, -230}, {360, 120});
    cancel.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->CancelShowReward();
    });
    popup->CancelButton = &cancel.gameObject();
    engine::ui::Button& close = PopupPanel::Button(panel, "CloseButton", "OK", {0, -230}, {360, 120});
    close.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    popup->CloseButton = &close.gameObject();
  });
}

}  // namespace popups
