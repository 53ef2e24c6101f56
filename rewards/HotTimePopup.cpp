/*
 * Draws a reward on opening, pays it once and closes after the coin-gain popup. OnClickGetButton
 * leads to Grant, at once for the normal button and from the payout callback for the ad button.
 * Grant marks the reward as taken, pays, stores the claim and starts CloseAfterCoins, which ends
 * in OffPopupSetting. pop_state keeps the payment single and IsClosing the closing.
 */
#include "rewards/HotTimePopup.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "foundation/PlayerData.h"
#include "rewards/EventPopupKit.h"
#include "rewards/HotTimeSystem.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
constexpr float kAdTimes = 2.f;
// The longest the close waits for the coin-gain popup.
constexpr float kCoinPopupWait = 3.f;
}  // namespace

void HotTimePopup::PressedBackKey() {
  engine::Log::Info("HotTimePopup: the back key leaves hot time open; a button takes the reward");
}

void HotTimePopup::OnPopupSetting() {
  OpenHabits();
  // Drawn once per opening and kept, so both buttons pay from the amount on show.
  rewardGold_ = static_cast<float>(HotTimeSystem::DrawRandomRewardCoin(engine::Random::Game()));
  if (auto* text = rewardGold_txt.Get()) text->SetText(std::to_string(static_cast<int>(rewardGold_)));
  if (scenes::UserGold* gold = Gold.Get())
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) {
      // Remembered so that closing removes the counter from the host only if it was added.
      host->GoldAdd(gold);
      registered_ = true;
    }
}

void HotTimePopup::OnClickGetButton(GETBUTTONTYPE type, float nTimes) {
  // While an ad is pending neither condition holds, so the normal button can still pay; the ad
  // callback therefore tests the state again.
  if (pop_state == HotTimePopupSTATE::GET_REWARD || IsClosing()) return;
  switch (type) {
    case GETBUTTONTYPE::REWARDED_AD: {
      // The ad may report after the popup is gone; the handle then gives null and nothing is paid.
      engine::Handle<HotTimePopup> self(this);
      EventPopupKit::ShowReward([self, nTimes] {
        HotTimePopup* popup = self.Get();
        // Turns the ad's payout away when the normal button has already paid in the meantime.
        if (!popup || popup->pop_state == HotTimePopupSTATE::GET_REWARD) return;
        popup->Grant(nTimes);
        EventPopupKit::Event("HOT_Time_reward");
      });
      break;
    }
    case GETBUTTONTYPE::NORMAL:
      EventPopupKit::Event("HOT_Time_coin");
      Grant(nTimes);
      break;
    // An unknown type pays nothing and closes the popup.
    default:
      engine::Log::Error("GetButton의 타입이 올바르지 않습니다!\nHotTimePopup: button type ", static_cast<int>(type));
      OffPopupSetting();
      break;
  }
}

void HotTimePopup::Grant(float nTimes) {
  // Set before the payment, so a press or ad report that follows is turned away while the coins
  // are shown and the popup waits to close.
  pop_state = HotTimePopupSTATE::GET_REWARD;
  const int coins = HotTimeSystem::Coins(rewardGold_, nTimes);
  granted_ = coins;
  // The gold and the claim time are written under the same condition, so neither is stored without
  // the other.
  if (auto* player = foundation::PlayerData::GetInstance()) {
    player->SetGold(player->Gold() + coins);
    HotTimeSystem::StoreClaim(*player, engine::Clock::Now());
  }
  EventPopupKit::ShowCoinGain(coins);
  // Ends whatever this component still runs, leaving the closing routine as the only one.
  StopAllCoroutines();
  StartCoroutine(CloseAfterCoins());
}

engine::Routine HotTimePopup::CloseAfterCoins() {
  float waited = 0;
  // Searches the host's stack by name on each call; a missing host counts as no popup, which ends
  // the wait.
  auto coinPopupUp = [] {
    scenes::PopupManager* host = scenes::PopupManager::instance();
    if (!host) return false;
    for (GameObject* p : host->Stack())
      if (p->name() == "GetCoin") return true;
    return false;
  };
  // Adds up frame times and gives up at 3 seconds, so a coin-gain popup left open cannot hold this
  // one. At 0.02 seconds a frame that is about 150 frames.
  while (coinPopupUp() && waited < kCoinPopupWait) {
    co_await engine::NextFrame();
    waited += engine::Runtime::Get().deltaTime;
  }
  // This pause follows in either case, also when no coin-gain popup was up.
  co_await engine::WaitSeconds(0.4f);
  OffPopupSetting();
}

void HotTimePopup::OffPopupSetting() {
  // A second call would play the sound and clear the opening chain again.
  if (IsClosing()) return;
  if (registered_)
    if (scenes::PopupManager* host = scenes::PopupManager::instance()) host->GoldRemove(Gold.Get());
  registered_ = false;
  EventPopupKit::Play(EventPopupKit::Sound::PopupShop);
  CloseHabits();
  // Told last, after the popup's own closing steps.
  if (auto* chain = scenes::OpeningPopupManager::instance()) chain->ClearPopup();
}

engine::PrefabRef HotTimePopup::Template() {
  return engine::MakePrefab(kField, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<HotTimePopup>();
    GameObject& panel = PopupPanel::Panel(g, {900, 900});
    PopupPanel::Term(panel, "Title", "HotTime", {0, 340}, {800, 110}, 72);
    PopupPanel::Term(panel, "Info", "HotTimeInfo", {0, 230}, {780, 90}, 38);
    PopupPanel::Picture(panel, "Coin", "ui.coin", {-110, 60}, {160, 160});
    // Empty on purpose: the amount is drawn only when the popup opens, and OnPopupSetting writes
    // it here.
    auto& amount = PopupPanel::Label(panel, "RewardGold", "", {90, 60}, {260, 120}, 84);
    popup->rewardGold_txt = &amount;
    GameObject* counter = GameObject::Create("Gold", &panel);
    engine::ui::EnsureRect(*counter).Place({0.5f, 0.5f}, {400, 70}, {0, -80});
    auto& balance = PopupPanel::Label(*counter, "GoldText", "0", {40, 0}, {300, 70}, 44);
    PopupPanel::Picture(*counter, "Icon", "ui.coin", {-130, 0}, {60, 60});
    // Shows the player's balance inside the popup; the Gold field keeps it so that opening can add
    // it to the host and closing can remove it.
    auto* gold = balance.gameObject().AddComponent<scenes::UserGold>();
    gold->UserGoldText = &balance;
    popup->Gold = gold;
    engine::Handle<HotTimePopup> h(popup);
    PopupPanel::Button(panel, "NormalButton", "Take", {-200, -300}, {340, 140}).onClick.AddListener([h] {
      if (HotTimePopup* p = h.Get()) {
        p->OnButtonClick();
        p->OnClickGetButton(GETBUTTONTYPE::NORMAL, 1.f);
      }
    });
    auto& ad = PopupPanel::Button(panel, "AdButton", "TakeDouble", {200, -300}, {340, 140});
    PopupPanel::ButtonIcon(ad.gameObject(), "AdIcon", "ui.ad", {-130, 0}, {70, 70});
    ad.onClick.AddListener([h] {
      if (HotTimePopup* p = h.Get()) {
        p->OnButtonClick();
        p->OnClickGetButton(GETBUTTONTYPE::REWARDED_AD, kAdTimes);
      }
    });
  });
}

}  // namespace rewards
