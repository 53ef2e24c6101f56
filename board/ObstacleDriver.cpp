/*
 * Lets a script use boosters and tap cells, and adds obstacle figures to the driver's state dump.
 * RegisterObstacleDriver ties each handler to the name a script calls it by. The command handlers
 * check their arguments and the scene first and throw DriverError before any input is sent; they
 * then run frames, so that the values they return show the stage after the input. The dump gathers
 * its figures from the board, the block manager and a few static counters.
 */
#include "board/ObstacleDriver.h"

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/Gear.h"
#include "blocks/SideBigObject.h"
#include "blocks/SideColorBigObject.h"
#include "blocks/SideDirectionBigObject.h"
#include "blocks/Tablet.h"
#include "board/GameTile.h"
#include "board/ObstacleLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/driver/Driver.h"
#include "presentation/AnimationManager.h"

using engine::DriverError;
using engine::Json;

namespace {

// Names must match exactly, so "hammer" gives 0, the value for an unknown name. The numbers 1 to 4
// also index the button names in Booster, so the two lists must change together.
int BoosterNumber(const std::string& name) {
  if (name == "HAMMER") return 1;
  if (name == "CROSS") return 2;
  if (name == "BOMB") return 3;
  if (name == "COLOR") return 4;
  return 0;
}

// Returns the selection read back from the stage, not the one asked for, so a script can notice a
// press that did not take.
Json Booster(const Json& cmd) {
  const std::string name = engine::Driver::RequireString(cmd, "item");
  const int item = BoosterNumber(name);
  if (!item) throw DriverError("'item' is HAMMER, CROSS, BOMB or COLOR");
  auto* board = board::TileManager::GetInstance();
  auto* stage = board::StageManager::GetInstance();
  if (!board || !stage) throw DriverError("no stage in this scene");
  // The player's way first: the in-stage button of that booster, when the interface shows one.
  static const char* kButtons[5] = {"", "BoosterHammer", "BoosterCross", "BoosterBomb", "BoosterColor"};
  bool tapped = false;
  // A button that exists but is not active in the scene counts as not shown, and the press then
  // goes to ClickItemButton instead.
  if (engine::GameObject* button = engine::GameObject::Find(kButtons[item]); button && button->activeInHierarchy()) {
    engine::Driver::Tap(kButtons[item]);
    tapped = true;
  }
  // Without a shown button the stage's own handler takes the press, once.
  if (!tapped) stage->ClickItemButton(item);
  engine::Driver::RunFrames(1);
  return {{"selected", static_cast<int>(stage->SelectItem)}, {"button", tapped}};
}

Json TapCell(const Json& cmd) {
  auto* board = board::TileManager::GetInstance();
  if (!board) throw DriverError("no board in this scene");
  const int x = engine::Driver::RequireInt(cmd, "x", 0, board->Width() - 1);
  const int y = engine::Driver::RequireInt(cmd, "y", 0, board->Height() - 1);
  // A position inside the board's width and height can still have no cell.
  board::GameTile* cell = board->GetTileOrNull({x, y});
  if (!cell) throw DriverError("no cell at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw DriverError("no camera");
  // Worked out once, so press and release land on the same screen point even if the frame between
  // them moves the camera.
  const engine::Vec3 s = cam->WorldToScreenPoint(cell->GetPosition());
  engine::Input::PointerDown({s.x, s.y});
  // The press gets a frame of its own before the release, and the release gets one before
  // boostersUsed is read.
  engine::Driver::RunFrames(1);
  engine::Input::PointerUp({s.x, s.y});
  engine::Driver::RunFrames(1);
  return {{"x", x}, {"y", y}, {"boostersUsed", board->boostersUsed}};
}

// Parts still standing of a 2 by 2 object; -1 for an object that does not count parts.
int PartsLeft(blocks::BigObject* big) {
  // The count is read through the concrete class, so another kind of object with parts needs its
  // own line here or it reports -1.
  if (auto* o = dynamic_cast<blocks::SideBigObject*>(big)) return o->ActiveParts();
  if (auto* o = dynamic_cast<blocks::SideColorBigObject*>(big)) return o->ActiveParts();
  if (auto* o = dynamic_cast<blocks::SideDirectionBigObject*>(big)) return o->ActiveParts();
  return -1;
}

// Gears whose handle no longer resolves are left out, while the dump's "gears" is the size of the
// whole list: three handles with one dead give 3 there and two entries here.
Json GearsClockwise(board::TileManager& board) {
  Json out = Json::array();
  for (const auto& h : board.gears)
    if (blocks::Gear* g = h.Get()) out.push_back(g->clockwise);
  return out;
}

// Without a board or block manager the section is null, where the commands above throw.
Json DumpObstacles() {
  auto* bm = blocks::BlockManager::GetInstance();
  auto* board = board::TileManager::GetInstance();
  if (!bm || !board) return nullptr;
  Json bigs = Json::array();
  for (auto& [h, parts] : board->bigObjectDictionary)
    if (blocks::BigObject* big = h.Get())
      bigs.push_back({{"x", big->leftTop.x}, {"y", big->leftTop.y}, {"parts", PartsLeft(big)}});
  int tabletsLeft = 0;
  for (const auto& t : board->tablets)
    if (blocks::Tablet* tablet = t.Get(); tablet && !tablet->cleared) ++tabletsLeft;
  // "lineSpecials" adds both directions, so 2 horizontal and 1 vertical give 3.
  return {{"bigObjects", std::move(bigs)},
          {"tabletsLeft", tabletsLeft},
          {"tour", board->tourShown},
          {"lineSpecials", bm->GetBlocksToUseID(blocks::EID::HORIZONTAL).size() +
                               bm->GetBlocksToUseID(blocks::EID::VERTICAL).size()},
          {"obstaclePhaseRunning", !bm->IsEndObstacleActive},
          {"lavaCount", board::ObstacleLogic::LavaCount},
          {"bandageCount", board::ObstacleLogic::BandageCount},
          {"rainbowBoxes", bm->rainbowBoxList.size()},
          {"conveyors", board->railUnionList.size()},
          {"gears", board->gears.size()},
          {"gearsClockwise", GearsClockwise(*board)},
          {"shuffleOn", board->ShuffleOn()},
          {"chains", board->connectionUnionList.size()},
          {"mapNumber", board->preMapNumber},
          {"multiCameraWorkEnd", board->IsMultiCameraWorkEnd()},
          {"boostersUsed", board->boostersUsed},
          {"animCount", presentation::AnimationManager::AnimCount},
          {"factionCount", presentation::AnimationManager::FactionCount}};
}

}  // namespace

void RegisterObstacleDriver() {
  auto& d = engine::Driver::Get();
  d.Register("booster", Booster);
  d.Register("tapcell", TapCell);
  d.AddDumpSection("obstacles", DumpObstacles);
}
