/*
 * Loads the shipped tables and connects the daily events to the popup list, the popup host, the
 * main scene and the dump. Shipped holds the loaded values: RegisterDailyEvents fills it first,
 * and the templates, map buttons and dump functions then read the same numbers. The dump functions
 * look up the player state and any live popup when they are called, and answer null without player
 * state. The map buttons are built later, when the scene flow runs the function it was given.
 */
#include "rewards/DailyEventsSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "foundation/PlayerData.h"
#include "rewards/AdCoinRules.h"
#include "rewards/DailyBonusPopup.h"
#include "rewards/DailyCoinButton.h"
#include "rewards/DailyGifts.h"
#include "rewards/EventPopupKit.h"
#include "rewards/HotTimePopup.h"
#include "rewards/HotTimeSystem.h"
#include "rewards/MoreGamePopup.h"
#include "rewards/RewardsDump.h"
#include "rewards/RoulettePopup.h"
#include "rewards/RouletteStatus.h"
#include "rewards/RouletteTable.h"
#include "rewards/WatchAdContinuously.h"
#include "rewards/WeeklyBonusPop.h"
#include "rewards/WorldMapReward.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/SceneFlow.h"

namespace rewards {

namespace {

using engine::Json;

// The defaults stand until RegisterDailyEvents has loaded the shipped values, so the ad-coin
// cool-down is 1200 before that.
struct Tables {
  RouletteTable roulette;
  WeeklyBonusTable weekly;
  double adCoinCool = AdCoinRules::kDefaultCool;
};

// A single instance made on the first call; a repeated registration overwrites it in place, and
// later readers see the new values.
Tables& Shipped() {
  static Tables t;
  return t;
}

// The player state's earliest date counts as no date here, so the dump shows null instead of a
// time that looks real.
Json DateOrNull(const engine::DateTime& d) {
  return d == foundation::PlayerData::EarliestDate() ? Json(nullptr) : Json(d.ToIso());
}

// Null covers both a stamp that was never written and one whose numbers make no time, because Read
// returns none for either.
Json StampOrNull(const EventStamp& stamp, const foundation::PlayerData& p) {
  const auto t = stamp.Read(p);
  return t ? Json(t->ToIso()) : Json(nullptr);
}

// Searches anew on each call, so no pointer to a popup is kept from one dump to the next; null
// when none is live.
template <class T>
T* Live() {
  return engine::Runtime::Get().FindObjectOfType<T>();
}

bool HotTimeOpen() { return Live<HotTimePopup>() != nullptr; }

Json RouletteState() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return nullptr;
  // Built from the shared table for each dump, so it reports the same cool-down that the map
  // button is given.
  const RouletteRules rules(Shipped().roulette.coolTime);
  const engine::DateTime now = engine::Clock::Now();
  Json j{{"daily", p->IsDailyRoulette()},
         {"ads", p->IsAdsRoulette()},
         {"stamp", StampOrNull(RouletteRules::Stamp(), *p)},
         {"coolTime", rules.CoolTime()},
         {"remaining", rules.Waiting(*p, now)},
         {"freeSpin", RouletteRules::FreeSpinOffered(*p)},
         {"adSpin", RouletteRules::AdSpinOffered(*p, EventPopupKit::AdMayShow())},
         {"weights", Shipped().roulette.Weights()},
         {"deg", RouletteRules::SectorDegrees(static_cast<int>(Shipped().roulette.sectors.size()))},
         {"popup", nullptr}};
  // The popup key stays null unless a roulette popup is live; its last spin is read by reference
  // and used only inside this block.
  if (RoulettePopup* popup = Live<RoulettePopup>()) {
    const auto& s = popup->LastSpin();
    j["popup"] = Json{{"spinning", popup->isSpining}, {"spins", popup->Spins()},     {"sector", s.sector},
                      {"turns", s.turns},             {"stopAngle", s.stopAngle},     {"angle", popup->WheelAngle()},
                      {"prizeShown", popup->PrizeShown()}, {"adSpinDone", popup->_ShowAdsSpin}};
  }
  return j;
}

Json WeeklyState() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return nullptr;
  // A stored year of 0 is dumped as null. Otherwise the ISO text is cut to its first 10
  // characters, 4 + 1 + 2 + 1 + 2, which leaves the date without the time.
  Json j{{"xDay", p->WeeklyXDay()},
         {"cycle", Shipped().weekly.CycleLength()},
         {"dailyDate", p->DailyYear() == 0 ? Json(nullptr)
                                           : Json(engine::DateTime{p->DailyYear(), p->DailyMonth(), p->DailyDay()}.ToIso().substr(0, 10))},
         {"popup", nullptr}};
  if (WeeklyBonusPop* popup = Live<WeeklyBonusPop>())
    j["popup"] = Json{{"day", popup->XDay()}, {"revealed", popup->BackKeyable()}, {"granted", popup->Granted()}};
  return j;
}

Json HotTimeState() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return nullptr;
  // Asking must not change which window a coming claim stores.
  const int index = HotTimeSystem::currentHotTimeIndex;
  const bool offered = HotTimeSystem::IsCanCallHotTimePopup(*p, engine::Clock::Now(), EventPopupKit::AdSdkReady(), HotTimeOpen());
  // Put back straight after the question; the window key below reports this saved index, not the
  // one the check may have chosen.
  HotTimeSystem::currentHotTimeIndex = index;
  Json j{{"offered", offered},
         {"sdkReady", EventPopupKit::AdSdkReady()},
         {"window", index},
         {"last1", DateOrNull(p->HotTime_LastGetDateTime1())},
         {"last2", DateOrNull(p->HotTime_LastGetDateTime2())},
         {"popup", nullptr}};
  if (HotTimePopup* popup = Live<HotTimePopup>())
    j["popup"] = Json{{"reward", popup->RewardGold()},
                      {"taken", popup->pop_state == HotTimePopupSTATE::GET_REWARD},
                      {"granted", popup->Granted()}};
  return j;
}

Json AdCoinState() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return nullptr;
  const AdCoinRules rules(Shipped().adCoinCool);
  const int n = p->ContinueAdCount();
  // The next key is the pay of the coming ad: a count of 2 gives 100 + 50 * 2 = 200, and a full
  // count of 4 gives 0 because the offer rests.
  Json j{{"count", n},
         {"next", AdCoinRules::CoinsOfAd(n)},
         {"resting", AdCoinRules::Resting(*p)},
         {"stamp", StampOrNull(AdCoinRules::Stamp(), *p)},
         {"cool", rules.Cool()},
         {"remaining", rules.Remaining(*p, engine::Clock::Now())},
         {"popup", nullptr}};
  if (WatchAdContinuously* popup = Live<WatchAdContinuously>()) j["popup"] = Json{{"lastBooster", popup->LastBooster()}};
  return j;
}

Json GiftState() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return nullptr;
  // One reading of the clock serves both pages, so midnight passing between the two questions
  // cannot make them disagree about the day.
  const engine::DateTime now = engine::Clock::Now();
  return Json{{"channel", DailyGifts::PageCoinAvailable(*p, DailyGifts::Page::Channel, now)},
              {"moreGames", DailyGifts::PageCoinAvailable(*p, DailyGifts::Page::MoreGames, now)},
              {"returnBonus", p->ReturnBonus() == 1}};
}

// The event buttons: a column down the map's right edge, under the stage-list buttons.
void BuildWorldMapButtons() {
  engine::GameObject* canvas = engine::GameObject::Find("MainCanvas");
  engine::GameObject* safe = canvas ? canvas->FindChild("SafeArea", false) : nullptr;
  // Prefers the safe area and falls back to the whole canvas; without a canvas no buttons are
  // built.
  engine::GameObject* parent = safe ? safe : canvas;
  if (!parent) return;
  engine::GameObject* column = engine::GameObject::Create("DailyEventButtons", parent);
  // The column fills its parent, so the positions below refer to that whole area. Each button sits
  // 200 units under the one before, from -760 down to -1360.
  engine::ui::EnsureRect(*column).Stretch();
  // Reads the loaded table, so registration has to fill Shipped before the scene builds its
  // content.
  RouletteStatus::Build(*column, {-115, -760}, Shipped().roulette.coolTime);
  WorldMapReward::Build(*column, {-115, -960}, Shipped().adCoinCool);
  DailyCoinButton::Build(*column, DailyGifts::Page::Channel, {-115, -1160});
  DailyCoinButton::Build(*column, DailyGifts::Page::MoreGames, {-115, -1360});
}

}  // namespace

void RegisterDailyEvents() {
  static bool once = false;
  Tables& t = Shipped();
  // The three loads come before the templates, which take their tables and cool-down as arguments
  // and would otherwise be built from the defaults.
  t.roulette = RouletteTable::Load();
  t.weekly = WeeklyBonusTable::Load();
  t.adCoinCool = AdCoinRules::Load().Cool();
  const std::vector<std::string> main{"MainScene"};
  scenes::PopupList::RegisterTemplate(RoulettePopup::kField, RoulettePopup::Template(t.roulette), main);
  scenes::PopupList::RegisterTemplate(WeeklyBonusPop::kField, WeeklyBonusPop::Template(t.weekly), main);
  scenes::PopupList::RegisterTemplate(HotTimePopup::kField, HotTimePopup::Template(), main);
  scenes::PopupList::RegisterTemplate(WatchAdContinuously::kField, WatchAdContinuously::Template(t.adCoinCool), main);
  scenes::PopupList::RegisterTemplate(DailyBonusPopup::kField, DailyBonusPopup::Template(), main);
  scenes::PopupList::RegisterTemplate(MoreGamePopup::kField, MoreGamePopup::Template(), main);
  // Evaluated each time the rule is asked, so the clock, the ad network and an already open
  // hot-time popup count as they are at that moment. Unlike the dump, it leaves the window index
  // as the check sets it, since a claim that follows stores that window.
  scenes::PopupManager::hotTimeAllowed = [] {
    auto* p = foundation::PlayerData::GetInstance();
    return p && HotTimeSystem::IsCanCallHotTimePopup(*p, engine::Clock::Now(), EventPopupKit::AdSdkReady(), HotTimeOpen());
  };
  RewardsDump::Add("roulette", RouletteState);
  RewardsDump::Add("weekly", WeeklyState);
  RewardsDump::Add("hotTime", HotTimeState);
  RewardsDump::Add("adCoins", AdCoinState);
  RewardsDump::Add("gifts", GiftState);
  RewardsDump::Register();
  // Everything above runs again on a repeated call and refreshes tables, templates and dump keys.
  // Only the scene content is held back, so the button column is not handed over a second time.
  if (once) return;
  once = true;
  scenes::SceneFlow::AddContent("MainScene", BuildWorldMapButtons);
}

}  // namespace rewards
