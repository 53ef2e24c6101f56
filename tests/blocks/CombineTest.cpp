// Pairings of two swapped specials, the colour bomb with a piece, the double colour bomb, and
// the counters after each of them.
#include "tests/blocks/SpecialsFixture.h"

using blocks::ECombine;
using blocks::EColor;
using blocks::EID;

namespace {

// Counts the occupied cells of the 9 by 9 board, specials included; a full board gives 81.
int PiecesLeft() {
  int n = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) n += SpecialsTest::Piece(x, y) ? 1 : 0;
  return n;
}

}  // namespace

TEST_F(SpecialsTest, PairingTableDependsOnThePairOnly) {
  struct Case {
    EID a, b;
    bool combines;
    ECombine combine;
  };
  const std::vector<Case> cases = {
      {EID::HORIZONTAL, EID::HORIZONTAL, true, ECombine::CROSS},
      {EID::HORIZONTAL, EID::VERTICAL, true, ECombine::CROSS},
      {EID::RHOMBUS, EID::RHOMBUS, true, ECombine::BIG_RHOMBUS},
      {EID::COLOR_BOMB, EID::NORMAL, true, ECombine::RAINBOW_NORMAL},
      {EID::NORMAL, EID::COLOR_BOMB, true, ECombine::RAINBOW_NORMAL},
      {EID::X, EID::COLOR_BOMB, true, ECombine::RAINBOW_X},
      {EID::HORIZONTAL, EID::NORMAL, false, ECombine::NONE},
      {EID::FISH, EID::COLOR_BOMB, false, ECombine::NONE},
      {EID::NORMAL, EID::NORMAL, false, ECombine::NONE},
  };
  // One board serves all the cases: nothing is fired, and each case puts its own pair on the same
  // two cells.
  LoadSpecials(FullBoard());
  for (const auto& k : cases) {
    auto* first = MakeSpecial(4, 4, k.a);
    auto* second = MakeSpecial(5, 4, k.b);
    // Cleared so that a value left by the case before cannot pass for this one's: the two
    // RAINBOW_NORMAL rows follow each other and expect the same answer.
    Blocks()->combine = ECombine::NONE;
    Blocks()->InputSwapBlock(first, second);
    EXPECT_EQ(Blocks()->IsCombineBlocks(), k.combines) << ToString(k.a) << "+" << ToString(k.b);
    // The pairing is compared only for pairs that combine; in the other rows the NONE just fills
    // the field.
    if (k.combines) EXPECT_EQ(Blocks()->combine, k.combine) << ToString(k.a) << "+" << ToString(k.b);
  }
}

TEST_F(SpecialsTest, LinePlusLineClearsARowAndAColumnAndTheCountersReturn) {
  LoadSpecials(FullBoard());
  auto* first = MakeSpecial(4, 4, EID::HORIZONTAL);
  auto* second = MakeSpecial(3, 4, EID::VERTICAL);
  // The first piece's cell, (4, 4), is the centre of the cross; the second stands in the same row,
  // so both cells lie within the cleared lines.
  Blocks()->InputSwapBlock(first, second);
  ASSERT_TRUE(Blocks()->IsCombineBlocks());
  Blocks()->ActiveCombine();
  EXPECT_EQ(Piece(4, 4), nullptr) << "the pair leaves at once";
  ASSERT_TRUE(RunUntilSettled());
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(Piece(i, 4), nullptr) << "row " << i;
    EXPECT_EQ(Piece(4, i), nullptr) << "column " << i;
  }
  // Nine cells of the row and nine of the column share one, so 17 are emptied and 64 pieces stay.
  EXPECT_EQ(PiecesLeft(), 81 - 17);
  // Of the 17 cleared cells two held the pair, which leaves 15 pieces at 25 each, 375 in all.
  EXPECT_EQ(Score(), 15 * 25) << "the pair itself earns nothing";
  EXPECT_FALSE(Blocks()->HasJamInCombine());
}

TEST_F(SpecialsTest, EveryPairingSettlesWithTheCountersAtZero) {
  const std::vector<std::pair<EID, EID>> pairs = {
      {EID::HORIZONTAL, EID::VERTICAL}, {EID::HORIZONTAL, EID::X},     {EID::X, EID::X},
      {EID::VERTICAL, EID::RHOMBUS},    {EID::RHOMBUS, EID::X},        {EID::RHOMBUS, EID::RHOMBUS},
      {EID::COLOR_BOMB, EID::NORMAL},   {EID::COLOR_BOMB, EID::HORIZONTAL}, {EID::RHOMBUS, EID::COLOR_BOMB},
      {EID::COLOR_BOMB, EID::X},        {EID::COLOR_BOMB, EID::COLOR_BOMB}};
  for (const auto& [a, b] : pairs) {
    // A fresh board for each pair, so the holes made by one pairing cannot reduce what the next
    // one has to clear.
    LoadSpecials(FullBoard());
    auto* first = MakeSpecial(4, 4, a);
    auto* second = MakeSpecial(4, 5, b);
    Blocks()->InputSwapBlock(first, second);
    ASSERT_TRUE(Blocks()->IsCombineBlocks());
    Blocks()->ActiveCombine();
    EXPECT_TRUE(RunUntilSettled()) << ToString(a) << "+" << ToString(b);
    // The counters are static and outlive a single pairing, so they are read after each one and
    // the message names the pair that left a count behind.
    EXPECT_EQ(presentation::AnimationManager::AnimCount, 0) << ToString(a) << "+" << ToString(b);
    EXPECT_EQ(presentation::AnimationManager::RainbowCount, 0) << ToString(a) << "+" << ToString(b);
    EXPECT_FALSE(Board()->IsBombing());
    // The pair's own two pieces leave 79 of 81, so a count below 79 means that at least one other
    // piece went.
    EXPECT_LT(PiecesLeft(), 79) << ToString(a) << "+" << ToString(b) << " cleared something";
  }
}

TEST_F(SpecialsTest, TwoColourBombsHitEveryVisibleCellOnce) {
  LoadSpecials(FullBoard());
  auto* first = MakeSpecial(4, 4, EID::COLOR_BOMB);
  auto* second = MakeSpecial(4, 3, EID::COLOR_BOMB);
  Blocks()->InputSwapBlock(first, second);
  ASSERT_TRUE(Blocks()->IsCombineBlocks());
  Blocks()->ActiveCombine();
  // Read before any frame is stepped: the hold must already be in place when the call returns, or
  // the board could look settled too early.
  EXPECT_EQ(presentation::AnimationManager::AnimCount, 1) << "the halves hold the board";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(PiecesLeft(), 0);
  // The 81 cells less the two bombs give 79 pieces at 25 each, 1975 in all. A piece scored twice
  // would push the total above that, even though the board would still end up empty.
  EXPECT_EQ(Score(), 79 * 25);
  // A second flood later reaches every cell again: no visited mark is left behind.
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) EXPECT_FALSE(Cell(x, y)->IsDoubleRainbow) << x << "," << y;
}
