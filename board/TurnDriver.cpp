// The turn's part of the scripted driver: advancing the game until the turn reaches a state, and
// the dump of the turn state, the stage rules' counts, the wait counters, the popups asked of the
// in-stage display and the analytics events sent.
#include <string>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "engine/driver/Driver.h"
#include "presentation/AnimationManager.h"
#include "presentation/GameUI.h"
#include "services/FirebaseManager.h"

namespace board {
namespace {

std::string CurrentStateName() {
  auto* logic = LogicManager::GetInstance();
  const char* name = logic ? logic->GetStateName() : nullptr;
  return name ? name : "";
}

// Reports a missing state as null, where CurrentStateName gives an empty string that can be
// compared and put into a message.
engine::Json StateOrNull() {
  auto* logic = LogicManager::GetInstance();
  const char* name = logic ? logic->GetStateName() : nullptr;
  return name ? engine::Json(name) : engine::Json(nullptr);
}

// Runs the game until the state name equals the wanted one exactly, and throws a DriverError when
// the time runs out first. The name is read afresh at each test, so a change of state or of the
// manager is noticed.
engine::Json Until(const engine::Json& cmd) {
  const std::string want = engine::Driver::RequireString(cmd, "state");
  const auto timeout = static_cast<float>(engine::Driver::NumberArg(cmd, "timeout", 10, 0, engine::Driver::kMaxSeconds));
  if (!engine::Driver::RunUntil([&] { return CurrentStateName() == want; }, timeout))
    throw engine::DriverError("the turn did not reach " + want + " within " + std::to_string(timeout) +
                              " s; it is in " + (CurrentStateName().empty() ? "no state" : CurrentStateName()));
  return {{"state", want}};
}

}  // namespace
}  // namespace board

// The lambdas look up the managers when a dump is taken, not here, so registering needs no stage
// to exist yet.
void RegisterTurnDriver() {
  using board::StageManager;
  using engine::Driver;
  using engine::Json;
  Driver& d = Driver::Get();
  d.Register("until", [](const Json& cmd) { return board::Until(cmd); });
  d.AddDumpSection("state", [] { return board::StateOrNull(); });
  // Null stands for no stage, which keeps it apart from a true 0; score and stars follow the same
  // rule.
  d.AddDumpSection("moves", [] {
    auto* s = StageManager::GetInstance();
    return s ? Json(s->PreMoveCount) : Json(nullptr);
  });
  d.AddDumpSection("score", [] {
    auto* s = StageManager::GetInstance();
    return s ? Json(s->PreScore) : Json(nullptr);
  });
  d.AddDumpSection("stars", [] {
    auto* s = StageManager::GetInstance();
    return s ? Json(s->scoreLevel) : Json(nullptr);
  });
  // Without a stage this is an empty array rather than null, so a reader can loop over it either
  // way.
  d.AddDumpSection("missions", [] {
    Json out = Json::array();
    if (auto* s = StageManager::GetInstance())
      for (const auto& m : s->GetMissions())
        out.push_back({{"id", std::string(blocks::ToString(m->ID))},
                       {"color", std::string(blocks::ToString(m->color))},
                       {"count", m->count}});
    return out;
  });
  // These are static counts, readable without a stage. They help explain a turn that does not move
  // on: WaitUserInputLogic stands still while AnimCount or RainbowCount is above 0, and holds back
  // a win or fail until CollectAnimCount is 0.
  d.AddDumpSection("counters", [] {
    return Json{{"AnimCount", presentation::AnimationManager::AnimCount},
                {"RainbowCount", presentation::AnimationManager::RainbowCount},
                {"FactionCount", presentation::AnimationManager::FactionCount},
                {"CollectAnimCount", StageManager::CollectAnimCount}};
  });
  // The display is reached through the stage; if either is absent the list is empty.
  d.AddDumpSection("requests", [] {
    Json out = Json::array();
    auto* s = StageManager::GetInstance();
    if (auto* ui = s ? s->GetUI() : nullptr)
      for (const auto& text : ui->RequestTexts()) out.push_back(text);
    return out;
  });
  d.AddDumpSection("events", [] {
    Json out = Json::array();
    for (const auto& e : services::FirebaseManager::GetInstance()->TakeEvents()) out.push_back(e);
    return out;
  });
}
