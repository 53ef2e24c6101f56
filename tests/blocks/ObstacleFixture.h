// The play scene for obstacle tests: the board fixture, and helpers that run the board to rest and run one obstacle phase.
#pragma once

#include <string>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "presentation/AnimationManager.h"
#include "tests/board/BoardFixture.h"

class ObstacleTest : public BoardTest {
 protected:
  static bool Idle() {
    auto* logic = board::LogicManager::GetInstance();
    const char* name = logic ? logic->GetStateName() : nullptr;
    return name && std::string(name) == "WAITUSERINPUT";
  }

  // Lays the record out; the tests drive the obstacles themselves, so the turn machine is only
  // given the frames it needs to set the board up.
  void Build(const foundation::StageMapData& r) {
    LoadRecord(r);
    ASSERT_TRUE(StepUntil([] { return Board()->IsBuilt(); }, 30)) << "the board was never laid out";
  }

  // One obstacle phase, run to its end.
  static bool RunPhase() {
    Blocks()->ActiveObstacle();
    return StepUntil([] { return Blocks()->IsEndObstacleActive; }, 1200);
  }

  static blocks::GameBlock* At(int x, int y, blocks::EDepth depth = blocks::EDepth::NORMAL) {
    board::GameTile* c = Cell(x, y);
    return c ? c->GetBlockOrNULL(depth) : nullptr;
  }
  static blocks::EID IdAt(int x, int y, blocks::EDepth depth = blocks::EDepth::NORMAL) {
    blocks::GameBlock* b = At(x, y, depth);
    return b ? b->ID() : blocks::EID::NONE;
  }

  // A record with no START row, so nothing refills the board behind the test's back.
  static foundation::StageMapData Closed() {
    foundation::StageMapData r = PlainRecord();
    r.tiles.assign(81, 30);
    return r;
  }
};
