/*
 * Builds the prize wheel's popup and runs its spins. The button handlers store the used spin
 * through RouletteRules and start SpinRoutine, which draws and grants the prize, turns the wheel,
 * shows the result and then waits. OnClickGetItem ends that wait by clearing isSpining, and the
 * routine goes on to the ad offer or closes the popup. isSpining is thus both the lock against
 * closing and the signal between the two.
 */
#include "rewards/RoulettePopup.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "rewards/EventFlights.h"
#include "rewards/EventPopupKit.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// Eases out: fast at first, settling on the stop angle.
float Ease(float u) {
  const float v = 1.f - u;
  // A cubic curve: halfway through the time, u = 0.5 gives 1 - 0.125 = 0.875 of the way.
  return 1.f - v * v * v;
}

std::string PrizeText(const RewardItem& r) {
  // A sector without a prize shows no text; 100 coins read as 100, one booster as x1.
  if (r.amount <= 0) return "";
  return r.IsCoins() ? std::to_string(r.amount) : "x" + std::to_string(r.amount);
}

}  // namespace

void RoulettePopup::OnPopupSetting() {
  OpenHabits();
  deg = RouletteRules::SectorDegrees(static_cast<int>(ItemList.size()));
}

bool RoulettePopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  // The empty check comes before args[0] is touched. A call without an integer in first place goes
  // on to the base class.
  const int* daily = call == scenes::PopupCalls::kCheckProgress && !args.empty() ? std::get_if<int>(&args[0]) : nullptr;
  if (!daily) return PopupSetting::Receive(call, args);
  CheckProgress(*daily != 0);
  return true;
}

void RoulettePopup::ShowOnly(GameObject* button, bool on) {
  if (button) button->SetActive(on);
}

void RoulettePopup::CheckProgress(bool isDailyRoulette) {
  // With the free spin still unused the template's look stays, where the spin button is the one
  // showing.
  if (!isDailyRoulette) return;
  ShowOnly(SpinButton.Get(), false);
  auto* player = foundation::PlayerData::GetInstance();
  const bool offerAd = player && RouletteRules::AdSpinOffered(*player, EventPopupKit::AdMayShow());
  ShowOnly(MoreAdsButton.Get(), offerAd);
  // Offline the player learns why there is no ad spin; during the cool-down there is none.
  ShowOnly(MoreNoAdsButton.Get(), !EventPopupKit::Online() && player && !player->IsAdsRoulette());
}

void RoulettePopup::OnClickButtonSpin() {
  if (isSpining) return;
  ShowOnly(SpinButton.Get(), false);
  EventPopupKit::Event("Roulette_Daily");
  auto* player = foundation::PlayerData::GetInstance();
  if (player) RouletteRules(coolTime).TakeFreeSpin(*player, engine::Clock::Now());
  StartCoroutine(SpinRoutine());
}

void RoulettePopup::OnClickAdsOneMore() {
  if (isSpining) return;
  engine::Handle<RoulettePopup> self(this);
  // The callback may come when the popup is gone or another spin has begun, so it holds a handle
  // and checks the state again. The ad spin is spent only inside it: a press whose callback never
  // comes uses nothing up.
  EventPopupKit::ShowReward([self] {
    RoulettePopup* popup = self.Get();
    if (!popup || popup->isSpining || popup->_ShowAdsSpin) return;
    EventPopupKit::Event("Roulette_reward");
    if (auto* player = foundation::PlayerData::GetInstance())
      RouletteRules(popup->coolTime).TakeAdSpin(*player, engine::Clock::Now());
    // Limits this popup to one ad spin and tells the end of SpinRoutine to close instead of
    // offering another.
    popup->_ShowAdsSpin = true;
    popup->ShowOnly(popup->MoreAdsButton.Get(), false);
    popup->StartCoroutine(popup->SpinRoutine());
  });
}

float RoulettePopup::WheelAngle() const {
  const GameObject* wheel = RouletteBase.Get();
  return wheel ? wheel->transform().localRotation : 0.f;
}

void RoulettePopup::SetWheel(float angle) {
  if (GameObject* wheel = RouletteBase.Get()) wheel->transform().localRotation = angle;
}

engine::Routine RoulettePopup::SpinRoutine() {
  // Locks the popup: until OnClickGetItem clears this flag, closing and further spins are refused.
  isSpining = true;
  ShowOnly(X_Button.Get(), false);
  ShowOnly(MoreNoAdsButton.Get(), false);
  spin_ = RouletteRules::PlanSpin(ItemList, engine::Random::Game());
  ++spins_;
  // Drawn and stored now; the turning wheel only shows it.
  if (auto* player = foundation::PlayerData::GetInstance()) RouletteRules::GrantPrize(*player, spin_.sector);
  EventPopupKit::Play(EventPopupKit::Sound::RouletteSpin);
  // Whole turns left from the last spin are dropped: after stopping at 875 the wheel starts at
  // 155. The stop angle holds at least two full turns, so the wheel still turns forward.
  const float start = std::fmod(WheelAngle(), 360.f);
  float t = 0;
  while (t < spinSeconds) {
    co_await engine::NextFrame();
    t += engine::Runtime::Get().deltaTime;
    SetWheel(start + (spin_.stopAngle - start) * Ease(std::min(t / spinSeconds, 1.f)));
  }
  // Sets the exact stop angle, also when spinSeconds is zero and the loop never ran.
  SetWheel(spin_.stopAngle);
  const RewardItem prize = RouletteRules::Prize(spin_.sector);
  if (auto* image = getItemImage.Get()) image->sprite = prize.amount > 0 ? prize.Picture() : "";
  if (auto* text = getItemText.Get()) text->SetText(PrizeText(prize));
  ShowOnly(animationGetItem.Get(), true);
  ShowOnly(GetItemButton.Get(), true);
  prizeShown_ = true;
  EventPopupKit::Play(EventPopupKit::Sound::RouletteItem);
  // Waits for the player to collect, since OnClickGetItem is what clears isSpining.
  co_await engine::WaitWhile([this] { return isSpining; });
  if (!_ShowAdsSpin && EventPopupKit::Online()) {
    ShowOnly(GetItemButton.Get(), false);
    auto* player = foundation::PlayerData::GetInstance();
    ShowOnly(MoreAdsButton.Get(), player && RouletteRules::AdSpinOffered(*player, EventPopupKit::AdMayShow()));
    ShowOnly(X_Button.Get(), true);
  } else {
    // isSpining must be false by now, or OffPopupSetting would return without closing.
    OffPopupSetting();
  }
  co_await engine::NextFrame();
}

void RoulettePopup::OnClickGetItem() {
  if (!prizeShown_) return;
  // Cleared at once, so a second tap cannot play the collection twice.
  prizeShown_ = false;
  ShowOnly(GetItemButton.Get(), false);
  ShowOnly(X_Button.Get(), true);
  // The prize reached the player when the sector was drawn; only the counters catch up here.
  EventPopupKit::RefreshCounters();
  // The coins fly from the prize picture, so the flight is launched before the prize display is
  // hidden.
  if (const RewardItem prize = RouletteRules::Prize(spin_.sector); prize.IsCoins() && prize.amount > 0)
    if (auto* image = getItemImage.Get())
      EventFlights::CoinsToCounter(gameObject(), image->gameObject().GetComponent<engine::ui::RectTransform>());
  ShowOnly(getItemParticle.Get(), true);
  EventPopupKit::Play(EventPopupKit::Sound::GetCoin);
  ShowOnly(animationGetItem.Get(), false);
  // Comes last because it lets SpinRoutine go on to the ad offer or the close.
  isSpining = false;
}

void RoulettePopup::OffPopupSetting() {
  if (isSpining) return;
  CloseHabits();
}

void RoulettePopup::CancelReward() { StopAllCoroutines(); }

engine::PrefabRef RoulettePopup::Template(const RouletteTable& table) {
  // The table is captured by value, since the builder may run after the caller's table is gone.
  return engine::MakePrefab(kField, [table](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<RoulettePopup>();
    popup->ItemList = table.Weights();
    popup->spinSeconds = static_cast<float>(table.spinMilliseconds) / 1000.f;
    popup->coolTime = table.coolTime;
    GameObject& panel = PopupPanel::Panel(g, {960, 1360});
    PopupPanel::Term(panel, "Title", "Roulette", {0, 562}, {800, 110}, 70);

    // The wheel: one wedge per sector, sector k starting k sectors clockwise from the pointer, so
    // that a stop angle of inset + deg * k leaves sector k under it.
    GameObject* wheel = GameObject::Create("RouletteBase", &panel);
    engine::ui::EnsureRect(*wheel).Place({0.5f, 0.5f}, {680, 680}, {0, 120});
    PopupPanel::Picture(*wheel, "Rim", "ui.button.round", {0, 0}, {700, 700});
    const int n = static_cast<int>(table.sectors.size());
    const float sector = RouletteRules::SectorDegrees(n);
    for (int i = 0; i < n; ++i) {
      const int k = i + 1;
      GameObject* wedge = GameObject::Create("Sector_" + std::to_string(k), wheel);
      // The wedge picture has the wheel's centre at its bottom middle.
      engine::ui::EnsureRect(*wedge).Place({0.5f, 0.5f}, {340, 340}, {0, 0}, {0.5f, 8.f / 256.f});
      auto* image = wedge->AddComponent<engine::ui::UIImage>();
      image->sprite = "ui.roulette.segment." + std::to_string(i % 8);
      image->raycastTarget = false;
      // Aims the wedge's middle. With eight sectors, wedge 3 points to -157.5 and covers -135 to
      // -180, so a stop angle of 875, which is 155 past two turns, brings it under the pointer. k
      // % n puts sector 8 at -22.5, because its 360 degrees come round to 0.
      wedge->transform().localRotation = -(static_cast<float>(k % n) * sector + sector / 2.f);
      const RewardItem label = table.sectors[static_cast<size_t>(i)].label();
      // The rectangle's centre lies 162 units out from the wheel's centre.
      PopupPanel::Picture(*wedge, "Prize", label.Picture(), {0, 66}, {84, 84});
      PopupPanel::Label(*wedge, "Count", PrizeText(label), {0, -10}, {150, 56}, 40);
    }
    PopupPanel::Picture(*wheel, "Hub", "ui.coin", {0, 0}, {110, 110});
    PopupPanel::Picture(panel, "Pointer", "ui.roulette.pointer", {0, 450}, {90, 90});
    popup->RouletteBase = wheel;

    engine::Handle<RoulettePopup> h(popup);
    // A click plays the sound before its action, and the handle makes it do nothing once the popup
    // is gone.
    auto bind = [h](engine::ui::Button& b, void (RoulettePopup::*fn)()) {
      b.onClick.AddListener([h, fn] {
        if (RoulettePopup* p = h.Get()) {
          p->OnButtonClick();
          (p->*fn)();
        }
      });
      return &b.gameObject();
    };
    // The spin, ad, no-network and collect objects share this place, so one has to be hidden when
    // the next is shown.
    popup->SpinButton = bind(PopupPanel::Button(panel, "SpinButton", "Spin", {0, -420}, {420, 140}), &RoulettePopup::OnClickButtonSpin);
    GameObject* ad = bind(PopupPanel::Button(panel, "MoreAdsButton", "OneMoreSpin", {0, -420}, {480, 140}), &RoulettePopup::OnClickAdsOneMore);
    PopupPanel::ButtonIcon(*ad, "AdIcon", "ui.ad", {-190, 0}, {80, 80});
    popup->MoreAdsButton = ad;
    ad->SetActive(false);
    GameObject* noAds = GameObject::Create("MoreNoAdsButton", &panel);
    engine::ui::EnsureRect(*noAds).Place({0.5f, 0.5f}, {700, 100}, {0, -420});
    PopupPanel::Term(*noAds, "Text", "NoNetwork", {0, 0}, {700, 100}, 40);
    popup->MoreNoAdsButton = noAds;
    noAds->SetActive(false);

    GameObject* show = GameObject::Create("GetItem", &panel);
    engine::ui::EnsureRect(*show).Place({0.5f, 0.5f}, {520, 420}, {0, 120});
    auto* back = show->AddComponent<engine::ui::UIImage>();
    back->sprite = PopupPanel::FramePicture({520, 420});
    back->type = engine::ui::ImageType::Sliced;
    popup->getItemImage = &PopupPanel::Picture(*show, "Picture", "", {0, 50}, {200, 200});
    popup->getItemText = &PopupPanel::Label(*show, "Amount", "", {0, -120}, {400, 90}, 64);
    GameObject* sparkle = &PopupPanel::Picture(*show, "Particle", "ui.particle.spark", {0, 50}, {320, 320}).gameObject();
    sparkle->SetActive(false);
    popup->getItemParticle = sparkle;
    popup->animationGetItem = show;
    show->SetActive(false);
    GameObject* get = bind(PopupPanel::Button(panel, "GetItemButton", "Collect", {0, -420}, {420, 140}), &RoulettePopup::OnClickGetItem);
    popup->GetItemButton = get;
    get->SetActive(false);
    popup->X_Button = bind(PopupPanel::CloseButton(panel), &RoulettePopup::OffPopupSetting);
  });
}

}  // namespace rewards
