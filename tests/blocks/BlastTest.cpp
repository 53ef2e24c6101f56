// Blasts: which cells each special and each pairing reaches, shields stopping a ray, the rings'
// pacing and jam carried along rays.
#include <cstdlib>

#include "tests/blocks/SpecialsFixture.h"

using blocks::ECombine;
using blocks::EColor;
using blocks::EID;
using board::CellPos;

namespace {

// Counts steps along rows and columns, so the cells within a given distance form a diamond. Around
// (4, 4) there are 4 cells at distance 1, 8 at 2 and 12 at 3, which makes the rhombus case's 24;
// the 16 at distance 4 bring BIG_RHOMBUS to 40.
int Dist(CellPos a, CellPos b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

}  // namespace

TEST_F(SpecialsTest, EachSpecialHitsItsShapeInTheWindow) {
  const CellPos c{4, 4};
  struct Case {
    const char* name;
    EID id;
    std::function<bool(CellPos)> reached;
    size_t count;
  };
  // Each predicate leaves out the centre, where the special itself stands, and each count is the
  // number of cells its predicate accepts on the 9 by 9 board. A row is 9 - 1 = 8, and the
  // diagonals are four arms of 4 cells. With both checks below, a blast that misses a cell fails
  // on the count and one that strays fails on the predicate.
  const std::vector<Case> cases = {
      {"row", EID::HORIZONTAL, [&](CellPos p) { return p.y == c.y && p.x != c.x; }, 8},
      {"column", EID::VERTICAL, [&](CellPos p) { return p.x == c.x && p.y != c.y; }, 8},
      {"rhombus", EID::RHOMBUS, [&](CellPos p) { int d = Dist(p, c); return d >= 1 && d <= 3; }, 24},
      {"diagonals", EID::X, [&](CellPos p) { return p.x != c.x && std::abs(p.x - c.x) == std::abs(p.y - c.y); }, 16},
  };
  for (const auto& k : cases) {
    LoadSpecials(FullBoard());
    auto* special = MakeSpecial(c.x, c.y, k.id);
    Cell(c.x, c.y)->RegisterBombPop(special);
    ASSERT_TRUE(RunUntilSettled()) << k.name;
    const auto hit = DamagedCells();
    EXPECT_EQ(hit.size(), k.count) << k.name;
    for (CellPos p : hit) EXPECT_TRUE(k.reached(p)) << k.name << " hit " << p.x << "," << p.y;
    // A set of cells cannot show a piece that scored twice, but the score can: at 25 points a
    // piece, the row's 8 cells must give exactly 200.
    EXPECT_EQ(Score(), static_cast<int>(k.count) * 25) << k.name << ": every piece hit once";
  }
}

TEST_F(SpecialsTest, EachPairingHitsItsShapeAndLetsTheCountersGo) {
  const CellPos c{4, 4};
  struct Case {
    ECombine combine;
    std::function<bool(CellPos)> reached;
    size_t count;
  };
  auto diag = [&](CellPos p, CellPos o) { return p.x != o.x && std::abs(p.x - o.x) == std::abs(p.y - o.y); };
  // The != between two comparisons is an exclusive or, so CROSS drops the centre, where both hold:
  // 8 + 8 = 16. ASTERISK adds the 16 diagonal cells. BIG_CROSS is three rows and three columns, 27
  // + 27 - 9 shared = 45 cells with the centre and 44 without it.
  const std::vector<Case> cases = {
      {ECombine::CROSS, [&](CellPos p) { return (p.x == c.x) != (p.y == c.y); }, 16},
      {ECombine::ASTERISK, [&](CellPos p) { return ((p.x == c.x) != (p.y == c.y)) || diag(p, c); }, 32},
      {ECombine::BIG_RHOMBUS, [&](CellPos p) { int d = Dist(p, c); return d >= 1 && d <= 4; }, 40},
      {ECombine::BIG_CROSS, [&](CellPos p) { return std::abs(p.x - c.x) <= 1 || std::abs(p.y - c.y) <= 1; }, 44},
      {ECombine::RAINBOW_RAINBOW, [&](CellPos p) { return !(p == c); }, 80},
  };
  for (const auto& k : cases) {
    LoadSpecials(FullBoard());
    // The pair has left the centre before its pairing is registered there.
    blocks::GameBlock* centre = Piece(c.x, c.y);
    Cell(c.x, c.y)->RemoveBlock(centre);
    centre->Clear();
    Cell(c.x, c.y)->RegisterCombinePop(k.combine, EColor::RED);
    ASSERT_TRUE(RunUntilSettled()) << ToString(k.combine);
    // Both counters are static and outlive a board. A blast waits while AnimCount is above zero,
    // so a pairing that left it raised would hold up the blasts of the next case too.
    EXPECT_EQ(presentation::AnimationManager::AnimCount, 0) << ToString(k.combine);
    EXPECT_EQ(presentation::AnimationManager::RainbowCount, 0) << ToString(k.combine);
    const auto hit = DamagedCells();
    EXPECT_EQ(hit.size(), k.count) << ToString(k.combine);
    for (CellPos p : hit) EXPECT_TRUE(k.reached(p)) << ToString(k.combine) << " hit " << p.x << "," << p.y;
    EXPECT_EQ(Score(), static_cast<int>(k.count) * 25) << ToString(k.combine) << ": every piece hit once";
  }
}

TEST_F(SpecialsTest, AShieldStopsItsRayButNotTheOthers) {
  auto r = FullBoard();
  // The last argument is the shield's hit points: 3 here, so one hit leaves the 2 expected below
  // and the shield stays on its cell.
  AddObject(r, 6, 4, static_cast<int>(EID::SHIELD), 0, 6, 3);
  LoadSpecials(r);
  ASSERT_NE(Cell(6, 4)->GetBlockOrNULL(blocks::EDepth::NORMAL), nullptr);
  auto* shield = Cell(6, 4)->NormalBlock();
  ASSERT_EQ(shield->ID(), EID::SHIELD);
  Cell(4, 4)->RegisterBombPop(MakeSpecial(4, 4, EID::HORIZONTAL));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(shield->HP(), 2) << "the shield takes the hit";
  // Column 6 is in neither list because the shield still stands there. The left ray must run its
  // full length to column 0 although the right one is cut short.
  for (int x : {0, 1, 2, 3, 5}) EXPECT_EQ(Piece(x, 4), nullptr) << x;
  for (int x : {7, 8}) EXPECT_NE(Piece(x, 4), nullptr) << "behind the shield: " << x;
}

TEST_F(SpecialsTest, RingsSpreadOutwardOneStepAtATime) {
  LoadSpecials(FullBoard());
  Cell(4, 4)->RegisterBombPop(MakeSpecial(4, 4, EID::HORIZONTAL));
  // One step fires just the first ring, the cells at distance 1 on both sides.
  engine::Runtime::Get().Step();
  EXPECT_TRUE(Cell(3, 4)->IsDamagedThisTurn);
  EXPECT_TRUE(Cell(5, 4)->IsDamagedThisTurn);
  EXPECT_FALSE(Cell(2, 4)->IsDamagedThisTurn) << "the second step waits for the next ring";
  EXPECT_FALSE(Cell(8, 4)->IsDamagedThisTurn);
  EXPECT_TRUE(Board()->IsBombing());
  ASSERT_TRUE(RunUntilSettled());
  // The damage mark stays on a cell after the blast has settled, so it can still be read here.
  EXPECT_TRUE(Cell(0, 4)->IsDamagedThisTurn);
}

TEST_F(SpecialsTest, ABlastHeldByTheBigBombWaitsForIt) {
  LoadSpecials(FullBoard());
  // Set by hand to stand for a big bomb's animation that is still playing. It has to go back to 0
  // before RunUntilSettled, or the blast would go on waiting.
  presentation::AnimationManager::AnimCount = 1;
  Cell(4, 4)->RegisterBombPop(MakeSpecial(4, 4, EID::HORIZONTAL));
  for (int i = 0; i < 5; ++i) engine::Runtime::Get().Step();
  // A free blast damages its first ring within one step, so five steps without damage show the
  // hold and not the rings' pacing.
  EXPECT_TRUE(DamagedCells().empty());
  presentation::AnimationManager::AnimCount = 0;
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(DamagedCells().size(), 8u);
}

TEST_F(SpecialsTest, JamRidesTheRaysButNeverTakesAFloorBlockOff) {
  auto r = FullBoard();
  AddObject(r, 4, 4, static_cast<int>(EID::JAM), 0, 6, 1);
  AddObject(r, 2, 4, static_cast<int>(EID::GOLD), 0, 6, 2);  // outlasts the blast's one hit
  AddObject(r, 7, 4, static_cast<int>(EID::ICE), 0, 6, 1);
  LoadSpecials(r);
  blocks::GameBlock* gold = Cell(2, 4)->GetBlockOrNULL(blocks::EDepth::FLOOR);
  ASSERT_NE(gold, nullptr);
  ASSERT_EQ(gold->ID(), EID::GOLD);
  // The jam must count as free on the blast's own cell before the blast starts, since that is
  // where the rays pick it up.
  ASSERT_TRUE(Cell(4, 4)->IsFreeJam());
  Cell(4, 4)->RegisterBombPop(MakeSpecial(4, 4, EID::HORIZONTAL));
  ASSERT_TRUE(RunUntilSettled());
  auto hasJam = [](int x) {
    for (auto* b : Cell(x, 4)->Blocks())
      if (b->ID() == EID::JAM) return true;
    return false;
  };
  // Gold and ice act differently on the ray. On the left it skips the gold at 2 but still brings
  // jam to 1 and 0; on the right the ice at 7 ends the jam, so 8 gets none either.
  for (int x : {0, 1, 3, 5, 6}) EXPECT_TRUE(hasJam(x)) << x;
  EXPECT_FALSE(hasJam(7)) << "ice keeps jam out";
  EXPECT_FALSE(hasJam(8)) << "and the ray carries no more jam past it";
  EXPECT_FALSE(hasJam(2)) << "the gold cell keeps its gold";
  EXPECT_TRUE(Cell(2, 4)->HasBlock(gold)) << "gold stays on its cell, never pushed off by jam";
  EXPECT_EQ(gold->HP(), 1) << "the piece popped above it hits it once";
  EXPECT_TRUE(Board()->IsPreViewTile(Cell(2, 4)));
}

TEST_F(SpecialsTest, TheBoardIsBombingWhileAnyOfItsCellsHoldsABlast) {
  LoadSpecials(FullBoard());
  // The cell that held the last blast is asked first: it must still hold one, and a blast on a
  // cell off the board counts for none.
  auto* offBoard = engine::GameObject::Create("Cell")->AddComponent<board::GameTile>();
  struct Step {
    board::GameTile* cell;
    bool on;
    bool bombing;
  };
  // The steps build on each other, so their order matters. Turning (2, 2) off leaves (6, 7) to
  // keep the board bombing; once that is off too, the tile off the board must not turn the answer
  // back to true.
  const Step steps[] = {
      {Cell(2, 2), true, true},   {Cell(6, 7), true, true},  {Cell(2, 2), false, true},
      {Cell(6, 7), false, false}, {offBoard, true, false},   {Cell(6, 7), true, true},
      {Cell(6, 7), false, false},
  };
  for (const Step& s : steps) {
    s.cell->SetBombing(s.on);
    EXPECT_EQ(Board()->IsBombing(), s.bombing) << s.cell->Matrix().x << "," << s.cell->Matrix().y << " " << s.on;
  }
  offBoard->SetBombing(false);
  engine::GameObject::Destroy(&offBoard->gameObject());
}
