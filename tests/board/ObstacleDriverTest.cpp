// Obstacles and board mechanics as a player meets them: the play scene loaded through the
// scripted driver on the closed test boards 97xx (fixed colours, no refill), a swap or a
// booster tap, the turn run until the board waits for input again, and the dump read back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/TestProfile.h"
#include "blocks/EDepth.h"
#include "board/BoardDriver.h"
#include "board/GameScene.h"
#include "board/MultiMapMissions.h"
#include "board/ObstacleDriver.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "board/TurnDriver.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/GameDataObject.h"
#include "foundation/PlayerData.h"

using blocks::EDepth;
using engine::Json;

void RegisterPresentationDriver();

namespace {

class ObstacleDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    profile_.Open("gq_obstacle_driver", 5);
    RegisterGameScene();
    RegisterBoardDriver();
    RegisterTurnDriver();
    RegisterObstacleDriver();
    // The play scene's dressing: the bolt and marker templates the boosters use.
    RegisterPresentationDriver();
    CreatePlayerStateObject();
    foundation::CreateGameDataObject();
  }
  void TearDown() override {
    profile_.Close();
  }

  engine::Json Do(const engine::Json& cmd) { return TestProfile::Do(cmd); }
  void Idle(float timeout = 20) { Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", timeout}}); }
  Json Load(int stage) {
    Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}});
    Idle();
    return Dump();
  }
  // The idle state takes the swap's end on a later frame; the turn is waited for from there.
  Json Swap(int x, int y, const char* dir) {
    Do({{"do", "swap"}, {"x", x}, {"y", y}, {"dir", dir}});
    Do({{"do", "frames"}, {"n", 3}});
    Idle();
    return Dump();
  }
  Json Dump() { return Do({{"do", "dump"}}); }

  // The block of that layer on the cell as the dump shows it, if any.
  static std::optional<Json> At(const Json& dump, int x, int y, EDepth depth = EDepth::NORMAL) {
    for (const auto& c : dump["board"]["cells"])
      if (c["x"] == x && c["y"] == y)
        for (const auto& b : c["blocks"])
          if (b["depth"] == static_cast<int>(depth)) return b;
    return std::nullopt;
  }
  static std::string IdAt(const Json& dump, int x, int y, EDepth depth = EDepth::NORMAL) {
    auto b = At(dump, x, y, depth);
    return b ? (*b)["id"].get<std::string>() : "";
  }
  static std::string ColorAt(const Json& dump, int x, int y) {
    auto b = At(dump, x, y);
    return b ? (*b)["color"].get<std::string>() : "";
  }
  static int Count(const Json& dump, const std::string& id) {
    int n = 0;
    for (const auto& c : dump["board"]["cells"])
      for (const auto& b : c["blocks"]) n += b["id"] == id;
    return n;
  }
  static int Mission(const Json& dump, size_t i) { return dump["missions"][i]["count"].get<int>(); }
  // Every registered block stands on a cell and every block on a cell is registered: nothing was
  // taken off a cell without being cleared, and nothing cleared was left on one.
  static void ExpectRegistryMatchesBoard(const Json& dump) {
    int onCells = 0;
    for (const auto& c : dump["board"]["cells"]) onCells += static_cast<int>(c["blocks"].size());
    EXPECT_EQ(dump["blocks"].get<int>(), onCells);
  }

  TestProfile profile_;
};

// One swap or two, then the cells that tell the rule held.
struct CellExpect {
  int x, y;
  EDepth depth;
  std::string id;  // "" for an empty layer
  int hp;          // -1: not checked
};
struct SwapCase {
  const char* name;
  int stage;
  std::vector<std::tuple<int, int, const char*>> swaps;
  std::vector<CellExpect> cells;
};

class ObstacleSwapTest : public ObstacleDriverTest, public ::testing::WithParamInterface<SwapCase> {};

TEST_P(ObstacleSwapTest, TheBoardShowsTheRuleAfterTheMoves) {
  const SwapCase& c = GetParam();
  Json d = Load(c.stage);
  const int moves = d["moves"].get<int>();
  for (auto [x, y, dir] : c.swaps) d = Swap(x, y, dir);
  EXPECT_EQ(d["moves"].get<int>(), moves - static_cast<int>(c.swaps.size())) << "every swap was a match";
  for (const auto& e : c.cells) {
    SCOPED_TRACE("cell (" + std::to_string(e.x) + "," + std::to_string(e.y) + ") layer " +
                 std::to_string(static_cast<int>(e.depth)));
    auto b = At(d, e.x, e.y, e.depth);
    EXPECT_EQ(b ? (*b)["id"].get<std::string>() : "", e.id);
    if (b && e.hp >= 0) EXPECT_EQ((*b)["hp"].get<int>(), e.hp);
  }
  ExpectRegistryMatchesBoard(d);
}

INSTANTIATE_TEST_SUITE_P(
    Boards, ObstacleSwapTest,
    ::testing::Values(
        // Beside the match and on the row special's ray in the same pop step: one hit point.
        SwapCase{"TwoHitBoxLosesOneHitPoint", 9701, {{4, 1, "UP"}}, {{5, 0, EDepth::NORMAL, "BOX", 1}}},
        // The next move's match beside it takes its last hit point.
        SwapCase{"TwoHitBoxGoesOnTheNextMove",
                 9701,
                 {{4, 1, "UP"}, {6, 3, "LEFT"}},
                 {{5, 0, EDepth::NORMAL, "", -1}, {5, 1, EDepth::NORMAL, "", -1}}},
        // Two turns: it counts down, then its cell and neighbours freeze; the box beside it and the
        // ice already lying on a neighbour keep their cells.
        SwapCase{"IceTimeBombFreezesItsNeighbours",
                 9702,
                 {{2, 1, "UP"}, {8, 1, "UP"}},
                 {{4, 5, EDepth::NORMAL, "NORMAL", -1},
                  {4, 5, EDepth::TOP, "ICE", -1},
                  {4, 4, EDepth::TOP, "ICE", -1},
                  {3, 5, EDepth::TOP, "ICE", -1},
                  {4, 6, EDepth::TOP, "ICE", -1},
                  {3, 4, EDepth::TOP, "ICE", -1},
                  {5, 6, EDepth::TOP, "ICE", -1},
                  {3, 6, EDepth::TOP, "ICE", 1},
                  {5, 5, EDepth::NORMAL, "BOX", 1},
                  {5, 5, EDepth::TOP, "", -1}}},
        // Untouched for two moves, walled on three sides: it grows twice, upward only.
        SwapCase{"LavaSpreadsOncePerMoveAndNeverCrossesABarricade",
                 9703,
                 {{2, 1, "UP"}, {8, 1, "UP"}},
                 {{4, 6, EDepth::NORMAL, "LAVA", -1},
                  {4, 5, EDepth::NORMAL, "LAVA", -1},
                  {3, 6, EDepth::NORMAL, "NORMAL", -1},
                  {5, 6, EDepth::NORMAL, "NORMAL", -1},
                  {4, 7, EDepth::NORMAL, "NORMAL", -1}}},
        // Its last hit sets it off; it is back at four hit points once its bolts have run.
        SwapCase{"BombCreatorFiresOnItsFourthHit", 9704, {{2, 1, "UP"}}, {{3, 0, EDepth::NORMAL, "CREATOR_BOMB", 4}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObstacleDriverTest, CountsAfterTheMoves) {
  {
    SCOPED_TRACE("lava");
    Json d = Load(9703);
    EXPECT_EQ(d["obstacles"]["lavaCount"], 1);
    d = Swap(2, 1, "UP");
    EXPECT_EQ(Count(d, "LAVA"), 2);
    EXPECT_EQ(d["obstacles"]["lavaCount"], 2);
    d = Swap(8, 1, "UP");
    EXPECT_EQ(Count(d, "LAVA"), 3);
  }
  {
    SCOPED_TRACE("bomb creator");
    Json d = Load(9704);
    EXPECT_EQ(d["obstacles"]["lineSpecials"], 0);
    d = Swap(2, 1, "UP");
    EXPECT_GE(d["obstacles"]["lineSpecials"].get<int>(), 1) << "its bolts turn pieces into line specials";
  }
  {
    SCOPED_TRACE("relic");
    Json d = Load(9710);
    EXPECT_EQ(Mission(d, 0), 2);
    d = Swap(5, 8, "LEFT");
    EXPECT_EQ(Mission(d, 0), 1);
    EXPECT_EQ(Count(d, "DROP_RELIC1"), 0);
  }
}

// The lava bomb's lava swallows the pieces it covers: only the three matched reds count.
TEST_F(ObstacleDriverTest, LavaBombSwallowsThePiecesItCoversUncounted) {
  Json d = Load(9713);
  const int red = Mission(d, 0);
  d = Swap(2, 1, "UP");
  EXPECT_NE(IdAt(d, 4, 5), "TIMEBOMB_LAVA");
  int covered = 0;
  for (auto [x, y] : {std::pair{3, 5}, {5, 5}, {4, 4}, {4, 6}}) covered += IdAt(d, x, y) == "LAVA";
  ASSERT_GT(covered, 0);
  EXPECT_EQ(Mission(d, 0), red - 3) << "the three matched, none the lava covered";
  ExpectRegistryMatchesBoard(d);
}

// The 2 by 2 crate is beside the match and on the row special's ray: one part goes.
TEST_F(ObstacleDriverTest, TwoByTwoObjectLosesOnePartAPopStep) {
  Json d = Load(9706);
  ASSERT_EQ(d["obstacles"]["bigObjects"].size(), 1u);
  EXPECT_EQ(d["obstacles"]["bigObjects"][0]["parts"], 4);
  d = Swap(4, 1, "UP");
  ASSERT_EQ(d["obstacles"]["bigObjects"].size(), 1u);
  EXPECT_EQ(d["obstacles"]["bigObjects"][0]["parts"], 3);
  EXPECT_EQ(Mission(d, 0), 1);
}

// The column special's blast takes the middle link's last hit point; the fire runs outward one
// link per step, the board held until the last has burnt.
TEST_F(ObstacleDriverTest, ChainBurnsLinkByLink) {
  Load(9705);
  Do({{"do", "swap"}, {"x", 4}, {"y", 1}, {"dir", "UP"}});
  std::map<int, int> goneAt;  // link column -> frame it left the board
  for (int frame = 0; frame < 240 && goneAt.size() < 5; ++frame) {
    Json d = Dump();
    for (int x = 2; x <= 6; ++x)
      if (!goneAt.count(x) && IdAt(d, x, 4, EDepth::TOP) != "CONNECTION") goneAt[x] = d["frame"].get<int>();
    Do({{"do", "frames"}, {"n", 1}});
  }
  ASSERT_EQ(goneAt.size(), 5u);
  // 0.09 s is five or six frames at 60 a second.
  auto gap = [&](int a, int b) { return goneAt[b] - goneAt[a]; };
  for (auto [a, b] : {std::pair{4, 3}, {4, 5}, {3, 2}, {5, 6}}) {
    EXPECT_GE(gap(a, b), 5) << a << " to " << b;
    EXPECT_LE(gap(a, b), 6) << a << " to " << b;
  }
  Idle();
  Json d = Dump();
  // No hole is left unfilled by pieces that could fall into it: the column above stays full.
  for (int x = 2; x <= 6; ++x) EXPECT_NE(IdAt(d, x, 8), "") << "column " << x;
  ExpectRegistryMatchesBoard(d);
}

TEST_F(ObstacleDriverTest, TabletIsCollectedWhenItsFloorsAreGone) {
  Json d = Load(9707);
  // Laid flat (etc 1), the catalogue's 1 by 2 tablet covers the two floor cells of the match.
  ASSERT_EQ(d["obstacles"]["tabletsLeft"], 1) << "the kept game data carries the tablet catalogue";
  EXPECT_EQ(IdAt(d, 2, 0, EDepth::TABLET), "TABLET");
  EXPECT_EQ(IdAt(d, 3, 0, EDepth::TABLET), "TABLET");
  EXPECT_EQ(IdAt(d, 2, 1, EDepth::TABLET), "");
  d = Swap(4, 1, "UP");
  EXPECT_EQ(Count(d, "TABLET_FLOOR"), 0);
  EXPECT_EQ(Count(d, "TABLET"), 0);
  EXPECT_EQ(d["obstacles"]["tabletsLeft"], 0);
  // It counts once its flight to the mission slot lands.
  Do({{"do", "seconds"}, {"s", 3}});
  EXPECT_EQ(Mission(Dump(), 0), 0);
}

// The conveyor and the gear move in the move's obstacle phase: read the board as the phase
// starts and once the board waits again.
TEST_F(ObstacleDriverTest, ConveyorAndGearMoveTheirPieces) {
  {
    SCOPED_TRACE("conveyor");
    Load(9708);
    Do({{"do", "swap"}, {"x", 8}, {"y", 7}, {"dir", "DOWN"}});
    Do({{"do", "until"}, {"state", "OBSTACLE"}});
    Json before = Dump();
    Idle();
    Json after = Dump();
    EXPECT_EQ(after["obstacles"]["conveyors"], 1);
    // Five cells, power 2: the piece of cell i is now two cells on, the last ones round the loop.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ColorAt(after, (i + 2) % 5, 0), ColorAt(before, i, 0)) << "from cell " << i;
  }
  {
    SCOPED_TRACE("gear");
    Load(9709);
    Do({{"do", "swap"}, {"x", 8}, {"y", 7}, {"dir", "DOWN"}});
    Do({{"do", "until"}, {"state", "OBSTACLE"}});
    Json before = Dump();
    Idle();
    Json after = Dump();
    const std::pair<int, int> ring[8] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
    for (int i = 0; i < 8; ++i) {
      auto [fx, fy] = ring[i];
      auto [tx, ty] = ring[(i + 1) % 8];
      EXPECT_EQ(ColorAt(after, tx, ty), ColorAt(before, fx, fy)) << "ring cell " << i;
    }
    EXPECT_EQ(IdAt(after, 2, 2), "GEAR_CORE");
  }
}

// A tap on the gear's core turns it the other way: the move's phase walks the ring backwards.
TEST_F(ObstacleDriverTest, TappedGearCoreTurnsTheRingTheOtherWay) {
  Json d = Load(9709);
  ASSERT_EQ(d["obstacles"]["gearsClockwise"], (Json{true}));
  d = Do({{"do", "tapcell"}, {"x", 2}, {"y", 2}});
  d = Dump();
  ASSERT_EQ(d["obstacles"]["gearsClockwise"], (Json{false}));
  const int moves = d["moves"].get<int>();
  Do({{"do", "swap"}, {"x", 8}, {"y", 7}, {"dir", "DOWN"}});
  Do({{"do", "until"}, {"state", "OBSTACLE"}});
  Json before = Dump();
  Idle();
  Json after = Dump();
  EXPECT_EQ(after["moves"].get<int>(), moves - 1) << "the tap spent no move";
  const std::pair<int, int> ring[8] = {{1, 1}, {2, 1}, {3, 1}, {3, 2}, {3, 3}, {2, 3}, {1, 3}, {1, 2}};
  for (int i = 0; i < 8; ++i) {
    auto [fx, fy] = ring[(i + 1) % 8];
    auto [tx, ty] = ring[i];
    EXPECT_EQ(ColorAt(after, tx, ty), ColorAt(before, fx, fy)) << "ring cell " << i;
  }
}

// The tour shows the last sub-map first and ends on the first; once the first sub-map's gold is
// gone its part of the missions is done and the window moves on to the second.
TEST_F(ObstacleDriverTest, ThreeMapStageToursThenMovesOn) {
  Json d = Load(9711);
  // The first sub-map's board is resolved while the tour still runs; a second a sub-map.
  Do({{"do", "seconds"}, {"s", 4}});
  d = Dump();
  EXPECT_EQ(d["obstacles"]["tour"], (Json{20, 10, 0}));
  EXPECT_EQ(d["obstacles"]["multiCameraWorkEnd"], true);
  EXPECT_EQ(d["board"]["window"], (Json{0, 0}));
  auto* stage = board::StageManager::GetInstance();
  auto* tiles = board::TileManager::GetInstance();
  ASSERT_TRUE(stage && tiles);
  EXPECT_FALSE(board::IsMissionClearInPreMap(*stage, *tiles)) << "the first sub-map still holds gold";
  d = Swap(2, 1, "UP");
  EXPECT_EQ(Mission(d, 0), 1);
  // The idle board moves the window on to the second sub-map, whose gold is still there.
  Do({{"do", "seconds"}, {"s", 2}});
  Idle();
  d = Dump();
  EXPECT_FALSE(board::IsMissionClearInPreMap(*stage, *tiles));
  EXPECT_EQ(d["board"]["window"], (Json{9, 0}));
  EXPECT_EQ(d["obstacles"]["mapNumber"], 1);
}

// Each booster through the driver's button press and a tap on a piece: the piece is hit, the
// booster spent, no move spent and no obstacle phase run.
TEST_F(ObstacleDriverTest, EachBoosterActsOnATappedPieceWithoutSpendingAMove) {
  const char* kItems[4] = {"HAMMER", "CROSS", "BOMB", "COLOR"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kItems[i]);
    Json d = Load(9712);
    auto* player = foundation::PlayerData::GetInstance();
    ASSERT_NE(player, nullptr);
    player->SetItemHammer(2);
    player->SetItemCross(2);
    player->SetItemBomb(2);
    player->SetItemColor(2);
    const int moves = d["moves"].get<int>();
    Json picked = Do({{"do", "booster"}, {"item", kItems[i]}});
    EXPECT_EQ(picked["selected"], i + 1);
    Json tap = Do({{"do", "tapcell"}, {"x", 4}, {"y", 4}});
    EXPECT_EQ(tap["boostersUsed"], 1);
    // The board stays idle while the marker plays and the blast runs.
    Do({{"do", "seconds"}, {"s", 4}});
    Idle();
    d = Dump();
    EXPECT_EQ(d["moves"].get<int>(), moves);
    const int left[4] = {player->ItemHammer(), player->ItemCross(), player->ItemBomb(), player->ItemColor()};
    EXPECT_EQ(left[i], 1);
    if (i == 3) {
      // Every red piece went: the board has no move left and is dealt anew, so count them.
      // A piece counts once its flight to the mission slot lands; the ones still flying count too.
      EXPECT_GE(99 - Mission(d, 0) + d["counters"]["CollectAnimCount"].get<int>(), 20);
    } else {
      // Nothing falls or refills on this board: the tapped cell stays empty.
      EXPECT_EQ(IdAt(d, 4, 4), "");
    }
    ExpectRegistryMatchesBoard(d);
  }
}

// Two row blasts take the rainbow box's last parts and a match after the fall hits it again, so
// the box waits twice in the queue by the time the move's obstacle phase comes; it opens once,
// and the turn still ends.
TEST_F(ObstacleDriverTest, RainbowBoxQueuedTwiceOpensOnce) {
  Json d = Load(9714);
  ASSERT_EQ(Count(d, "BIG_SIDE_DIRECTION"), 4);
  Do({{"do", "swap"}, {"x", 1}, {"y", 3}, {"dir", "LEFT"}});
  // Frame by frame up to the obstacle state, whose entry opens the box.
  int queued = 0;
  for (int frame = 0; frame < 1200; ++frame) {
    Do({{"do", "frames"}, {"n", 1}});
    d = Dump();
    if (d["state"] == "OBSTACLE") break;
    queued = std::max(queued, d["obstacles"]["rainbowBoxes"].get<int>());
  }
  ASSERT_EQ(d["state"], "OBSTACLE");
  EXPECT_GE(queued, 2);
  // One opening takes every entry of that box off the queue.
  EXPECT_EQ(d["obstacles"]["rainbowBoxes"], 0);
  EXPECT_EQ(d["obstacles"]["bigObjects"].size(), 0u);
  Idle(30);
  d = Dump();
  EXPECT_EQ(Count(d, "BIG_SIDE_DIRECTION"), 0);
  EXPECT_EQ(d["obstacles"]["rainbowBoxes"], 0);
  ExpectRegistryMatchesBoard(d);
}

// A shuffle deals the pieces anew; a booster aimed at the old deal is refused: nothing is spent,
// no move and no item, and the board is the shuffle's.
TEST_F(ObstacleDriverTest, BoosterIsRefusedWhileAShuffleRuns) {
  Json d = Load(9712);
  auto* player = foundation::PlayerData::GetInstance();
  ASSERT_NE(player, nullptr);
  player->SetItemHammer(2);
  // The idle board's own shuffle, as a board that ran out of moves starts it.
  auto* tiles = board::TileManager::GetInstance();
  ASSERT_NE(tiles, nullptr);
  tiles->ShuffleTest();
  Do({{"do", "frames"}, {"n", 1}});
  ASSERT_TRUE(Dump()["obstacles"]["shuffleOn"].get<bool>());
  const int moves = d["moves"].get<int>();
  engine::Json answer = engine::Driver::Get().ExecuteJson({{"do", "booster"}, {"item", "HAMMER"}});
  if (answer.value("ok", false)) {
    Json tap = Do({{"do", "tapcell"}, {"x", 4}, {"y", 4}});
    EXPECT_EQ(tap["boostersUsed"], 0);
  }
  Do({{"do", "seconds"}, {"s", 3}});
  Idle();
  d = Dump();
  EXPECT_FALSE(d["obstacles"]["shuffleOn"].get<bool>());
  EXPECT_EQ(d["obstacles"]["boostersUsed"], 0);
  EXPECT_EQ(player->ItemHammer(), 2);
  EXPECT_EQ(d["moves"].get<int>(), moves);
  ExpectRegistryMatchesBoard(d);
}

}  // namespace
