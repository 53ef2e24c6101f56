/*
 * Lets a script load a stage, drag a piece and read the board back as JSON. RegisterBoardDriver
 * wraps the "load" handler that is already there and adds "swap" and two dump sections. A swap is
 * played through engine::Input frame by frame, so it takes the path of pointer input rather than a
 * direct call on the board. Loading the play scene and swapping both wait, up to a limit, for the
 * game to reach the expected state before they answer.
 */
#include "board/BoardDriver.h"

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/driver/Driver.h"

namespace board {

using engine::Driver;
using engine::DriverError;
using engine::Json;

// Stage files are named by four digits at most.
constexpr int kHighestStageNumber = 9999;

Json DumpBoard() {
  auto* board = TileManager::GetInstance();
  if (!board) return nullptr;
  Json cells = Json::array();
  for (const auto& h : board->Tiles()) {
    GameTile* cell = h.Get();
    if (!cell) continue;
    Json stack = Json::array();
    for (blocks::GameBlock* b : cell->Blocks())
      stack.push_back({{"id", std::string(blocks::ToString(b->ID()))},
                       {"color", std::string(blocks::ToString(b->Color()))},
                       {"hp", b->HP()},
                       {"depth", static_cast<int>(b->Property().depth)}});
    cells.push_back({{"x", cell->Matrix().x},
                     {"y", cell->Matrix().y},
                     {"kind", std::string(ToString(cell->TileKind()))},
                     {"drop", std::string(ToString(cell->DropDirection()))},
                     {"blocks", std::move(stack)}});
  }
  return Json{{"width", board->Width()},
              {"height", board->Height()},
              {"window", {board->preViewMap_leftTopTile_matrix.x, board->preViewMap_leftTopTile_matrix.y}},
              {"cells", std::move(cells)}};
}

namespace {

engine::Vec2 ScreenOf(engine::Camera& cam, engine::Vec3 world) {
  engine::Vec3 s = cam.WorldToScreenPoint(world);
  return {s.x, s.y};
}

Json Swap(const Json& cmd) {
  auto* board = TileManager::GetInstance();
  if (!board) throw DriverError("no board in this scene");
  // The checks run before the pointer goes down, so a refused command leaves no press behind.
  const int x = Driver::RequireInt(cmd, "x", 0, board->Width() - 1);
  const int y = Driver::RequireInt(cmd, "y", 0, board->Height() - 1);
  const std::string dirName = Driver::RequireString(cmd, "dir");
  auto dir = EDirectionFromName(dirName);
  if (!dir || !IsMainDirection(*dir)) throw DriverError("'dir' is UP, LEFT, RIGHT or DOWN");
  GameTile* cell = board->GetTileOrNull({x, y});
  if (!cell) throw DriverError("no cell at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  blocks::GameBlock* block = cell->NormalBlock();
  if (!block) block = cell->GetTopBlockOrNull();
  if (!block) throw DriverError("no piece to drag at (" + std::to_string(x) + "," + std::to_string(y) + ")");
  engine::Camera* cam = engine::Camera::main();
  if (!cam) throw DriverError("no camera");

  // Past the drag threshold and a little beyond, as a finger sweeps toward the neighbour.
  const engine::Vec3 start = block->transform().position();
  CellOffset o = OffsetOf(*dir);
  const float reach = board->TileSize().x;
  // The offset's y is negated because rows count downward while world y grows upward: with a tile
  // size of 0.8, an offset dy of 1 ends 0.8 below the start.
  const engine::Vec3 end = start + engine::Vec3{o.dx * reach, -o.dy * reach, 0};
  engine::Input::PointerDown(ScreenOf(*cam, start));
  // A frame runs after each pointer event, so the game handles the press, the four moves at 0.25,
  // 0.5, 0.75 and 1 of the way, and the release one after another.
  Driver::RunFrames(1);
  constexpr int kSteps = 4;
  for (int i = 1; i <= kSteps; ++i) {
    engine::Input::PointerMove(ScreenOf(*cam, engine::Vec3::Lerp(start, end, static_cast<float>(i) / kSteps)));
    Driver::RunFrames(1);
  }
  engine::Input::PointerUp(ScreenOf(*cam, end));
  Driver::RunFrames(1);
  auto* bm = blocks::BlockManager::GetInstance();
  // Read before the wait, which ends once SwapCount is back at 0 and would hide that a swap took
  // place.
  const bool started = bm && (bm->SwapCount() > 0 || bm->GetFirstBlock());
  if (bm) Driver::RunUntil([bm] { return bm->SwapCount() == 0; }, 2.f);
  return Json{{"swapped", started}};
}

}  // namespace

}  // namespace board

void RegisterBoardDriver() {
  using engine::Driver;
  Driver& d = Driver::Get();
  // Fetched before the new handler is registered under the same name. This function must therefore
  // run after the handler it extends has been registered; with none there, "load" opens nothing by
  // itself and starts from an empty answer.
  Driver::Handler previous = d.GetHandler("load");
  d.Register("load", [previous](const engine::Json& cmd) {
    const bool play = cmd.value("scene", std::string()) == "GameScene";
    // Set before the previous handler runs, so the number is in place when the scene opens.
    // Without "stage" the current number stays.
    if (play && cmd.contains("stage")) board::StageManager::StageNumber = Driver::RequireInt(cmd, "stage", 1, board::kHighestStageNumber);
    engine::Json out = previous ? previous(cmd) : engine::Json::object();
    if (play) {
      Driver::RunUntil(
          [] {
            auto* b = board::TileManager::GetInstance();
            return b && b->IsBuilt();
          },
          2.f);
      out["stage"] = board::StageManager::StageNumber;
    }
    return out;
  });
  d.Register("swap", [](const engine::Json& cmd) { return board::Swap(cmd); });
  d.AddDumpSection("board", [] { return board::DumpBoard(); });
  d.AddDumpSection("blocks", [] {
    auto* bm = blocks::BlockManager::GetInstance();
    return engine::Json(bm ? static_cast<int>(bm->BlockCount()) : 0);
  });
}
