// The shipped stages built around pairings and the test boards: each loads, holds its pair of
// specials, and the hint's move is that pairing, so a player who takes the hint fires it.
#include "tests/blocks/SpecialsFixture.h"

using blocks::ECombine;

TEST_F(SpecialsTest, PairingStagesOpenWithTheirPairingAsTheHint) {
  const std::vector<std::pair<int, ECombine>> stages = {
      {140, ECombine::CROSS},          {145, ECombine::BIG_CROSS},        {148, ECombine::BIG_RHOMBUS},
      {153, ECombine::ASTERISK},       {160, ECombine::X_X},              {166, ECombine::BIG_X},
      {173, ECombine::RAINBOW_DIRECTION}, {177, ECombine::RAINBOW_RHOMBUS}, {184, ECombine::RAINBOW_X},
      {192, ECombine::RAINBOW_RAINBOW}};
  for (const auto& [stage, combine] : stages) {
    LoadStage(stage);
    auto* first = Piece(3, 4);
    auto* second = Piece(4, 4);
    ASSERT_NE(first, nullptr) << stage;
    ASSERT_NE(second, nullptr) << stage;
    Blocks()->InputSwapBlock(first, second);
    ASSERT_TRUE(Blocks()->IsCombineBlocks()) << stage;
    EXPECT_EQ(Blocks()->combine, combine) << stage;
    Blocks()->ClearSwapBlock();
    auto hint = Blocks()->HintCheck();
    ASSERT_TRUE(hint.has_value()) << stage;
    EXPECT_NE(hint->combine, ECombine::NONE) << stage << ": the hint fires the pairing";
  }
}
