// Board mechanics on boards written here: conveyors, gears, relic targets, multi-map tours and
// moves, and the boosters through real pointer taps.
#include "blocks/Gear.h"
#include "blocks/Tablet.h"
#include "board/RailUnion.h"
#include "board/WaitUserInputLogic.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "foundation/PlayerData.h"
#include "tests/blocks/ObstacleFixture.h"

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;

namespace {
int Id(EID id) { return static_cast<int>(id); }
}  // namespace

TEST_F(ObstacleTest, ConveyorMovesItsBlocksPowerSteps) {
  auto r = Closed();
  // An open conveyor of four pieces left to right on row 2, number 1, power 2.
  for (int x = 2; x <= 5; ++x) AddObject(r, x, 2, Id(EID::RAIL), 10, 2, static_cast<int>(blocks::EOneWay::LEFT_TO_RIGHT));
  Build(r);
  ASSERT_EQ(Board()->railUnionList.size(), 1u);
  EXPECT_EQ(Board()->railUnionList.front()->Power(), 2);
  blocks::GameBlock* before[4];
  for (int i = 0; i < 4; ++i) before[i] = At(2 + i, 2);
  ASSERT_TRUE(RunPhase());
  // Two steps: A B C D becomes C D A B.
  ASSERT_TRUE(StepUntil([] { return !Blocks()->IsDropMoving(); }, 300));
  for (int i = 0; i < 4; ++i) EXPECT_EQ(At(2 + i, 2), before[(i + 2) % 4]) << "cell " << 2 + i;
}

TEST_F(ObstacleTest, GearTurnsItsRingOneCell) {
  auto r = Closed();
  AddObject(r, 3, 3, Id(EID::GEAR), 0, 6, 1);
  Build(r);
  ASSERT_EQ(Board()->gears.size(), 1u);
  blocks::Gear* gear = Board()->gears.front().Get();
  ASSERT_NE(gear, nullptr);
  std::vector<blocks::GameBlock*> ring;
  for (auto p : gear->tiles) ring.push_back(At(p.x, p.y));
  ASSERT_TRUE(RunPhase());
  for (size_t i = 0; i < ring.size(); ++i) {
    auto p = gear->tiles[(i + 1) % ring.size()];
    EXPECT_EQ(At(p.x, p.y), ring[i]) << "ring cell " << i;
  }
  // Tapping the core twice leaves the direction as it was.
  EXPECT_TRUE(gear->clockwise);
  At(4, 4)->OnMouseDown();
  At(4, 4)->OnMouseDown();
  EXPECT_TRUE(gear->clockwise);
}

TEST_F(ObstacleTest, TabletIsCollectedOnceItsFloorsAreGone) {
  auto r = Closed();
  AddObject(r, 2, 2, Id(EID::TABLET_FLOOR), 0, 6, 1);
  AddObject(r, 3, 2, Id(EID::TABLET_FLOOR), 0, 6, 1);
  Build(r);
  auto* obj = engine::GameObject::Create("Tablet22");
  auto* tablet = obj->AddComponent<blocks::Tablet>();
  tablet->Setting(EColor::NONE, {2, 2}, 2, 1);
  Board()->tablets.emplace_back(tablet);
  engine::Runtime::Get().Step();
  EXPECT_FALSE(tablet->cleared);
  for (int x : {2, 3}) {
    blocks::GameBlock* floor = At(x, 2, EDepth::FLOOR);
    ASSERT_NE(floor, nullptr);
    Cell(x, 2)->RemoveBlock(floor);
    floor->Clear();
    engine::Runtime::Get().Step();
    EXPECT_EQ(tablet->cleared, x == 3);
  }
  EXPECT_EQ(blocks::Tablet::SizeClass(2), 1);
  EXPECT_EQ(blocks::Tablet::SizeClass(8), 8);
}

TEST_F(ObstacleTest, RelicIsCollectedOnItsTarget) {
  auto r = Closed();
  AddObject(r, 4, 8, Id(EID::TARGET_RELIC), 0, 6, 1);
  AddObject(r, 4, 8, Id(EID::DROP_RELIC1), 0, 6, 1);
  r.missions = {1 * 10000 + static_cast<int>(EID::DROP_RELIC1) * 10 + 6};
  Build(r);
  ASSERT_EQ(IdAt(4, 8), EID::DROP_RELIC1);
  EXPECT_TRUE(Board()->CheckRelicDrop());
  Board()->RelicRemove();
  EXPECT_NE(IdAt(4, 8), EID::DROP_RELIC1);
  EXPECT_FALSE(Board()->CheckRelicDrop());
}

TEST_F(ObstacleTest, ThreeMapStageToursItsMapsAndMovesOn) {
  foundation::StageMapData r = Closed();
  r.mapSize = 31;
  r.tiles.assign(27 * 9, 30);
  r.multimapOrder = {0, 10, 20};
  Build(r);
  ASSERT_TRUE(Board()->IsMultiMap());
  // The stage set-up starts the tour; a board built without it is toured here.
  if (Board()->IsMultiCameraWorkEnd()) {
    Board()->tourShown.clear();
    Board()->StartMultiCameraWork();
  }
  EXPECT_FALSE(Board()->IsMultiCameraWorkEnd());
  ASSERT_TRUE(StepUntil([] { return Board()->IsMultiCameraWorkEnd(); }, 600));
  EXPECT_EQ(Board()->tourShown, (std::vector<int>{20, 10, 0}));
  EXPECT_EQ(Board()->preViewMap_leftTopTile_matrix, (board::CellPos{0, 0}));
  Board()->GoNextMap();
  EXPECT_EQ(Board()->preViewMap_leftTopTile_matrix, (board::CellPos{9, 0}));
  Board()->GoNextMap();
  Board()->GoNextMap();  // past the last sub-map: the window stays
  EXPECT_EQ(Board()->preMapNumber, 2);
  EXPECT_EQ(Board()->preViewMap_leftTopTile_matrix, (board::CellPos{18, 0}));
}

TEST_F(ObstacleTest, EachBoosterActsOnATappedPieceWithoutSpendingAMove) {
  auto r = Closed();
  Build(r);
  auto* player = foundation::PlayerData::GetInstance();
  auto* stage = board::StageManager::GetInstance();
  ASSERT_NE(stage, nullptr);
  for (int item = 1; item <= 4; ++item) {
    SCOPED_TRACE("booster " + std::to_string(item));
    if (player) {
      player->SetItemHammer(3);
      player->SetItemCross(3);
      player->SetItemBomb(3);
      player->SetItemColor(3);
    }
    const int moves = stage->PreMoveCount;
    const int used = Board()->boostersUsed;
    stage->ClickItemButton(item);
    ASSERT_EQ(static_cast<int>(stage->SelectItem), item);
    // Any plain piece still on the board: the earlier boosters' blasts leave holes.
    board::GameTile* cell = nullptr;
    for (int y = 8; y >= 0 && !cell; --y)
      for (int x = 0; x < 9 && !cell; ++x)
        if (IdAt(x, y) == EID::NORMAL && !At(x, y, EDepth::TOP)) cell = Cell(x, y);
    ASSERT_NE(cell, nullptr);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    const engine::Vec3 s = cam->WorldToScreenPoint(cell->GetPosition());
    engine::Input::PointerDown({s.x, s.y});
    engine::Input::PointerUp({s.x, s.y});
    engine::Runtime::Get().Step();
    EXPECT_EQ(Board()->boostersUsed, used + 1);
    EXPECT_EQ(stage->SelectItem, board::EUseItem::NONE);
    ASSERT_TRUE(StepUntil([] { return presentation::AnimationManager::AnimCount == 0 && !Board()->IsBombing(); }, 600));
    EXPECT_EQ(stage->PreMoveCount, moves);
    EXPECT_TRUE(Blocks()->IsEndObstacleActive) << "a booster runs no obstacle phase";
    // The booster hands the board to a drop, whose cascade is the turn states' own business;
    // the next tap starts from the idle state again.
    board::LogicManager::Request(new board::LogicStates::WaitUserInputLogic());
  }
}
