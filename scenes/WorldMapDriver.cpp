/*
 * Gives the scripted driver a JSON snapshot of the open map and wraps the "tap" verb for stage
 * buttons. A tap on a stage name first looks for a button of that name that is topmost at its own
 * screen point and presses it there. If there is none and the stage belongs to the map, the tap
 * ends in a DriverError giving the reason. Other names, and stage buttons found only outside the
 * map, go on to the handler that was registered before.
 */
#include "scenes/WorldMapDriver.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"
#include "engine/driver/Driver.h"
#include "foundation/PlayerData.h"
#include "scenes/DynamicWorldMap.h"
#include "scenes/StageButton.h"
#include "scenes/TappableList.h"
#include "scenes/WorldMapNavigator.h"
#include "scenes/WorldMapNavigatorManager.h"
#include "scenes/WorldMapPlayer.h"

namespace scenes {

namespace {

// Without player data this is 0, which makes stage 1 the current stage and locks the later ones.
int PresentLevel() {
  auto* player = foundation::PlayerData::GetInstance();
  return player ? player->PresentLevel() : 0;
}

// P is the last cleared stage: with P = 12, stage 12 is "cleared", 13 is "current" and 14 is
// "locked".
const char* StateOf(int stage, int P) { return stage <= P ? "cleared" : stage == P + 1 ? "current" : "locked"; }

// A stage named "Stage_<digits>", else 0.
int StageOfName(const std::string& name) {
  // At most six digits are accepted, so std::stoi below cannot overflow an int. "Stage_" alone, a
  // sign or a trailing letter gives 0, and so does "Stage_0"; the tap verb takes 0 as "not a stage
  // name".
  const std::string prefix = "Stage_";
  if (name.rfind(prefix, 0) != 0 || name.size() == prefix.size() || name.size() > prefix.size() + 6) return 0;
  for (size_t i = prefix.size(); i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return 0;
  return std::stoi(name.substr(prefix.size()));
}

// Refuses a tap on a map button that the player could not tap now, saying where it is.
void CheckReachable(DynamicWorldMap& map, int stage) {
  // Returns quietly only when the stage's button is loaded and its height lies within the view;
  // otherwise it throws. A quiet return therefore tells the caller that something other than
  // scrolling stops the tap.
  for (StageButton* b : map.LoadedButtons()) {
    if (b->_getStageNum() != stage) continue;
    engine::Vec2 at = map.MapPosition(*b);
    float bottom = map.ViewBottom(), top = bottom + map.ViewHeight();
    // Map units grow upward: with the view's bottom at 2400 and the button at 2300, the message
    // says 100 units below.
    if (at.y < bottom) throw engine::DriverError("stage " + std::to_string(stage) + " is " + std::to_string(int(bottom - at.y)) +
                                                 " units below the view; drag the map down first (\"dy\" > 0)");
    if (at.y > top) throw engine::DriverError("stage " + std::to_string(stage) + " is " + std::to_string(int(at.y - top)) +
                                              " units above the view; drag the map up first (\"dy\" < 0)");
    return;
  }
  // Pages count from 0 across the themes, ten to a theme: overall page 23 is page 3 of theme 2.
  // Subtracting 1 first keeps the last stage of a page on that page.
  const int page = (stage - 1) / DynamicWorldMap::kStagesPerPage;
  throw engine::DriverError("stage " + std::to_string(stage) + " is on page " + std::to_string(page % 10) + " of theme " +
                            std::to_string(page / 10) + ", which is not loaded (the view shows page " +
                            std::to_string(map.iNumber) + " of theme " + std::to_string(map.iTheme) +
                            "); drag the map or open the navigator");
}

}  // namespace

// Yields JSON null without an open map; with one, every key is present, and a missing marker is
// null and a missing navigator an empty theme list.
engine::Json DumpWorldMap() {
  DynamicWorldMap* map = DynamicWorldMap::Find();
  if (!map) return nullptr;
  const int P = PresentLevel();
  engine::Json buttons = engine::Json::array();
  for (StageButton* b : map->LoadedButtons()) {
    engine::Vec2 at = map->MapPosition(*b);
    std::string stars = b->Stars();
    // The count is read from the last character of the string, so a value ending in "2" gives 2;
    // an empty one counts as no stars.
    int shown = stars.empty() ? 0 : stars.back() - '0';
    buttons.push_back({{"stage", b->_getStageNum()},
                       {"state", StateOf(b->_getStageNum(), P)},
                       {"stars", shown},
                       {"x", std::round(at.x)},
                       {"y", std::round(at.y)},
                       {"pressable", b->Pressable()}});
  }
  engine::Json marker = nullptr;
  if (WorldMapPlayer* m = map->Player.Get()) marker = {{"stage", m->stage}, {"moving", m->moving()}};
  engine::Json themes = engine::Json::array();
  WorldMapNavigatorManager* nav = map->worldMapNavigatorManager.Get();
  // The list has only the entries that exist, so it stays empty until the navigator has built
  // them, and their star sums date from the last build.
  if (nav)
    for (WorldMapNavigator* e : nav->Entries()) themes.push_back({{"locked", e->Locked()}, {"stars", e->StarSum()}});
  return {{"theme", map->iTheme},
          {"page", map->iNumber},
          {"scroll", std::round(map->ViewBottom())},
          {"view", std::round(map->ViewHeight())},
          {"buttons", std::move(buttons)},
          {"marker", std::move(marker)},
          {"themes", std::move(themes)},
          {"navigatorOpen", nav && nav->IsOpen()}};
}

void RegisterWorldMapDriver() {
  engine::Driver& d = engine::Driver::Get();
  d.AddDumpSection("worldmap", [] { return DumpWorldMap(); });
  // Fetched before the registration below takes over the same verb name, so the lambda holds the
  // previous handler and not itself.
  engine::Driver::Handler earlierTap = d.GetHandler("tap");
  d.Register("tap", [earlierTap](const engine::Json& cmd) -> engine::Json {
    std::string name = engine::Driver::RequireString(cmd, "name");
    if (int stage = StageOfName(name); stage > 0) {
      // The map and an open stage list can both hold a button of that name: the one the player
      // sees is tapped, where the player would tap it.
      std::vector<engine::GameObject*> named;
      // Matches are gathered first and tapped after the walk, so the frames a tap runs do not
      // happen in the middle of the iteration.
      engine::Runtime::Get().ForEachObject([&](engine::GameObject& g) {
        if (g.name() == name) named.push_back(&g);
      });
      for (engine::GameObject* g : named) {
        engine::Vec2 p;
        // A candidate is skipped when it has no screen point, when that point is off the screen,
        // or when the topmost hit there is neither the object nor one of its descendants.
        // Descendants count because a button's picture or label may be what the raycast meets.
        if (!engine::Input::ScreenPointOf(*g, p)) continue;
        if (p.x < 0 || p.y < 0 || p.x > engine::Device::ScreenWidth() || p.y > engine::Device::ScreenHeight()) continue;
        engine::GameObject* top = engine::ui::EventSystem::RaycastTop(p);
        if (!top || (top != g && !top->transform().IsChildOf(&g->transform()))) continue;
        // Press and release each get a frame of their own, so the running scene meets them as two
        // separate steps. The empty object is the reply of a tap that was delivered.
        engine::Input::PointerDown(p);
        engine::Driver::RunFrames(1);
        engine::Input::PointerUp(p);
        engine::Driver::RunFrames(1);
        return engine::Json::object();
      }
      if (DynamicWorldMap* map = DynamicWorldMap::Find()) {
        // With no object of that name the stage is taken to be on a page that is not loaded, and
        // CheckReachable reports it. If objects exist but none is a loaded map button, the name
        // belongs to another list and the earlier handler gets the command.
        bool onMap = named.empty();
        for (StageButton* b : map->LoadedButtons())
          for (engine::GameObject* g : named) onMap = onMap || &b->gameObject() == g;
        if (onMap) {
          // Scrolling is checked first, because its message tells the script how to drag. Getting
          // past this call means the button is within the view's height, so the error below blames
          // a covering panel and names it when TappableList knows it.
          CheckReachable(*map, stage);
          TappableList::Entry entry;
          const std::string cover = TappableList::Find(name, entry) && !entry.coveredBy.empty()
                                        ? " (covered by '" + entry.coveredBy + "')"
                                        : std::string();
          throw engine::DriverError("stage " + std::to_string(stage) + "'s button is covered by another panel" + cover +
                                    "; tappable: " + TappableList::Names().dump());
        }
      }
    }
    if (!earlierTap) throw engine::DriverError("no tap verb");
    return earlierTap(cmd);
  });
}

}  // namespace scenes
