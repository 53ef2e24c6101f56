/*
 * Lets the driver play a stage by its own hints. The handler repeats one cycle: wait until the
 * board is idle, take the hint from BlockManager, send it to the driver as a "swap" command, then
 * wait until the game has counted it. The managers are looked up afresh through their singletons.
 * The loop ends on a win, a new fail request, the moves asked for or an exhausted move count, and
 * answers with the state reached; a stuck board or a refused swap throws DriverError.
 */
#include "popups/HintPlayDriver.h"

#include <string>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/driver/Driver.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"
#include "presentation/GameUI.h"

namespace {

using engine::Driver;
using engine::DriverError;
using engine::Json;

constexpr int kMaxMoves = 1000;
// The limit for one wait between moves, not for the whole run.
constexpr float kWaitSeconds = 30.f;

// Empty when there is no logic manager or state name, which then compares unequal to
// "WAITUSERINPUT", so the board counts as not ready.
std::string StateName() {
  auto* logic = board::LogicManager::GetInstance();
  const char* name = logic ? logic->GetStateName() : nullptr;
  return name ? name : "";
}

// The failures asked of the display so far: the continue offer and the lost stage.
int FailRequests() {
  // This is a running total, so one reading alone proves no new failure; PlayHints compares it
  // with the count it took at its start.
  auto* stage = board::StageManager::GetInstance();
  presentation::GameUI* ui = stage ? stage->GetUI() : nullptr;
  return ui ? ui->CountRequests("ShowFailPopup") + ui->CountRequests("ShowMissionFail") : 0;
}

bool Won() {
  auto* stage = board::StageManager::GetInstance();
  return stage && (stage->VictoryLogicShow || stage->GameClear);
}

// The idle board a finger could swap on now.
bool Ready() {
  auto* stage = board::StageManager::GetInstance();
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = board::TileManager::GetInstance();
  // With no moves left the board is never ready, even when it is idle in every other way.
  if (!stage || !bm || Won() || stage->PreMoveCount <= 0) return false;
  if (StateName() != "WAITUSERINPUT" || !bm->IsSwapAble || bm->SwapCount() != 0) return false;
  if (presentation::AnimationManager::AnimCount > 0 || presentation::AnimationManager::RainbowCount > 0) return false;
  if (presentation::CameraWork::IsMoving || (tiles && (tiles->IsBombing() || tiles->ShuffleOn()))) return false;
  return true;
}

std::string WhyNotReady() {
  auto* bm = blocks::BlockManager::GetInstance();
  Json j{{"state", StateName()},
         {"swapAble", bm && bm->IsSwapAble},
         {"anim", presentation::AnimationManager::AnimCount},
         {"camera", presentation::CameraWork::IsMoving}};
  return j.dump();
}

Json PlayHints(const Json& cmd) {
  const int moves = Driver::RequireInt(cmd, "moves", 1, kMaxMoves);
  if (!board::StageManager::GetInstance() || !blocks::BlockManager::GetInstance())
    throw DriverError("no stage is being played");
  // Failures requested before this command are in the baseline, so only a later one ends the run.
  const int failsBefore = FailRequests();
  auto ended = [&] { return Won() || FailRequests() > failsBefore; };
  int made = 0;
  while (made < moves && !ended()) {
    // The wait must also accept the end of the stage: after a win Ready() stays false, and the
    // loop would sit out the full limit and then throw.
    if (!Driver::RunUntil([&] { return Ready() || ended(); }, kWaitSeconds)) {
      // Running out of moves after at least one hint is a normal end and is reported as such; a
      // board that never took a swap is an error.
      if (made > 0 && board::StageManager::GetInstance()->PreMoveCount <= 0) break;
      throw DriverError("after " + std::to_string(made) + " moves the board took no swap for " +
                        std::to_string(static_cast<int>(kWaitSeconds)) + " s (a popup open?): " + WhyNotReady());
    }
    if (ended()) break;
    auto hint = blocks::BlockManager::GetInstance()->HintCheck();
    blocks::GameBlock* block = hint ? hint->moveBlock.Get() : nullptr;
    const board::GameTile* cell = block ? block->GetTile() : nullptr;
    if (!cell) throw DriverError("after " + std::to_string(made) + " moves the board has no hint move");
    Json swap{{"do", "swap"},
              {"x", cell->Matrix().x},
              {"y", cell->Matrix().y},
              {"dir", std::string(board::ToString(hint->moveBlockDirection))}};
    // Read before the drag, as the wait below looks for a drop: 12 before and 11 after means the
    // move was counted. Leaving the idle state or losing the stage also ends that wait.
    const int movesBefore = board::StageManager::GetInstance()->PreMoveCount;
    Json answer = Driver::Get().ExecuteJson(swap);
    if (!answer.value("ok", false) || !answer.value("swapped", false))
      throw DriverError("after " + std::to_string(made) + " moves the hint drag " + swap.dump() + " did not swap: " +
                        answer.dump());
    // The idle state counts the move on the frame after the swap ends; until then the board
    // still looks ready and a second drag would land in the first one's turn.
    const bool counted = Driver::RunUntil(
        [&] {
          auto* stage = board::StageManager::GetInstance();
          return !stage || stage->PreMoveCount < movesBefore || StateName() != "WAITUSERINPUT";
        },
        2.f);
    if (!counted)
      throw DriverError("after " + std::to_string(made) + " moves the hint drag " + swap.dump() + " made no move");
    ++made;
  }
  // The last move's turn runs to its end: the board at rest, the win, or the moves run out.
  Driver::RunUntil([&] { return Ready() || ended(); }, kWaitSeconds);
  // Fetched again because frames have run since the last lookup and the stage may be gone;
  // movesLeft is then 0.
  auto* stage = board::StageManager::GetInstance();
  return Json{{"moves", made},
              {"won", Won()},
              {"failed", FailRequests() > failsBefore},
              {"movesLeft", stage ? stage->PreMoveCount : 0},
              {"state", StateName()}};
}

}  // namespace

void RegisterHintPlayDriver() { Driver::Get().Register("play_hints", PlayHints); }
