/*
 * Runs one showing of the weekly bonus, up to the hand-over to the next popup. Opening fixes the
 * day and fills the slots and landing spots; a coroutine then pulses the day's slot, flies the
 * rewards and ends in the claim, which a tap on the button can enter early. _backKeyable tells the
 * two entries apart, and the opening's granted flag keeps the payment to one. Both the timed close
 * and the back key go through OffPopupSetting, which lets the opening chain continue.
 */
#include "rewards/WeeklyBonusPop.h"

#include <algorithm>

#include "engine/anim/Tween.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "rewards/EventPopupKit.h"
#include "rewards/EventFlights.h"
#include "rewards/RewardFlight.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using engine::Vec2;
using scenes::PopupPanel;

namespace {

// The step between slot centres; a slot itself is 118 wide.
constexpr float kSlotWidth = 128;
constexpr float kLandY = -140;
// The popup's own opening clip, then the day's slot pulses once and its rewards fly out: the
// large icons in the middle came 1.9 s after the popup, long after a player reads it.
constexpr float kRevealDelay = 0.35f;
constexpr float kPulseSeconds = 0.3f;
constexpr float kCloseDelay = 1.3f;
constexpr float kFlightSeconds = 0.8f;

// Coins show a bare number, other rewards a count: 100 coins read "100", one booster reads "x1".
std::string AmountText(const RewardItem& r) {
  return r.IsCoins() ? std::to_string(r.amount) : "x" + std::to_string(r.amount);
}

}  // namespace


void WeeklyBonusPop::OnPopupSetting() {
  OpenHabits();
  XDailyBonus();
  // Must follow XDailyBonus, because Reveal takes its slot and its rewards from the day fixed
  // there.
  StartCoroutine(Reveal());
}

void WeeklyBonusPop::XDailyBonus() {
  const int d = opening_.Open(foundation::PlayerData::GetInstance());
  // The middle shows the day's rewards where they land, hidden till they do.
  const auto rewards = opening_.Rewards();
  // The spots are built for the last day's list, so an ordinary day fills only the first one and
  // the rest stay hidden.
  for (size_t i = 0; i < rewards.size() && i < LandSpots.size(); ++i)
    if (GameObject* spot = LandSpots[i].Get()) {
      if (auto* image = spot->GetComponent<engine::ui::UIImage>()) image->sprite = rewards[i].Picture();
      if (GameObject* amount = spot->FindChild("Amount"))
        if (auto* text = amount->GetComponent<engine::ui::UIText>()) text->SetText(AmountText(rewards[i]));
    }
  for (size_t i = 0; i < DailyBonusItem_Cover.size(); ++i) {
    GameObject* cover = DailyBonusItem_Cover[i].Get();
    if (!cover) continue;
    const int day = static_cast<int>(i);
    // With d = 2, slots 0 and 1 get the check, slot 2 stays bright and the slots from 3 on are
    // dimmed. With d = -1 no slot is checked and all are dimmed.
    if (GameObject* check = cover->FindChild("Taken")) check->SetActive(day < d);
    if (auto* image = cover->GetComponent<engine::ui::UIImage>())
      image->color = day > d ? engine::Color{0.45f, 0.45f, 0.55f, 1} : engine::Color::White();
  }
}

void WeeklyBonusPop::GetDailyBonus() { StartCoroutine(Reveal()); }

engine::Routine WeeklyBonusPop::Reveal() {
  co_await engine::WaitSeconds(kRevealDelay);
  // Without a player the day is -1: no slot pulses, the reward list is empty and nothing flies,
  // yet the routine still reaches the claim and so the close.
  const int d = opening_.Day();
  if (d >= 0 && static_cast<size_t>(d) < DailyBonusItem_Cover.size())
    if (GameObject* cover = DailyBonusItem_Cover[static_cast<size_t>(d)].Get()) {
      // Two yoyo loops of half the pulse each: up to 1.25 in 0.15 s and back in 0.15 s, so the
      // wait below covers the whole pulse.
      engine::Tween::Scale(cover, 1.25f, kPulseSeconds / 2).SetLoops(2, engine::LoopType::Yoyo);
      co_await engine::WaitSeconds(kPulseSeconds);
    }
  EventPopupKit::Play(EventPopupKit::Sound::DailyBonus);
  // Each reward of the day flies from its slot to its place in the middle of the popup and stays.
  const auto rewards = opening_.Rewards();
  const engine::ui::RectTransform* slot =
      d >= 0 && static_cast<size_t>(d) < DailyBonusItem_Cover.size() && DailyBonusItem_Cover[static_cast<size_t>(d)].Get()
          ? DailyBonusItem_Cover[static_cast<size_t>(d)].Get()->GetComponent<engine::ui::RectTransform>()
          : nullptr;
  // The landing call holds a handle, since it may come after the popup has gone.
  engine::Handle<WeeklyBonusPop> self(this);
  // All the flights start from the day's one slot without a wait between them, each to its own
  // spot.
  for (size_t i = 0; i < rewards.size() && i < LandSpots.size(); ++i) {
    GameObject* spot = LandSpots[i].Get();
    if (!spot) continue;
    RewardFlight::Launch(gameObject(), rewards[i].Picture(), {150, 150}, slot, spot->GetComponent<engine::ui::RectTransform>(),
                         kFlightSeconds, RewardFlight::Path::DropOut, [self, i] {
                           if (WeeklyBonusPop* p = self.Get())
                             if (GameObject* landed = p->LandSpots[i].Get()) landed->SetActive(true);
                         });
  }
  // Waits 0.8 + 0.75 = 1.55 s, so the icons have time to land and rest before the claim.
  co_await engine::WaitSeconds(kFlightSeconds + 0.75f);
  // Set before the claim, so that GetCoinButton skips its early-tap branch, which would stop this
  // very coroutine.
  _backKeyable = true;
  GetCoinButton();
}

void WeeklyBonusPop::GrantOpening() {
  // The list is empty when this opening was already paid or there is no player; then no coins fly
  // and only the counters are refreshed.
  const auto granted = opening_.Grant(foundation::PlayerData::GetInstance());
  int coins = 0;
  for (const RewardItem& r : granted)
    if (r.IsCoins()) coins += r.amount;
  // The coins fly over the whole screen to its counter.
  for (size_t i = 0; i < granted.size() && i < LandSpots.size(); ++i)
    if (GameObject* spot = LandSpots[i].Get(); spot && granted[i].IsCoins())
      EventFlights::CoinsToCounter(gameObject(), spot->GetComponent<engine::ui::RectTransform>());
  // One popup shows the sum of the day's coins; a day of boosters alone has no coin gain to show.
  if (coins > 0) EventPopupKit::ShowCoinGain(coins);
  else EventPopupKit::RefreshCounters();
}

// Reached from the button and from the end of Reveal. Whichever comes first grants and schedules
// the close; a later call stops at the granted check, so the close is scheduled once.
void WeeklyBonusPop::GetCoinButton() {
  if (!_backKeyable) {
    // Taken before the reveal landed: at once, the day's cover cleared.
    _backKeyable = true;
    // Stops Reveal, so its own claim cannot follow this one. It must run before CloseLater is
    // started below, or it would stop that too and the popup would stay open.
    StopAllCoroutines();
    // The icons in flight are at their places at once: a tap before they landed left the middle
    // empty while the rewards were granted.
    for (const auto& child : gameObject().children())
      if (child->GetComponent<RewardFlight>()) GameObject::Destroy(child.get());
    const size_t landed = std::min(opening_.Rewards().size(), LandSpots.size());
    // Does by hand what the landing calls would have done, which also covers a tap that came
    // before Reveal launched any flight.
    for (size_t i = 0; i < landed; ++i)
      if (GameObject* spot = LandSpots[i].Get()) spot->SetActive(true);
    const int d = opening_.Day();
    if (d >= 0 && static_cast<size_t>(d) < DailyBonusItem_Cover.size())
      if (GameObject* cover = DailyBonusItem_Cover[static_cast<size_t>(d)].Get())
        if (auto* image = cover->GetComponent<engine::ui::UIImage>()) image->color = engine::Color{0, 0, 0, 0};
  }
  if (opening_.Granted()) return;
  GrantOpening();
  if (GameObject* confirm = ConfirmButton.Get()) confirm->SetActive(false);
  StartCoroutine(CloseLater());
}

engine::Routine WeeklyBonusPop::CloseLater() {
  co_await engine::WaitSeconds(kCloseDelay);
  OffPopupSetting();
}

void WeeklyBonusPop::OffPopupSetting() {
  // The back key and CloseLater can both arrive here; only the first one closes the popup and
  // releases the chain.
  if (closeStarted_) return;
  closeStarted_ = true;
  if (_backKeyable && !opening_.Granted()) GrantOpening();
  // The chain goes on once this popup has gone.
  CloseHabits();
  scenes::OpeningPopupManager::isReadyForNextPopup = true;
}

engine::PrefabRef WeeklyBonusPop::Template(const WeeklyBonusTable& table) {
  // The table is copied into the builder, so the prefab does not depend on the caller's table
  // living on.
  return engine::MakePrefab(kField, [table](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<WeeklyBonusPop>(table);
    GameObject& panel = PopupPanel::Panel(g, {1000, 900});
    popup->Panel = &panel;
    PopupPanel::Term(panel, "Title", "WeeklyBonus", {0, 350}, {900, 110}, 70);
    const int n = table.CycleLength();
    for (int d = 0; d < n; ++d) {
      GameObject* slot = GameObject::Create("Day_" + std::to_string(d + 1), &panel);
      // The row is centred on the panel: with 7 days the centres run from x = -384 to 384 in steps
      // of 128.
      engine::ui::EnsureRect(*slot).Place({0.5f, 0.5f}, {118, 190},
                                          {(static_cast<float>(d) - static_cast<float>(n - 1) / 2.f) * kSlotWidth, 150});
      auto* back = slot->AddComponent<engine::ui::UIImage>();
      back->sprite = "ui.mission.slot";
      back->type = engine::ui::ImageType::Sliced;
      const auto rewards = table.RewardsOfDay(d);
      PopupPanel::Label(*slot, "Day", std::to_string(d + 1), {0, 70}, {110, 44}, 34);
      // Only the first reward is pictured, so the last day's slot stands for its whole list. That
      // list must not be empty here; Problems() reports an empty one on loading.
      PopupPanel::Picture(*slot, "Reward", rewards.front().Picture(), {0, 0}, {84, 84});
      PopupPanel::Label(*slot, "Amount", AmountText(rewards.front()), {0, -66}, {116, 44}, 30);
      // XDailyBonus finds this child by the name "Taken", so the two must change together.
      GameObject* taken = &PopupPanel::Picture(*slot, "Taken", "ui.check", {0, 0}, {90, 90}).gameObject();
      taken->SetActive(false);
      // Added in day order, because the index into this list is used as the day.
      popup->DailyBonusItem_Cover.emplace_back(slot);
    }
    // One spot for each reward of the last day, and at least one in any case. Three spots stand at
    // x = -190, 0 and 190.
    const size_t spots = std::max<size_t>(1, table.lastDay.size());
    for (size_t i = 0; i < spots; ++i) {
      const float x = (static_cast<float>(i) - static_cast<float>(spots - 1) / 2.f) * 190.f;
      auto& spot = PopupPanel::Picture(panel, ("Land_" + std::to_string(i)).c_str(), "", {x, kLandY}, {150, 150});
      PopupPanel::Label(spot.gameObject(), "Amount", "", {0, -95}, {200, 60}, 44);
      spot.gameObject().SetActive(false);
      popup->LandSpots.emplace_back(&spot.gameObject());
    }
    engine::Handle<WeeklyBonusPop> h(popup);
    auto& confirm = PopupPanel::Button(panel, "ConfirmButton", "Take", {0, -340}, {380, 130});
    confirm.onClick.AddListener([h] {
      if (WeeklyBonusPop* p = h.Get()) {
        p->OnButtonClick();
        p->GetCoinButton();
      }
    });
    popup->ConfirmButton = &confirm.gameObject();
  });
}

}  // namespace rewards
