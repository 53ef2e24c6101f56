/*
 * Shows a lost stage and controls the way out of it. Opening the popup counts the failure, and the
 * answer, kept in limitedPopup, decides whether Leave goes straight to the new scene or puts the
 * limited offer in between. The world map, replay and close paths meet in Leave, where leaving_
 * lets just one of them through. The shop and the rewarded ad work beside that path and leave the
 * popup open.
 */
#include "popups/MissionFailPopup.h"

#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/DateTime.h"
#include "engine/ui/Button.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/CoinPurse.h"
#include "popups/FailOfferDay.h"
#include "popups/LimitedShopPopup.h"
#include "popups/MissionSlots.h"
#include "popups/StageAds.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/FirebaseManager.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

void MissionFailPopup::OnPopupSetting() {
  const std::string stage = std::to_string(board::StageManager::StageNumber);
  auto* analytics = services::FirebaseManager::GetInstance();
  analytics->FirebaseLogEvent("Stage_" + stage + "_Fail");
  if (StageAds* ads = StageAds::Current()) {
    // This and the banner are undone in OnDisable, so the two methods must be kept in step.
    ads->SetInterstitialTimer(false);
    ads->ShowBanner();
  }
  OpenHabits();
  if (auto* sound = foundation::SoundManager::GetInstance()) {
    sound->PauseBGM();
    sound->Play(sound->FailPopup, 0.5f);
  }
  // Fills the slots that Template built under this same object.
  MissionSlots::Fill(gameObject());
  analytics->FirebaseLogEvent(editor::EditorAutoModeControll::_isAutoMode ? "Auto_Stage_Fail" : "Stage_Fail",
                              {{"StageNumber", stage}});
  if (scenes::PopupManager* host = scenes::PopupManager::instance())
    if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldAdd(gold);
  // Each opening counts as one failure. Without a player limitedPopup stays false, and leaving is
  // then immediate.
  if (auto* player = foundation::PlayerData::GetInstance())
    limitedPopup = FailOfferDay::CountFailure(*player, engine::Clock::Now());
}

void MissionFailPopup::OnDisable() {
  if (StageAds* ads = StageAds::Current()) {
    ads->SetInterstitialTimer(true);
    ads->HideBanner();
  }
  PopupSetting::OnDisable();
}

void MissionFailPopup::Leave(const std::string& scene, int picture) {
  if (leaving_) return;
  scenes::PopupManager* host = Host();
  if (!host) return;
  // Set after the host check, so a press that finds no host can be repeated. From here on further
  // presses, and a new ad request, are ignored.
  leaving_ = true;
  if (limitedPopup) {
    // The offer carries the leaving as its exit action: however it closes (its close button,
    // the back key, the close after a purchase) the player leaves, once. Without an offer in
    // this game, leave at once.
    GameObject* shown = host->CallLimitedShop(false);
    // A missing object and an object without the offer component both give null, and the code then
    // falls through to the direct scene change.
    if (auto* offer = shown ? shown->GetComponent<LimitedShopPopup>() : nullptr) {
      offer->TickBox(true);
      // The scene and picture are captured by value, because the action runs after this call has
      // returned. The host is looked up at that time instead of being kept.
      offer->GetExitAction([scene, picture] {
        if (scenes::PopupManager* now = scenes::PopupManager::instance()) now->CallLoadingTutorialPop(scene, picture);
      });
      return;
    }
  }
  host->CallLoadingTutorialPop(scene, picture);
}

void MissionFailPopup::OnClickGoMain() { Leave("MainScene", 100); }
void MissionFailPopup::OnClickRePlay() { Leave("GameScene", 0); }

void MissionFailPopup::OffPopupSetting() {
  // The host calls below happen on the first close alone. Repeated closes still reach
  // OnClickGoMain, where leaving_ stops them.
  if (!closed_) {
    closed_ = true;
    if (scenes::PopupManager* host = Host()) {
      host->SetNotchHighlight(false);
      if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldRemove(gold);
    }
  }
  OnClickGoMain();
}

// Does not set leaving_, so the player can still choose the map or a replay after visiting the
// shop.
void MissionFailPopup::OnClickShopButton() {
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Failed_Shop");
  if (scenes::PopupManager* host = Host()) host->OnClickShopPlayButton();
}

void MissionFailPopup::ShowAd() {
  StageAds* ads = StageAds::Current();
  if (!ads || adPaid_ || leaving_) return;
  // The popup may be destroyed while the ad plays, so the callback goes through a handle.
  engine::Handle<MissionFailPopup> self(this);
  ads->ShowReward([self] {
    MissionFailPopup* popup = self.Get();
    auto* player = foundation::PlayerData::GetInstance();
    // The paid flag is checked again, since several ads could be requested before the first
    // answer; the coins are paid once. With 250 gold the player ends at 350.
    if (!popup || !player || popup->adPaid_) return;
    popup->adPaid_ = true;
    services::FirebaseManager::GetInstance()->FirebaseLogEvent("Result_Reword");
    player->SetGold(player->Gold() + RewardCoinValue);
    if (scenes::PopupManager* host = popup->Host()) host->GetCoin(RewardCoinValue);
    // The button is hidden after the payment, not at the press, so an ad that gives no reward
    // leaves it available.
    if (GameObject* button = popup->ADS.Get()) button->SetActive(false);
  });
}

engine::PrefabRef MissionFailPopup::Template() {
  return engine::MakePrefab("Popup_MissionFail", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<MissionFailPopup>();
    // Every row stands on the panel's plain middle, clear of its frame.
    GameObject& panel = PopupPanel::Panel(g, {920, 1240});
    PopupPanel::Term(panel, "Title", "MissionFail", {0, 450}, {720, 120}, 80);
    PopupPanel::Term(panel, "MissionTitle", "MissionLeft", {0, 335}, {720, 70}, 44);
    MissionSlots::Build(panel, 185);
    // The button has no text term of its own; its icon, coin picture and amount are placed as
    // children. The amount is built from RewardCoinValue, so the label always matches what ShowAd
    // pays.
    engine::ui::Button& ad = PopupPanel::Button(panel, "FailAdButton", "", {0, -40}, {560, 130});
    PopupPanel::ButtonIcon(ad.gameObject(), "AdIcon", "ui.ad", {-220, 0}, {70, 70});
    PopupPanel::Picture(ad.gameObject(), "CoinIcon", "ui.coin", {-90, 0}, {70, 70});
    PopupPanel::Label(ad.gameObject(), "Reward", "+" + std::to_string(RewardCoinValue), {60, 0}, {240, 90}, 56);
    ad.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->ShowAd();
    });
    // Kept so that ShowAd can hide the whole button together with its icons.
    popup->ADS = &ad.gameObject();
    struct Choice {
      const char* name;
      const char* term;
      engine::Vec2 at;
      void (MissionFailPopup::*press)();
    };
    const Choice choices[3] = {{"FailShopButton", "Shop", {0, -200}, &MissionFailPopup::OnClickShopButton},
                               {"FailGoMainButton", "WorldMap", {-185, -380}, &MissionFailPopup::OnClickGoMain},
                               {"FailRePlayButton", "Retry", {185, -380}, &MissionFailPopup::OnClickRePlay}};
    for (const Choice& c : choices) {
      // Copied by value, since the choices array exists just while the template is being built.
      const auto press = c.press;
      PopupPanel::Button(panel, c.name, c.term, c.at, {330, 130}).onClick.AddListener([popup, press] {
        popup->OnButtonClick();
        (popup->*press)();
      });
    }
    // Adds the coin purse below the popup's root, as the win result does.
    CoinPurse::BuildBelow(g);
  });
}

}  // namespace popups
