#include "tools/walk/WalkLedger.h"

#include <map>

#include "engine/core/Json.h"
#include "foundation/PlayerData.h"
#include "services/ServiceHub.h"
#include "services/StandIn.h"

namespace walk {

namespace {

constexpr const char* kServices[] = {"store", "ads", "games", "analytics"};

// Where each service's journal stood when the step began.
std::map<std::string, uint64_t>& Marks() {
  static std::map<std::string, uint64_t> m;
  return m;
}

// One journal entry as evidence, or empty for entries that explain nothing.
std::string Line(const std::string& service, const engine::Json& e) {
  const std::string call = e.value("call", std::string());
  const engine::Json& args = e.contains("args") ? e["args"] : engine::Json();
  const std::string answer = e.contains("answer") && e["answer"].is_string() ? e["answer"].get<std::string>() : "";
  if (service == "analytics") {
    if (call == "LogEvent" && args.is_object()) return "event " + args.value("name", std::string());
    if (call == "CrashLog" && args.is_object()) {
      const std::string line = args.value("line", std::string());
      const std::string open = "Popup Open";
      if (line.size() > open.size() + 2 && line.compare(line.size() - open.size(), open.size(), open) == 0)
        return "open " + line.substr(2, line.size() - 2 - open.size());
      return "log " + line;
    }
    return "";
  }
  std::string product;
  if (args.is_object()) {
    for (const char* key : {"product", "productId"})
      if (args.contains(key) && args[key].is_string()) {
        product = " ";
        product += args[key].get_ref<const std::string&>();
        break;
      }
  }
  return service + " " + call + product + (answer.empty() ? "" : " " + answer);
}

// What may explain a change, by the first words of the evidence. Signs: +1 a grant, -1 a
// charge or a use, 0 either.
struct Rule {
  const char* evidence;
  int sign;
};

// Coins.
constexpr Rule kGoldRules[] = {
    {"event Stage_", +1},            // the clear result's coins (and its drawn reward)
    {"event Result_", +1},           // the clear and fail results' ad coins
    {"event Star_Chest", +1},        // the star chest
    {"event Roulette_", +1},         // the roulette
    {"event WM_Coin_reward", +1},    // the world map's ad coins
    {"event HOT_Time_", +1},         // the timed coin events
    {"event Item", 0},               // a booster bought in the shop (and what it pays)
    {"event Play_item", -1},         // a booster bought in a stage
    {"store ProcessPurchase", +1},   // a purchase delivered
    {"games ReadBinaryData", 0},     // a cloud load replaced the player's progress
    // The stored record of a claim, taken as the coins are paid.
    {"stored PrimiumTicketReceiveLevel", +1},  // a ticket level's reward
    {"stored StarBoxOpenCount", +1},           // a star chest
    {"stored FaceBook", +1},                   // the channel coin of the day
    {"stored MoreGame", +1},                   // the more-games coin of the day
    {"stored ReturnBonus", +1},
    {"stored Daily", +1},                      // the daily and weekly bonuses
    {"stored WeeklyXDay", +1},
    {"stored Roulette", +1},
    {"stored WorldMap", +1},                   // the world map's ad coins
    {"stored HotTime", +1},
    {"stored SavingCoin", +1},                 // the saving box bought
    {"stored Limited_Bought_Day", +1},         // the limited offer bought
    {"ads Reward", +1},              // a rewarded ad paid out
    {"open GetCoin", +1},            // the coin-gain popup that every coin grant shows
    {"shown GetCoin", +1},
    {"open Popup_RemainMovePlus", -1},  // a continue bought with coins
    {"shown Popup_RemainMovePlus", -1},
    {"closed Popup_WeeklyBonus", +1},  // the day's reward, granted as the popup closes
    {"tap Popup_WeeklyBonus/", +1},
    {"back Popup_WeeklyBonus", +1},
    // Grants whose only record is the press of the button that says what it gives.
    {"tap Popup_MissionClear/FreeCoinButton", +1},
};

// Boosters.
constexpr Rule kBoosterRules[] = {
    {"event Stage_", +1},          {"event Result_", +1},          {"event Star_Chest", +1},
    {"event Roulette_", +1},       {"event WM_Coin_reward", +1},   {"event HOT_Time_", +1},
    {"event Item", 0},             {"event Play_item", +1},        {"store ProcessPurchase", +1},
    {"ads Reward", +1},            {"open GetCoin", +1},           {"shown GetCoin", +1},
    {"games ReadBinaryData", 0},   {"closed Popup_WeeklyBonus", +1},    {"tap Popup_WeeklyBonus/", +1},
    {"back Popup_WeeklyBonus", +1},
    {"stored PrimiumTicketReceiveLevel", +1}, {"stored StarBoxOpenCount", +1}, {"stored ReturnBonus", +1},
    {"stored Daily", +1},          {"stored WeeklyXDay", +1},      {"stored Roulette", +1},
    {"stored WorldMap", +1},       {"stored HotTime", +1},         {"stored Limited_Bought_Day", +1},
};

bool Explains(const std::vector<std::string>& evidence, const Rule* rules, size_t n, int sign) {
  for (std::string e : evidence) {
    if (e.rfind("double ", 0) == 0) e.erase(0, 7);  // a quick double press explains what one press does
    for (size_t i = 0; i < n; ++i)
      if (e.rfind(rules[i].evidence, 0) == 0 && (rules[i].sign == 0 || rules[i].sign == sign)) return true;
  }
  return false;
}

std::string Join(const std::vector<std::string>& v) {
  std::string out;
  for (const auto& s : v) out += (out.empty() ? "" : "; ") + s;
  return out.empty() ? "nothing" : out;
}

}  // namespace

WalkLedger::Holdings WalkLedger::Now() {
  Holdings h;
  if (auto* p = foundation::PlayerData::GetInstance()) {
    h.gold = p->Gold();
    h.boosters = {p->ItemHammer(), p->ItemCross(), p->ItemBomb(), p->ItemColor()};
  }
  return h;
}

void WalkLedger::Collect() {
  auto* hub = services::ServiceHub::GetInstance();
  if (!hub) return;
  for (const char* name : kServices) {
    services::StandIn* s = hub->Find(name);
    if (!s) continue;
    const services::ServiceJournal& j = s->journal();
    uint64_t& mark = Marks()[name];
    if (mark > j.added()) mark = 0;  // a new run's journal
    for (; mark < j.added(); ++mark) {
      const engine::Json* e = j.Added(mark);
      if (!e) continue;
      std::string line = Line(name, *e);
      if (line.empty()) continue;
      if (line.rfind("event Stage_", 0) == 0 && line.size() > 6 && line.compare(line.size() - 6, 6, "_Clear") == 0) ++wins_;
      if (line == "event Stage_Fail") ++losses_;
      evidence_.push_back(std::move(line));
    }
  }
}

void WalkLedger::Begin(const std::string& action) {
  if (!started_) {
    Marks().clear();
    evidence_.clear();
    Collect();  // what came before the walk explains nothing of it
    started_ = true;
  } else {
    Collect();
  }
  evidence_.clear();
  if (!action.empty()) evidence_.push_back(action);
  before_ = Now();
  auto* p = foundation::PlayerData::GetInstance();
  storedBefore_ = p ? p->ValuesByKey() : engine::Json::object();
}

const std::vector<std::string>& WalkLedger::Evidence() {
  Collect();
  return evidence_;
}

std::string WalkLedger::Check() {
  Collect();
  const Holdings now = Now();
  if (now == before_) return "";
  if (auto* p = foundation::PlayerData::GetInstance()) {
    const engine::Json stored = p->ValuesByKey();
    for (auto& [key, value] : stored.items())
      if (!storedBefore_.contains(key) || storedBefore_[key] != value) evidence_.push_back("stored " + key);
  }
  std::string problem;
  if (now.gold != before_.gold) {
    const int sign = now.gold > before_.gold ? +1 : -1;
    if (!Explains(evidence_, kGoldRules, std::size(kGoldRules), sign))
      problem += "coins " + std::to_string(before_.gold) + " -> " + std::to_string(now.gold);
  }
  static const char* kNames[] = {"hammer", "cross", "bomb", "colour"};
  for (size_t i = 0; i < 4; ++i) {
    if (now.boosters[i] == before_.boosters[i]) continue;
    const int sign = now.boosters[i] > before_.boosters[i] ? +1 : -1;
    // A booster used on the board is its own evidence: the walker tapped the cell it hit.
    bool ok = Explains(evidence_, kBoosterRules, std::size(kBoosterRules), sign);
    if (!ok && sign < 0)
      for (const std::string& e : evidence_) ok = ok || e.rfind("tapcell", 0) == 0;
    if (!ok)
      problem += std::string(problem.empty() ? "" : ", ") + kNames[i] + " " + std::to_string(before_.boosters[i]) +
                 " -> " + std::to_string(now.boosters[i]);
  }
  if (!problem.empty()) problem += " with " + Join(evidence_);
  return problem;
}

}  // namespace walk
