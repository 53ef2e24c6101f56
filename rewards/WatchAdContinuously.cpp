/*
 * Runs a popup that pays coins, and sometimes a booster, for watched ads, and rests after a full
 * cycle until a wait has run out. UIUpdate redraws the popup from the stored ad count, Update
 * counts the wait down, and ShowAd starts an ad whose callback books the payout and then redraws.
 * The count lives in PlayerData and the rules in AdCoinRules, so the popup may go away while an ad
 * plays without losing the grant.
 */
#include "rewards/WatchAdContinuously.h"

#include "engine/anim/Tween.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "popups/SpecialAdCoolDown.h"
#include "rewards/EventPopupKit.h"
#include "rewards/EventFlights.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// Indexed by a grant's booster number, so the order here has to match that numbering.
const char* const kBoosterPictures[4] = {"ui.booster.HAMMER", "ui.booster.CROSS", "ui.booster.BOMB", "ui.booster.COLOR"};

// Replaces the first match only; a text without the placeholder comes back unchanged.
std::string Replace(std::string text, const std::string& what, const std::string& with) {
  const size_t at = text.find(what);
  if (at != std::string::npos) text.replace(at, what.size(), with);
  return text;
}

}  // namespace

void WatchAdContinuously::OnPopupSetting() {
  OpenHabits();
  UIUpdate();
}

void WatchAdContinuously::UIUpdate() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  // Must come before the count is read: a rest that ran out in the meantime is ended here, and the
  // popup would otherwise draw the old, full count.
  AdCoinRules(cool).Refresh(*player, engine::Clock::Now());
  const int n = player->ContinueAdCount();
  engine::Log::Info("count :: ", n);
  // Without the cast this would be an integer division, and the bar would stay empty until the
  // cycle is full.
  if (auto* bar = slider.Get()) bar->SetFillAmount(static_cast<float>(n) / AdCoinRules::kAdsPerCycle);
  if (auto* c = count.Get()) c->SetText(std::to_string(n));
  // Markers stay lit for the ads still to be watched: with n = 1, marker 0 goes out and the later
  // ones remain.
  for (size_t i = 0; i < rewardNotice.size(); ++i)
    if (GameObject* marker = rewardNotice[i].Get()) marker->SetActive(static_cast<int>(i) >= n);
  const bool resting = n >= AdCoinRules::kAdsPerCycle;
  if (auto* c = content.Get())
    c->SetText(resting ? engine::ui::Localize::Get("FreeGoldComplete_2")
                       : Replace(engine::ui::Localize::Get("FreeCoinExplain"), "{0}", std::to_string(AdCoinRules::kAdsPerCycle - n)));
  // The amount shown is for the next ad, looked up by the number already watched.
  if (auto* coins = coinText.Get()) coins->SetText(resting ? "" : "+" + std::to_string(AdCoinRules::CoinsOfAd(n)));
  if (GameObject* b = adBtn.Get()) b->SetActive(!resting);
  if (GameObject* b = disableBtn.Get()) b->SetActive(resting);
  if (auto* image = coinImage.Get()) image->gameObject().SetActive(!resting);
  if (auto* t = timer.Get()) t->gameObject().SetActive(resting);
  // Fills in the timer at once instead of a frame later. Update comes back here only when Refresh
  // reports a change, and Refresh has just run above.
  Update();
}

void WatchAdContinuously::Update() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player || !AdCoinRules::Resting(*player)) return;
  const AdCoinRules rules(cool);
  // The end of the rest swaps the timer for the ad button, so everything is redrawn and the label
  // below is skipped.
  if (rules.Refresh(*player, engine::Clock::Now())) {
    UIUpdate();
    return;
  }
  if (auto* t = timer.Get()) t->SetText(popups::SpecialAdCoolDown::Label(rules.Remaining(*player, engine::Clock::Now())));
}

void WatchAdContinuously::ShowAd() {
  auto* player = foundation::PlayerData::GetInstance();
  // A full cycle is turned away here as well, not only by hiding the button.
  if (!player || AdCoinRules::Resting(*player)) return;
  engine::Handle<WatchAdContinuously> self(this);
  // Copied because the callback may run after the popup has gone, when the member could no longer
  // be read.
  const double coolTime = cool;
  EventPopupKit::ShowReward([self, coolTime] {
    // Fetched again, since the callback runs later than the check above.
    auto* p = foundation::PlayerData::GetInstance();
    if (!p) return;
    EventPopupKit::Event("WM_Coin_reward");
    // The grant belongs to the payout, not to the popup: it is whole even if the popup has gone.
    const AdCoinRules::Grant g = AdCoinRules(coolTime).PayOut(*p, engine::Clock::Now(), engine::Random::Game());
    if (g.coins > 0) EventPopupKit::ShowCoinGain(g.coins);
    else EventPopupKit::RefreshCounters();
    WatchAdContinuously* popup = self.Get();
    if (!popup) return;
    // The coins are already booked by now; the flight is only for show and needs the picture as
    // its starting point.
    if (auto* coin = popup->coinImage.Get(); coin && g.coins > 0)
      EventFlights::CoinsToCounter(popup->gameObject(), coin->gameObject().GetComponent<engine::ui::RectTransform>());
    // A negative number means that this ad brought no booster.
    if (g.booster >= 0) {
      popup->lastBooster_ = g.booster;
      popup->StartCoroutine(popup->ShowBoosterLater(g.booster));
    }
    // Comes after the flight has started, because an ad that fills the cycle makes this call hide
    // the coin picture.
    popup->UIUpdate();
  });
}

// The booster number indexes kBoosterPictures, so it has to be 0 to 3. The image is looked up only
// after the wait, as it may be gone by then.
engine::Routine WatchAdContinuously::ShowBoosterLater(int booster) {
  co_await engine::WaitSeconds(kBoosterShowDelay);
  if (auto* image = boosterImage.Get()) {
    image->sprite = kBoosterPictures[booster];
    image->gameObject().SetActive(true);
    // Two yoyo loops grow the picture to 1.3 and bring it back to the scale it started from.
    engine::Tween::Scale(&image->gameObject(), 1.3f, 0.2f).SetLoops(2, engine::LoopType::Yoyo);
  }
}

engine::PrefabRef WatchAdContinuously::Template(double coolTime) {
  // The cool time is captured by value, so the builder does not depend on Template's parameter
  // still existing when it runs.
  return engine::MakePrefab(kField, [coolTime](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<WatchAdContinuously>();
    popup->cool = coolTime;
    GameObject& panel = PopupPanel::Panel(g, {920, 1000});
    PopupPanel::Term(panel, "Title", "FreeCoins", {0, 388}, {800, 110}, 70);
    popup->coinImage = &PopupPanel::Picture(panel, "CoinReward", "ui.coin", {0, 190}, {190, 190});
    popup->coinText = &PopupPanel::Label(panel, "CoinAmount", "", {0, 60}, {300, 70}, 52);
    auto& booster = PopupPanel::Picture(panel, "BoosterReward", "", {230, 190}, {150, 150});
    // Stays hidden until ShowBoosterLater gives it a picture and turns it on.
    booster.gameObject().SetActive(false);
    popup->boosterImage = &booster;
    PopupPanel::Picture(panel, "SliderBack", "ui.scorebar.back", {0, -40}, {640, 44});
    auto& fill = PopupPanel::Picture(panel, "Slider", "ui.scorebar.fill", {0, -40}, {630, 34});
    // The fill amount set in UIUpdate cuts the bar's width only with the filled type and a
    // horizontal fill.
    fill.type = engine::ui::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    popup->slider = &fill;
    for (int i = 0; i < AdCoinRules::kAdsPerCycle; ++i) {
      // Markers stand 160 apart, starting at -240: the third, i = 2, lies at 80.
      const float x = -240.f + 160.f * static_cast<float>(i);
      GameObject* marker = &PopupPanel::Picture(panel, ("RewardNotice_" + std::to_string(i)).c_str(), "ui.coin", {x, -100}, {56, 56}).gameObject();
      // Added in order, because UIUpdate compares a marker's index with the ad count.
      popup->rewardNotice.emplace_back(marker);
    }
    popup->count = &PopupPanel::Label(panel, "Count", "0", {370, -40}, {90, 60}, 44);
    auto& content = PopupPanel::Label(panel, "Content", "", {0, -190}, {820, 110}, 38);
    content.wrap = true;
    popup->content = &content;
    engine::Handle<WatchAdContinuously> h(popup);
    auto& watch = PopupPanel::Button(panel, "AdButton", "WatchAd", {0, -360}, {420, 140});
    PopupPanel::ButtonIcon(watch.gameObject(), "AdIcon", "ui.ad", {-160, 0}, {70, 70});
    watch.onClick.AddListener([h] {
      if (WatchAdContinuously* p = h.Get()) {
        p->OnButtonClick();
        p->ShowAd();
      }
    });
    popup->adBtn = &watch.gameObject();
    // Has no button component, so it cannot be pressed. It covers the same place and size as the
    // ad button, and UIUpdate shows one of the two at a time.
    GameObject* waiting = GameObject::Create("DisableButton", &panel);
    engine::ui::EnsureRect(*waiting).Place({0.5f, 0.5f}, {420, 140}, {0, -360});
    auto* face = waiting->AddComponent<engine::ui::UIImage>();
    face->sprite = "ui.button.normal";
    face->type = engine::ui::ImageType::Sliced;
    face->color = engine::Color{0.5f, 0.5f, 0.55f, 1};
    popup->timer = &PopupPanel::Label(*waiting, "Timer", "", {0, 0}, {400, 110}, 54);
    waiting->SetActive(false);
    popup->disableBtn = waiting;
    PopupPanel::CloseButton(panel).onClick.AddListener([h] {
      if (WatchAdContinuously* p = h.Get()) {
        p->OnButtonClick();
        p->OffPopupSetting();
      }
    });
  });
}

}  // namespace rewards
