/*
 * Pays out a won stage, plays the result on screen and leads to the next scene. GetStars makes the
 * grant and starts the star and count-up routines; the star routine reveals the buttons at its
 * end. GetCoinValue_ holds the coins earned in this popup: each extra source adds to the player's
 * gold and to this total, then calls ShowEarned to animate the difference. A leaving button sets
 * GetButton, which closes off the other actions, and LeaveRoutine waits for a possible review
 * question before it changes the scene.
 */
#include "popups/MissionClearPopup.h"

#include <cmath>

#include "board/StageManager.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/RateUsRule.h"
#include "popups/SpecialAdCoolDown.h"
#include "popups/CoinPurse.h"
#include "popups/StageAds.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/FirebaseManager.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// Empty handles are skipped, and SetActive is called just when the state really changes, so
// callers can repeat a request freely.
void SetShown(const engine::Handle<GameObject>& h, bool on) {
  if (GameObject* g = h.Get(); g && g->activeSelf() != on) g->SetActive(on);
}

// The clip comes as a pointer to member, so it is read from the sound manager after the manager is
// known to exist.
void Sound(foundation::SoundManager::AudioClip foundation::SoundManager::*clip, float volume) {
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->*clip, volume);
}

}  // namespace

bool MissionClearPopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  if (call != scenes::PopupCalls::kGetStars) return PopupSetting::Receive(call, args);
  // An argument that is missing or of another type gives null here. Arguments (3, 1) lead to
  // GetStars(3, 1), a lone 3 to GetStars(3, 0), and an empty list to GetStars(1, 0) with a
  // warning.
  const int* num = args.size() > 0 ? std::get_if<int>(&args[0]) : nullptr;
  const int* before = args.size() > 1 ? std::get_if<int>(&args[1]) : nullptr;
  if (!num) {
    engine::Log::Warning("MissionClearPopup: GetStars without a star count; the clear counts one star");
  }
  GetStars(num ? *num : 1, before ? *before : 0);
  return true;
}

void MissionClearPopup::GetStars(int num, int BeforeStar) {
  // The host hands the stars over once; the grant is never repeated.
  if (granted_) return;
  // Set ahead of the player check, so a second call does nothing even when the first one found no
  // player.
  granted_ = true;
  beforeStar = BeforeStar;
  // Keeps the count within 1 to 3, so 0 becomes 1 and 5 becomes 3; the three star images rely on
  // this range.
  getStar = num < 1 ? 1 : num > 3 ? 3 : num;
  const int stage = board::StageManager::StageNumber;
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) {
    engine::Log::Warning("MissionClearPopup: no player state; stage ", stage, " is shown but nothing is stored");
    return;
  }
  ClearReward::Grant g = rewards.GrantClear(*player, stage, getStar, beforeStar);
  // A negative index means the clear brought no special reward. Otherwise the index is kept in
  // ItemValue, because the special ad later pays out with it.
  if (g.specialIndex >= 0) {
    rewardStage = true;
    ItemValue = g.specialIndex;
    ShowSpecial(g.specialIndex, g.specialAmount);
  }
  // The total must be in place before the hook and the count-up: the hook can read it through
  // GetCoinValue(), and the count-up takes it as its target.
  GetCoinValue_ = g.coins;
  if (extras.onGrant) extras.onGrant(*this, getStar, beforeStar);
  if (auto* t = rewardText.Get()) t->text = "+0";
  countUp_ = StartCoroutine(CountUpRoutine(0, GetCoinValue_));
  StartCoroutine(StarRoutine());
}

void MissionClearPopup::OnPopupSetting() {
  const int stage = board::StageManager::StageNumber;
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Stage_" + std::to_string(stage) + "_Clear");
  // The interstitial timer stands still from here until OnDisable starts it again.
  if (StageAds* ads = StageAds::Current()) ads->SetInterstitialTimer(false);
  if (auto* manager = board::StageManager::GetInstance()) {
    manager->SetSkipText(false);
    manager->IsSkipAble = false;
    if (auto* t = ScoreText.Get()) t->text = std::to_string(manager->PreScore);
  }
  OpenHabits();
  Sound(&foundation::SoundManager::ClearPopup, 0.1f);
  // Beneath whatever else the host shows (the ceremony closing, a coin gain, the review).
  gameObject().transform().SetAsFirstSibling();
  // One label for the title and the number, so the gap between them is one blank in every language.
  if (auto* t = StageText.Get()) t->text = engine::ui::Localize::Get("Result_Stage") + " " + std::to_string(stage);
  // The last stage has no successor, so its result hides the next button; without it StageNumber
  // cannot be raised past the total from here.
  SetShown(NextButton, stage != board::StageManager::TotalStage());
  // The search includes inactive children. The counter is handed to the host, which ShowEarned
  // later asks to refresh the gold.
  if (scenes::PopupManager* host = Host())
    if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldAdd(gold);
  // The stamp is set up before the cool-down routine starts, because that routine reads the
  // remaining time from the player just once, at its beginning.
  if (auto* player = foundation::PlayerData::GetInstance()) SpecialAdCoolDown::InitStamp(*player, engine::Clock::Now());
  coolDown_ = StartCoroutine(CoolDownRoutine());
}

// Restarting the timer here instead of in a button handler covers every way the popup is disabled,
// a scene change included.
void MissionClearPopup::OnDisable() {
  if (StageAds* ads = StageAds::Current()) ads->SetInterstitialTimer(true);
  PopupSetting::OnDisable();
}

// Each star takes 0.35 s of waiting and a 0.08 s swell, and one more 0.35 s passes before the
// buttons appear. Three stars therefore take 3 x 0.43 + 0.35 = 1.64 s, one star 0.78 s, plus frame
// rounding.
engine::Routine MissionClearPopup::StarRoutine() {
  for (int i = 0; i < getStar && i < 3; ++i) {
    co_await engine::WaitSeconds(kStarInterval);
    if (auto* star = stars[static_cast<size_t>(i)].Get()) {
      star->sprite = "ui.star.on";
      star->transform().localScale = {1.25f, 1.25f, 1};
    }
    ++starsShown_;
    Sound(&foundation::SoundManager::ShowStar, 0.5f);
    co_await engine::WaitSeconds(0.08f);
    // The handle is read again after the wait, since the image may have been destroyed in the
    // meantime.
    if (auto* star = stars[static_cast<size_t>(i)].Get()) star->transform().localScale = {1, 1, 1};
  }
  if (extras.onStarsShown) extras.onStarsShown(*this);
  co_await engine::WaitSeconds(kStarInterval);
  SetShown(ButtonRow, true);
  // The buttons are up: the ceremony's touch lock ends.
  if (scenes::PopupManager* host = Host()) host->UnLockTouch();
}

engine::Routine MissionClearPopup::CountUpRoutine(int from, int to) {
  float t = 0;
  while (t < kCountUpSeconds) {
    // Linear interpolation rounded to whole coins. Counting from 30 to 80, halfway through at t =
    // 0.25 the label shows 30 + 50 x 0.5 = 55.
    const int shown = from + static_cast<int>(std::lround((to - from) * (t / kCountUpSeconds)));
    if (auto* label = rewardText.Get()) label->text = "+" + std::to_string(shown);
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
  }
  // The loop stops once the time is up, usually without having shown the full amount, so the exact
  // total is written here. It also covers from and to being equal.
  if (auto* label = rewardText.Get()) label->text = "+" + std::to_string(to);
}

// Callers raise GetCoinValue_ first and pass the old total, so the label climbs from what was
// earned before to what is earned now.
void MissionClearPopup::ShowEarned(int before) {
  // A count-up still running would write its own numbers to the same label in turn with the new
  // one.
  if (countUp_) StopCoroutine(countUp_);
  countUp_ = StartCoroutine(CountUpRoutine(before, GetCoinValue_));
  if (scenes::PopupManager* host = Host()) host->GoldRefresh();
}

void MissionClearPopup::ShowSpecial(int index, int amount) {
  SetShown(RewardObj, true);
  // An index outside the item list leaves the picture as it was; the amount is shown either way.
  if (index >= 0 && index < static_cast<int>(rewards.items.size()))
    if (auto* image = rewardImage.Get()) image->sprite = ClearReward::Picture(rewards.items[static_cast<size_t>(index)].useItem);
  if (auto* t = SpecialrewardText.Get()) t->text = "+" + std::to_string(amount);
}

void MissionClearPopup::FreeGold() {
  if (freeUsed_ || GetButton) return;
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  // Marked used after the player check, so a press without player state does not spend the free
  // coins.
  freeUsed_ = true;
  Sound(&foundation::SoundManager::PopupShop, 0.5f);
  // The old total is kept before the grant. With 30 coins earned so far, the total becomes 80 and
  // the label counts from +30 to +80.
  const int before = GetCoinValue_;
  player->SetGold(player->Gold() + kFreeCoins);
  GetCoinValue_ += kFreeCoins;
  SetShown(BlackIMG[0], true);
  ShowEarned(before);
}

void MissionClearPopup::ShowRewardAD() {
  StageAds* ads = StageAds::Current();
  if (!ads || adUsed_ || GetButton) return;
  // The ad's answer comes later, when the popup may be gone, so the callback holds a handle and
  // looks up the player again.
  engine::Handle<MissionClearPopup> self(this);
  ads->ShowReward([self] {
    MissionClearPopup* popup = self.Get();
    auto* player = foundation::PlayerData::GetInstance();
    // adUsed_ is tested again because two ads could be requested before the first one answers;
    // just one of them pays. GetButton is not tested here, so an ad that finishes after leaving
    // has begun still pays while the popup exists.
    if (!popup || !player || popup->adUsed_) return;
    popup->adUsed_ = true;
    services::FirebaseManager::GetInstance()->FirebaseLogEvent("Result_coin_reward");
    Sound(&foundation::SoundManager::PopupShop, 0.5f);
    const int before = popup->GetCoinValue_;
    player->SetGold(player->Gold() + kAdCoins);
    popup->GetCoinValue_ += kAdCoins;
    SetShown(popup->BlackIMG[1], true);
    SetShown(popup->ParticleObj[0], false);
    popup->ShowEarned(before);
  });
}

void MissionClearPopup::ShowSRewardAD() {
  StageAds* ads = StageAds::Current();
  auto* player = foundation::PlayerData::GetInstance();
  // The remaining cool-down takes the place of a used flag: at zero or less the ad can be watched
  // again, even in the same popup.
  if (!ads || !player || GetButton || SpecialAdCoolDown::Remaining(*player, engine::Clock::Now()) > 0) return;
  engine::Handle<MissionClearPopup> self(this);
  ads->ShowReward([self] {
    MissionClearPopup* popup = self.Get();
    auto* p = foundation::PlayerData::GetInstance();
    if (!popup || !p || SpecialAdCoolDown::Remaining(*p, engine::Clock::Now()) > 0) return;
    services::FirebaseManager::GetInstance()->FirebaseLogEvent("Result_special_reward");
    Sound(&foundation::SoundManager::PopupShop, 0.5f);
    // The cool-down restarts before the routine does, since the new routine reads the remaining
    // time when it begins. The old routine is stopped first, or both would drive the cover and the
    // glow.
    SpecialAdCoolDown::Restart(*p, engine::Clock::Now());
    if (popup->coolDown_) popup->StopCoroutine(popup->coolDown_);
    popup->coolDown_ = popup->StartCoroutine(popup->CoolDownRoutine());
    const int before = popup->GetCoinValue_;
    // On a stage that granted a special reward its index is passed on; otherwise -1 says that
    // there was none.
    ClearReward::Grant g = popup->rewards.SpecialAdPayout(*p, popup->rewardStage ? popup->ItemValue : -1);
    popup->GetCoinValue_ += g.coins;
    if (g.specialIndex > 0 || (popup->rewardStage && g.specialIndex >= 0)) popup->ShowSpecial(g.specialIndex, g.specialAmount);
    popup->ShowEarned(before);
    SetShown(popup->ParticleObj[1], false);
  });
}

// Keeps the special ad button either ready (glow on, cover off) or cooling down (cover on with the
// time label). The clock is read once and the frame time is subtracted after that: with 2 s left
// and frames of 0.5 s, the button is ready after four frames. Without a player the remaining time
// counts as 0, so the button shows as ready.
engine::Routine MissionClearPopup::CoolDownRoutine() {
  SetShown(BlackIMG[2], false);
  auto* player = foundation::PlayerData::GetInstance();
  double remaining = player ? SpecialAdCoolDown::Remaining(*player, engine::Clock::Now()) : 0;
  for (;;) {
    if (remaining <= 0) {
      SetShown(ParticleObj[1], true);
      SetShown(BlackIMG[2], false);
      co_return;
    }
    SetShown(BlackIMG[2], true);
    SetShown(ParticleObj[1], false);
    if (auto* t = timeText.Get()) t->text = SpecialAdCoolDown::Label(remaining);
    co_await engine::WaitEndOfFrame();
    remaining -= engine::Time::deltaTime();
  }
}

void MissionClearPopup::OnClickGoMain() {
  if (GetButton) return;
  if (StageAds* ads = StageAds::Current()) ads->ShowInterstitialCycle();
  Leave(Next::WorldMap);
}

void MissionClearPopup::OnClickRePlay() {
  if (GetButton) return;
  if (StageAds* ads = StageAds::Current()) ads->ShowInterstitial();
  Leave(Next::Replay);
}

void MissionClearPopup::OnClickNextStage() {
  if (GetButton) return;
  if (auto* player = foundation::PlayerData::GetInstance()) player->SetStage_Continue_Count(player->Stage_Continue_Count() + 1);
  if (StageAds* ads = StageAds::Current()) {
    // The choice goes by the stage just won, because StageNumber is raised further down. Winning
    // stage 100 still uses ShowInterstitialCount; winning 101 uses ShowInterstitialCycle.
    if (board::StageManager::StageNumber > 100) ads->ShowInterstitialCycle();
    else ads->ShowInterstitialCount();
  }
  ++board::StageManager::StageNumber;
  Leave(Next::NextStage);
}

// GetButton is read but not set, so the other buttons keep working after the chest has been
// opened.
void MissionClearPopup::OnClickStarChest() {
  if (GetButton) return;
  if (scenes::PopupManager* host = Host()) host->OnClickStarChest();
}

void MissionClearPopup::Leave(Next next) {
  // Set before the routine starts, so a second press in the same frame already finds the popup
  // leaving and cannot start another scene change.
  GetButton = true;
  nextSceneValue = next;
  StartCoroutine(LeaveRoutine());
}

engine::Routine MissionClearPopup::LeaveRoutine() {
  scenes::PopupManager* host = Host();
  if (!host) co_await engine::NextFrame();
  // With no review to wait for, this lets the wait below pass at once.
  isNext_ = true;
  auto* player = foundation::PlayerData::GetInstance();
  const engine::DateTime now = engine::Clock::Now();
  const bool askReview = player && RateUsRule::Due(*player, now);
  // Marked before the question is shown, and even if no host is there to show it.
  if (askReview) RateUsRule::MarkAsked(*player, now);
  for (auto& particle : ParticleObj) SetShown(particle, false);
  if (askReview) {
    if (scenes::PopupManager* h = Host()) {
      // Cleared before the question opens; the other way round, an answer given during the call
      // would be overwritten and the wait would never end. SetIsNext(true) releases the routine.
      isNext_ = false;
      h->OnClickRateUs();
    }
  }
  co_await engine::WaitUntil([this] { return isNext_; });
  if (player && player->ClearCount() >= 10) player->SetClearCount(0);
  // The host is looked up afresh, as the wait may have lasted many frames.
  scenes::PopupManager* h = Host();
  if (!h) {
    engine::Log::Warning("MissionClearPopup: no popup host to change the scene");
    co_return;
  }
  // Replay and next stage load the same scene. What differs is StageNumber, which OnClickNextStage
  // has already raised.
  if (nextSceneValue == Next::WorldMap) h->CallLoadingTutorialPop("MainScene", 100);
  else h->CallLoadingTutorialPop("GameScene", 0);
}

engine::PrefabRef MissionClearPopup::Template() {
  return engine::MakePrefab("Popup_MissionClear", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<MissionClearPopup>();
    GameObject& panel = PopupPanel::Panel(g, {960, 1320}, {0, -40});
    popup->StageText = &PopupPanel::Label(panel, "StageText", "", {0, 540}, {720, 100}, 70);
    for (int i = 0; i < 3; ++i) {
      static const char* kStars[3] = {"Star0", "Star1", "Star2"};
      // The outer stars sit at x = -210 and 210 with y = 340, and the middle one at x = 0 is
      // raised to 380. The array index is the order in which StarRoutine lights them.
      popup->stars[static_cast<size_t>(i)] = &PopupPanel::Picture(
          panel, kStars[i], "ui.star.off", {-210.f + 210.f * static_cast<float>(i), i == 1 ? 380.f : 340.f}, {180, 180});
    }
    PopupPanel::Term(panel, "ScoreTitle", "Score", {0, 210}, {400, 60}, 40);
    popup->ScoreText = &PopupPanel::Label(panel, "ScoreText", "", {0, 150}, {500, 80}, 60);

    // The reward box: the coins of this popup and the special reward.
    PopupPanel::Picture(panel, "RewardCoin", "ui.coin", {-120, 40}, {90, 90});
    popup->rewardText = &PopupPanel::Label(panel, "RewardText", "+0", {60, 40}, {260, 90}, 64);
    GameObject* special = GameObject::Create("RewardObj", &panel);
    engine::ui::EnsureRect(*special).Place({0.5f, 0.5f}, {400, 110}, {0, -60});
    popup->rewardImage = &PopupPanel::Picture(*special, "RewardImage", "", {-80, 0}, {100, 100});
    popup->SpecialrewardText = &PopupPanel::Label(*special, "SpecialRewardText", "", {80, 0}, {200, 90}, 56);
    // Stays hidden until ShowSpecial has a reward to show.
    special->SetActive(false);
    popup->RewardObj = special;

    GameObject* row = GameObject::Create("ButtonRow", &panel);
    engine::ui::EnsureRect(*row).Place({0.5f, 0.5f}, {960, 600}, {0, -330});
    popup->ButtonRow = row;
    // Three extra coin sources, each covered once used (the special ad while it cools down).
    struct Extra {
      const char* name;
      const char* term;
      float x;
      void (MissionClearPopup::*press)();
    };
    const Extra extras[3] = {{"FreeCoinButton", "FreeCoin", -290, &MissionClearPopup::FreeGold},
                             {"CoinAdButton", "CoinAd", 0, &MissionClearPopup::ShowRewardAD},
                             {"SpecialAdButton", "SpecialAd", 290, &MissionClearPopup::ShowSRewardAD}};
    for (int i = 0; i < 3; ++i) {
      const Extra& e = extras[i];
      engine::ui::Button& b = PopupPanel::Button(*row, e.name, e.term, {e.x, 110}, {270, 150});
      // The member pointer is copied into the listener, because the local array it comes from is
      // gone once the template has been built.
      const auto press = e.press;
      b.onClick.AddListener([popup, press] {
        popup->OnButtonClick();
        (popup->*press)();
      });
      // The free coins have no glow, so glow indices are one lower than button indices: button 1
      // has ParticleObj[0], button 2 has ParticleObj[1]. The coin ad starts with its glow on; the
      // special ad's waits for CoolDownRoutine to find the cool-down over.
      if (i > 0) {
        GameObject& glow = PopupPanel::Picture(b.gameObject(), "Particle", "ui.particle.ring", {0, 0}, {300, 180}).gameObject();
        popup->ParticleObj[static_cast<size_t>(i - 1)] = &glow;
        glow.SetActive(i == 1);
      }
      GameObject* cover = GameObject::Create("Cover", &b.gameObject());
      engine::ui::EnsureRect(*cover).Stretch();
      // The button's own shape, darkened: a plain rectangle left grey corners past the rounded button.
      auto* shade = cover->AddComponent<engine::ui::UIImage>();
      shade->sprite = "ui.button.normal";
      shade->type = engine::ui::ImageType::Sliced;
      shade->color = engine::Color{0.2f, 0.2f, 0.2f, 0.8f};
      cover->SetActive(false);
      // Covers keep the button's own index: 0 for free coins, 1 for the coin ad, 2 for the special
      // ad. The payout code uses the same numbers, so reordering the buttons means changing it
      // too.
      popup->BlackIMG[static_cast<size_t>(i)] = cover;
      if (i == 2) popup->timeText = &PopupPanel::Label(*cover, "CoolTime", "", {0, 0}, {240, 80}, 48);
    }
    const struct {
      const char* name;
      const char* term;
      float x;
      void (MissionClearPopup::*press)();
    } leaving[3] = {{"GoMainButton", "WorldMap", -300, &MissionClearPopup::OnClickGoMain},
                    {"RePlayButton", "Retry", 0, &MissionClearPopup::OnClickRePlay},
                    {"NextButton", "Next", 300, &MissionClearPopup::OnClickNextStage}};
    for (const auto& l : leaving) {
      engine::ui::Button& b = PopupPanel::Button(*row, l.name, l.term, {l.x, -100}, {270, 150});
      const auto press = l.press;
      b.onClick.AddListener([popup, press] {
        popup->OnButtonClick();
        (popup->*press)();
      });
      if (std::string(l.name) == "NextButton") popup->NextButton = &b.gameObject();
    }
    // The whole row is hidden until StarRoutine ends, so no button can be pressed while the stars
    // are still being shown.
    row->SetActive(false);

    // The player's coins, counting up with every grant.
    CoinPurse::BuildBelow(g);
  });
}

}  // namespace popups
