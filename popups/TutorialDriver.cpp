/*
 * Gives the scripted driver a dump section and a command for the tutorials. The dump looks the
 * controller up through the current stage each time it is taken, so no pointer is held from one
 * scene to the next. The command goes through the popup host instead and runs a frame before it
 * answers.
 */
#include "popups/TutorialDriver.h"

#include <string>

#include "board/StageManager.h"
#include "engine/core/Json.h"
#include "engine/driver/Driver.h"
#include "popups/TutorialController.h"
#include "popups/TutorialSceneSetup.h"
#include "popups/TutorialTemplates.h"
#include "scenes/PopupManager.h"

namespace popups {

namespace {

using engine::Json;

const char* ConditionName(board::ETutorialCondition c) {
  switch (c) {
    case board::ETutorialCondition::SWAP: return "SWAP";
    case board::ETutorialCondition::TOUCH: return "TOUCH";
    default: return "NONE";
  }
}

TutorialController* Controller() {
  auto* stage = board::StageManager::GetInstance();
  // The stage holds the tutorial by its interface; the result is null without a stage, without a
  // tutorial, or when the tutorial is of another class.
  return stage ? dynamic_cast<TutorialController*>(stage->tutorialController) : nullptr;
}

Json Practice() {
  TutorialController* t = Controller();
  // With no controller the section is null, which a script can tell from an object whose "active"
  // is false.
  if (!t) return nullptr;
  Json highlights = Json::array();
  for (board::CellPos p : t->LitCells()) highlights.push_back({{"x", p.x}, {"y", p.y}});
  const bool active = t->IsActive();
  std::string explanation;
  // The text is reported only while it is on screen. The bound keeps a chapter number past the
  // last one from reading outside the list, and a negative number turns into a huge size_t and
  // fails the same test.
  if (active && static_cast<size_t>(t->cNumber) < t->chapters.size() && t->TextShown())
    explanation = t->chapters[static_cast<size_t>(t->cNumber)].explanation;
  return Json{{"active", active},
              {"chapter", t->cNumber},
              {"chapters", static_cast<int>(t->chapters.size())},
              {"condition", ConditionName(t->Condition())},
              {"swap",
               {{"x", t->SwapPosition().x},
                {"y", t->SwapPosition().y},
                {"dir", std::string(board::ToString(t->SwapDirection()))}}},
              {"highlights", highlights},
              {"dim", t->DimShown()},
              {"hand", t->HandShown()},
              {"character", t->CharacterShown()},
              {"text", explanation},
              {"file", t->source}};
}

// Opens mini tutorial n as a control bound to the host's OnClickMiniTutorial does: a number past
// the host's list opens nothing.
Json MiniTutorial(const Json& cmd) {
  constexpr int kHighest = 999;
  const int num = engine::Driver::RequireInt(cmd, "num", 0, kHighest);
  scenes::PopupManager* host = scenes::PopupManager::instance();
  if (!host) throw engine::DriverError("no popup host in this scene");
  // Success is read from the host's child count around the call: 3 before and 4 after gives
  // "opened" true, an unchanged 3 gives false.
  const size_t before = host->gameObject().children().size();
  host->OnClickMiniTutorial(num);
  engine::Driver::RunFrames(1);
  return Json{{"opened", host->gameObject().children().size() > before}};
}

}  // namespace

void RegisterTutorialDriver() {
  TutorialSceneSetup::Register();
  TutorialTemplates::Register();
  engine::Driver& d = engine::Driver::Get();
  d.AddDumpSection("practice", [] { return Practice(); });
  d.Register("minitutorial", MiniTutorial);
}

}  // namespace popups
