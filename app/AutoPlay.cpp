#include "app/AutoPlay.h"

#include <chrono>
#include <cstring>
#include <ostream>
#include <string>

#include "blocks/BlockManager.h"
#include "board/GameScene.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/PlayManager.h"
#include "board/PopLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "board/WaitUserInputLogic.h"
#include "editor/EditorAutoModeControll.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"
#include "presentation/GameUI.h"
#include "presentation/Sight.h"

namespace {

constexpr double kStallSeconds = 60.0;
constexpr double kPlayLimitSeconds = 900.0;  // a turn cycling this long is stuck too
constexpr double kCeremonyDelay = 1.0;  // the congratulation popup's opening before its ceremony
constexpr double kRetryAfter = 1.0;     // a still, idle board this long after a swap turned back

using PlayResult = AutoPlayResult;

// What the stage popups do in a real play, in the least form a headless play needs: the
// ceremony after the win, the continue offer declined, and the results that end the play.
struct PopupStandIn {
  PlayResult* result = nullptr;
  double ceremonyAt = -1;

  void Listen(presentation::GameUI& ui) {
    ui.popupRequested = [this](const presentation::PopupRequest& r) { Answer(r); };
  }
  void Answer(const presentation::PopupRequest& r) {
    auto* stage = board::StageManager::GetInstance();
    if (r.name == "ShowVictoryPopup") {
      ceremonyAt = engine::Time::timeAsDouble() + kCeremonyDelay;
    } else if (r.name == "ShowClearPopup") {
      result->cleared = true;
      result->ended = true;
    } else if (r.name == "ShowFailPopup") {
      if (stage) stage->MissionFail();
    } else if (r.name == "ShowMissionFail") {
      result->ended = true;
    }
  }
  void Tick() {
    if (ceremonyAt < 0 || engine::Time::timeAsDouble() < ceremonyAt) return;
    ceremonyAt = -1;
    if (auto* stage = board::StageManager::GetInstance()) stage->SetSkipText(true);
    board::LogicManager::Request(new board::LogicStates::WaitUserInputLogic());
    if (auto* bm = blocks::BlockManager::GetInstance()) bm->ShowClearBomb();
  }
};

// The counters and flags the idle and pop states wait on, for the stall report.
std::string WhatHoldsTheBoard() {
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = board::TileManager::GetInstance();
  auto* stage = board::StageManager::GetInstance();
  engine::Json j{{"anim", presentation::AnimationManager::AnimCount},
                 {"rainbow", presentation::AnimationManager::RainbowCount},
                 {"collect", board::StageManager::CollectAnimCount},
                 {"animOn", board::StageManager::isAnimOn},
                 {"camera", presentation::CameraWork::IsMoving}};
  if (bm) {
    j["swapAble"] = bm->IsSwapAble;
    j["swapCount"] = bm->SwapCount();
    j["swapPair"] = bm->GetFirstBlock() != nullptr && bm->GetSecondBlock() != nullptr;
    j["movingEnd"] = bm->IsMovingEnd();
    j["dropMoving"] = bm->IsDropMoving();
    j["obstacleEnd"] = bm->IsEndObstacleActive;
    j["hint"] = bm->HintCheck().has_value();
  }
  if (tiles) {
    j["bombing"] = tiles->IsBombing();
    j["shuffle"] = tiles->ShuffleOn();
    j["railEnd"] = tiles->IsRailEnd;
  }
  if (stage) j["moves"] = stage->PreMoveCount;
  return j.dump();
}

// The hint player's second try: the idle state plays the hint once as it enters, and a swap the
// board turns back (no match after all) leaves the board idle with nothing to try. Then the hint
// is tried again, and after it every other swap of the shown window in turn, until one is taken.
class SwapTrier {
 public:
  // True when it made a swap this frame.
  bool Tick(double now, bool turnChanged) {
    if (turnChanged) {
      tried_ = 0;
      lastTry_ = now;
      return false;
    }
    if (!Idle() || now - lastTry_ < kRetryAfter) {
      if (!Idle()) lastTry_ = now;
      return false;
    }
    lastTry_ = now;
    return TryNext();
  }
  bool Exhausted() const { return exhausted_; }

 private:
  static bool Idle() {
    auto* logic = board::LogicManager::GetInstance();
    auto* bm = blocks::BlockManager::GetInstance();
    auto* tiles = board::TileManager::GetInstance();
    auto* stage = board::StageManager::GetInstance();
    const char* state = logic ? logic->GetStateName() : nullptr;
    return state && std::strcmp(state, "WAITUSERINPUT") == 0 && bm && tiles && stage && bm->IsSwapAble &&
           bm->SwapCount() == 0 && bm->IsMovingEnd() && !bm->IsDropMoving() && !tiles->ShuffleOn() &&
           !tiles->IsBombing() && !presentation::CameraWork::IsMoving && presentation::AnimationManager::AnimCount == 0 &&
           stage->PreMoveCount > 0 && !stage->GameClear;
  }
  // Try 0 is the hint; try k the k-th swap of the window (each cell with its right and lower
  // neighbour).
  bool TryNext() {
    auto* bm = blocks::BlockManager::GetInstance();
    auto* tiles = board::TileManager::GetInstance();
    const int k = tried_++;
    if (k == 0) {
      if (auto hint = bm->HintCheck())
        if (blocks::GameBlock* b = hint->moveBlock.Get(); b && b->GetTile()) {
          b->GetTile()->Swap(hint->moveBlockDirection);
          return bm->SwapCount() > 0;
        }
      return false;
    }
    const int n = k - 1;
    if (n >= board::TileManager::kWindow * board::TileManager::kWindow * 2) {
      exhausted_ = true;
      return false;
    }
    const board::CellPos lt = tiles->preViewMap_leftTopTile_matrix;
    const int cell = n / 2;
    board::GameTile* tile = tiles->GetTileOrNull({lt.x + cell % board::TileManager::kWindow, lt.y + cell / board::TileManager::kWindow});
    if (!tile) return false;
    tile->Swap(n % 2 == 0 ? board::EDirection::RIGHT : board::EDirection::DOWN);
    return bm->SwapCount() > 0;
  }

  int tried_ = 0;
  double lastTry_ = 0;
  bool exhausted_ = false;
};

}  // namespace

AutoPlayResult PlayStageOnce(int stage, uint64_t seed) {
  PlayResult result;
  // Nobody watches an auto-played play: it makes none of the effects that only show.
  const presentation::Sight::Unseen unseen;
  if (!engine::SceneManager::IsRegistered("GameScene")) RegisterGameScene();
  engine::Random::Seed(seed);
  board::StageManager::StageNumber = stage;
  auto& rt = engine::Runtime::Get();
  engine::SceneManager::LoadScene("GameScene");
  rt.Step();  // the load takes effect at the end of this frame
  for (int i = 0; i < 10 && !(board::PlayManager::GetInstance() && board::PlayManager::GetInstance()->IsSetUp()); ++i)
    rt.Step();
  auto* stageManager = board::StageManager::GetInstance();
  auto* logic = board::LogicManager::GetInstance();
  presentation::GameUI* ui = stageManager ? stageManager->GetUI() : nullptr;
  if (!stageManager || !logic || !ui) {
    engine::Log::Error("AutoPlay: the play scene of stage ", stage, " has no stage rules, turn machine or display");
    result.ended = true;
    return result;
  }
  PopupStandIn popups;
  popups.result = &result;
  popups.Listen(*ui);
  const int moveLimit = stageManager->stageInfo.moveCount;

  const double start = engine::Time::timeAsDouble();
  double lastChange = start;
  unsigned long long changes = logic->Machine().ChangeCount();
  SwapTrier trier;
  while (!result.ended) {
    rt.Step();
    popups.Tick();
    const double now = engine::Time::timeAsDouble();
    const bool changed = logic->Machine().ChangeCount() != changes;
    if (changed) {
      changes = logic->Machine().ChangeCount();
      lastChange = now;
    }
    // A swap under way is no stall; one turned back is tried past.
    if (trier.Tick(now, changed)) lastChange = now;
    if (now - lastChange > kStallSeconds || now - start > kPlayLimitSeconds) {
      const char* name = logic->GetStateName();
      result.stalled = true;
      result.stalledState = name ? name : "none";
      result.held = WhatHoldsTheBoard();
      engine::Log::Warning("AutoPlay: stage ", stage, " stalled in ", result.stalledState, " after ",
                           static_cast<int>(now - start), " s", trier.Exhausted() ? " with no swap of the window taken" : "",
                           "; ", result.held);
      break;
    }
  }
  ui->popupRequested = nullptr;
  result.gameSeconds = engine::Time::timeAsDouble() - start;
  result.score = stageManager->PreScore;
  result.stars = stageManager->scoreLevel;
  result.movesLeft = result.cleared ? stageManager->ClearMoveCount : stageManager->PreMoveCount;
  result.moves = moveLimit - result.movesLeft;
  if (result.stalled) result.cleared = false;
  return result;
}

int RunAutoPlay(int stage, int plays, uint64_t seed, std::ostream& out) {
  const bool wasAuto = editor::EditorAutoModeControll::_isAutoMode;
  editor::EditorAutoModeControll::_isAutoMode = true;
  const auto wallStart = std::chrono::steady_clock::now();
  int clears = 0;
  double movesLeftSum = 0;
  double gameSeconds = 0;
  for (int i = 0; i < plays; ++i) {
    PlayResult r = PlayStageOnce(stage, seed + static_cast<uint64_t>(i));
    engine::Json line{{"stage", stage},         {"play", i},       {"cleared", r.cleared},
                      {"moves_left", r.movesLeft}, {"score", r.score}, {"stars", r.stars},
                      {"moves", r.moves},       {"game_seconds", r.gameSeconds}};
    if (r.stalled) {
      line["stalled"] = true;
      line["state"] = r.stalledState;
      line["held"] = engine::ParseJson(r.held);
    }
    out << line.dump() << "\n";
    if (r.cleared) {
      ++clears;
      movesLeftSum += r.movesLeft;
    }
    gameSeconds += r.gameSeconds;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  engine::Json summary{{"stage", stage},
                       {"plays", plays},
                       {"cleared", clears},
                       {"mean_moves_left", clears ? movesLeftSum / clears : 0.0},
                       {"game_seconds", gameSeconds},
                       {"wall_seconds", wall}};
  out << summary.dump() << "\n";
  out.flush();
  editor::EditorAutoModeControll::_isAutoMode = wasAuto;
  return 0;
}
