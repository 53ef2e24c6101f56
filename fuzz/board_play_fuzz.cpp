// Plays a stage made from the fuzzer's bytes: a record within what the stage-file check accepts
// (board shapes, cell kinds, refill table, missions and placed objects of any listed id), read
// back through that check, then a run of swaps anywhere on the shown window, each played to the
// end of its turn. The game must never crash, and every turn must come back to the player.
#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"
#include "blocks/BlockManager.h"
#include "blocks/EID.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/DropLogic.h"
#include "board/LogicManager.h"
#include "board/ObstacleLogic.h"
#include "board/StageManager.h"
#include "board/StageStatus.h"
#include "board/TileManager.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "foundation/DataContainer.h"
#include "foundation/ResourceLoader.h"
#include "foundation/StageMapData.h"
#include "fuzz/FuzzReader.h"
#include "presentation/GameUI.h"
#include "services/ServiceHub.h"

namespace {

constexpr double kTurnLimitSeconds = 120;  // a turn that has not come back by then never will
constexpr int kMaxSwaps = 12;

foundation::StageMapData RecordFrom(FuzzReader& in) {
  using foundation::StageMapData;
  StageMapData r;
  r.moveCount = in.Int(1, 40);
  static const int kShapes[] = {11, 11, 11, 21, 12, 31};
  r.mapSize = kShapes[in.Int(0, 5)];
  // Fewer than three colours are refused by the file check (they refill into matches without
  // end), so none are drawn: every byte goes to boards that play.
  const int colours = in.Int(3, 6);
  for (int c = 0; c < colours; ++c) r.basicBlocks.push_back(StageMapData::EncodeBasicBlock(0, c, in.Int(1, 100)));
  for (int m = 0; m < r.SubMapsAcross() * r.SubMapsDown(); ++m)
    r.multimapOrder.push_back(StageMapData::EncodeSubMap(m % r.SubMapsAcross(), m / r.SubMapsAcross()));
  for (int i = 0; i < r.TileCount(); ++i) {
    const int y = i / r.Width();
    // Pieces entering on each sub-map's top row, the rest mostly plain cells, now and then a
    // hole, an END or a ladder, each falling any way: falls that lead round into themselves are
    // refused by the file check, and cells the drop never reaches (under a hole, below an END, or
    // on a path with no END) keep their pieces.
    const bool top = y % StageMapData::kSubMapCells == 0;
    const int direction = in.Int(0, 7) == 0 ? in.Int(0, 3) : 3;
    static const int kKinds[] = {1, 3, 4, 0, 0, 0, 0, 0, 0, 0, 0, 0};  // VOID, END, LADDER, NORMAL
    r.tiles.push_back(StageMapData::EncodeTile(top ? 2 : kKinds[in.Int(0, 11)], top ? 3 : direction));
  }
  const int missions = in.Int(1, 3);
  for (int m = 0; m < missions; ++m) {
    int id = in.Int(0, 60);
    if (!blocks::IsEID(id)) id = 0;
    // Each byte is read in its own statement: the order of a call's arguments differs between
    // compilers, and the test build's replay must lay the board the fuzzer found.
    const int count = in.Int(1, 60);
    r.missions.push_back(StageMapData::EncodeMission(count, id, in.Int(0, 6)));
  }
  const int objects = in.Int(0, 24);
  for (int o = 0; o < objects && in.n; ++o) {
    int id = in.Int(1, 60);
    if (!blocks::IsEID(id)) continue;
    const int x = in.Int(0, r.Width() - 1);
    r.object_XY.push_back(StageMapData::EncodeCell(x, in.Int(0, r.Height() - 1)));
    r.object_EtcID.push_back(StageMapData::EncodeEtcID(id, in.Int(0, 3) == 0 ? in.Int(0, 999) : 0));
    const int colour = in.Int(0, 6);
    r.object_ColorHp.push_back(StageMapData::EncodeColorHp(colour, in.Int(0, 5)));
  }
  return r;
}

struct Play {
  bool ended = false;
  void Listen() {
    auto* stage = board::StageManager::GetInstance();
    if (presentation::GameUI* ui = stage ? stage->GetUI() : nullptr)
      ui->popupRequested = [this](const presentation::PopupRequest& r) {
        if (r.name == "ShowVictoryPopup" || r.name == "ShowFailPopup" || r.name == "ShowMissionFail") ended = true;
      };
  }
};

bool InState(const char* want) {
  auto* logic = board::LogicManager::GetInstance();
  const char* name = logic ? logic->GetStateName() : nullptr;
  return name && std::string(name) == want;
}

// What holds a turn that does not come back, for GQ_FUZZ_PRINT: the state and every piece that
// is on its way, over a few frames.
void PrintStuckTurn() {
  for (int f = 0; f < 4; ++f) {
    engine::Runtime::Get().Step();
    auto* logic = board::LogicManager::GetInstance();
    std::fprintf(stderr, "stuck in %s\n", logic && logic->GetStateName() ? logic->GetStateName() : "no state");
    if (auto* bm = blocks::BlockManager::GetInstance())
      bm->ForEachBlock([](blocks::GameBlock* b) {
        const board::GameTile* c = b->GetTile();
        if (!b->IsDropMoving() && !b->IsDropped) return;
        std::fprintf(stderr, "  block %d at (%d,%d) kind %d falls %d%s%s\n", static_cast<int>(b->ID()),
                     c ? c->Matrix().x : -1, c ? c->Matrix().y : -1, c ? static_cast<int>(c->TileKind()) : -1,
                     c ? static_cast<int>(c->DropDirection()) : -1, b->IsDropMoving() ? " moving" : "",
                     c && c->IsSideDrop ? " sliding" : "");
      });
  }
}

// Steps until the player has the board again (or the play ended); false past the limit.
bool RunTurn(const Play& play, bool print) {
  auto& rt = engine::Runtime::Get();
  const double start = engine::Time::timeAsDouble();
  while (!play.ended) {
    rt.Step();
    auto* bm = blocks::BlockManager::GetInstance();
    if (InState("WAITUSERINPUT") && bm && bm->SwapCount() == 0 && bm->IsSwapAble) return true;
    if (engine::Time::timeAsDouble() - start > kTurnLimitSeconds) {
      if (print) PrintStuckTurn();
      return false;
    }
  }
  return true;
}

// Every input plays in a game started afresh, as from the command line: the objects, pools,
// profile and clock of the last one gone, its random streams dealt again, and the values a play
// leaves behind for the next one (the refill timer, the lava and bandage totals, the stage-clear
// flag) back where a new game has them. A finding then plays the same alone as in a long run.
bool FreshGame() {
  engine::Runtime::Reset();
  engine::KeyValueStore::ResetDefault();
  engine::KeyValueStore::SetDefaultPath(":memory:");
  board::LogicStates::DropLogic::createTime = 0;
  board::ObstacleLogic::LavaCount = 0;
  board::ObstacleLogic::BandageCount = 0;
  board::StageStatus::isStageClear = false;
  board::StageManager::StageNumber = 0;
  board::StageManager::ResetSharedState();
  AppOptions o;
  o.headless = true;
  o.seed = 7;
  return SetUpGame(o);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoLevel(engine::LogLevel::Error);
    // A stand-in key of the right form, so that the ad network starts as in a configured game
    // instead of printing its missing-key error for every input; one given from outside wins.
    ::setenv(services::ServiceHub::kAdKeyEnv, (std::string(80, 'f') + "_Fuzz0").c_str(), 0);
    return true;
  }();
  (void)quiet;
  // The swaps come first, so that a record of any length leaves them their bytes.
  const size_t swapBytes = std::min<size_t>(size, kMaxSwaps * 12);
  FuzzReader moves{data, swapBytes};
  FuzzReader in{data + swapBytes, size - swapBytes};
  foundation::StageMapData record = RecordFrom(in);
  // Only what the stage-file check lets through reaches the board, as from a file.
  foundation::StageMapData accepted;
  if (!foundation::DataContainer::ReadStageText(foundation::ResourceLoader<foundation::StageMapData>::ToJson(record),
                                                "fuzz", accepted)) {
    engine::Log::TakeRecent();
    return 0;
  }
  // GQ_FUZZ_PRINT=1 writes the board and the swaps of each input to standard error, so that a
  // finding can become a test board.
  static const bool print = std::getenv("GQ_FUZZ_PRINT") != nullptr;
  if (print)
    std::fprintf(stderr, "board %s\n", foundation::ResourceLoader<foundation::StageMapData>::ToJson(accepted).c_str());
  if (!FreshGame()) return 0;
  auto* data_ = foundation::DataContainer::GetInstance();
  if (!data_) return 0;
  data_->LoadTestMapData(accepted);
  board::StageManager::StageNumber = -1;  // the test map's number
  engine::SceneManager::LoadScene("GameScene");
  engine::Runtime::Get().Step();
  Play play;
  play.Listen();
  if (!RunTurn(play, print)) __builtin_trap();  // the opening never handed the board over
  for (int s = 0; s < kMaxSwaps && moves.n && !play.ended; ++s) {
    auto* tiles = board::TileManager::GetInstance();
    if (!tiles) break;
    const board::CellPos lt = tiles->preViewMap_leftTopTile_matrix;
    board::GameTile* cell = tiles->GetTileOrNull({lt.x + moves.Int(0, 8), lt.y + moves.Int(0, 8)});
    static const board::EDirection kDirs[] = {board::EDirection::UP, board::EDirection::LEFT, board::EDirection::RIGHT,
                                              board::EDirection::DOWN};
    const board::EDirection dir = kDirs[moves.Int(0, 3)];
    if (print)
      std::fprintf(stderr, "swap %d %d %s%s\n", cell ? cell->Matrix().x - lt.x : -1, cell ? cell->Matrix().y - lt.y : -1,
                   std::string(board::ToString(dir)).c_str(), cell ? "" : " (no cell)");
    if (cell) cell->Swap(dir);
    if (!RunTurn(play, print)) __builtin_trap();  // a turn that never came back
  }
  if (auto* stage = board::StageManager::GetInstance())
    if (presentation::GameUI* ui = stage->GetUI()) ui->popupRequested = nullptr;
  engine::Log::TakeRecent();
  return 0;
}
