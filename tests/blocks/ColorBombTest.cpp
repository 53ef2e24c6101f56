// Colour bombs: the colour choice, the target list, the conversions of the line, rhombus and X
// pairings, and targets that leave the board before the bolts land.
#include "tests/blocks/SpecialsFixture.h"

using blocks::ECombine;
using blocks::EColor;
using blocks::EID;
using blocks::GameBlock;

namespace {

// Compares the colour alone, so a special of that colour counts too; empty cells are skipped.
int CountColour(EColor c) {
  int n = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x)
      if (GameBlock* b = SpecialsTest::Piece(x, y); b && b->Color() == c) ++n;
  return n;
}

}  // namespace

TEST_F(SpecialsTest, MostCommonColourPrefersTheEarlierColourOnATie) {
  LoadSpecials(FullBoard());
  int i = 0;
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x, ++i) {
      // The first ten cells hold five BLUE and then five RED, the next three are GREEN and the
      // other 68 have no colour. RED must win although BLUE comes first on the board, so the tie
      // goes by the order of the colours, and the colourless majority must not win.
      EColor c = i < 5 ? EColor::BLUE : i < 10 ? EColor::RED : i < 13 ? EColor::GREEN : EColor::NONE;
      Recolour(Piece(x, y), c);
    }
  EXPECT_EQ(Blocks()->GetMostColor(), EColor::RED);
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 9; ++x) Recolour(Piece(x, y), EColor::NONE);
  EXPECT_EQ(Blocks()->GetMostColor(), EColor::NONE);
}

TEST_F(SpecialsTest, ColourBombWithARedPiecePopsEveryRedPiece) {
  LoadSpecials(FullBoard());
  auto* bomb = MakeSpecial(4, 4, EID::COLOR_BOMB);
  auto* red = Piece(5, 4);
  Recolour(red, EColor::RED);
  // Counted after the partner is made red and before the swap, so the partner is part of the
  // total. The score below is then 50 for each red piece, with nothing added for the bomb.
  const int reds = CountColour(EColor::RED);
  ASSERT_GT(reds, 10);
  Blocks()->InputSwapBlock(bomb, red);
  ASSERT_TRUE(Blocks()->IsCombineBlocks());
  EXPECT_EQ(Blocks()->combine, ECombine::RAINBOW_NORMAL);
  Blocks()->ActiveCombine();
  EXPECT_EQ(presentation::AnimationManager::RainbowCount, 1);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(CountColour(EColor::RED), 0);
  EXPECT_EQ(Piece(4, 4), nullptr) << "the bomb leaves at the end of its lightning";
  EXPECT_EQ(Score(), reds * 50);
}

TEST_F(SpecialsTest, PairingsConvertThePlainTargetsBeforeTheyPop) {
  struct Case {
    EID partner;
    std::vector<EID> kinds;
  };
  // A line partner may turn a target into either direction, so both kinds are accepted; the other
  // partners have one result each.
  const std::vector<Case> cases = {{EID::HORIZONTAL, {EID::HORIZONTAL, EID::VERTICAL}},
                                   {EID::RHOMBUS, {EID::RHOMBUS}},
                                   {EID::X, {EID::X}}};
  for (const auto& k : cases) {
    LoadSpecials(FullBoard());
    auto* bomb = MakeSpecial(4, 4, EID::COLOR_BOMB);
    auto* partner = MakeSpecial(5, 4, k.partner, EColor::RED);
    // Handles are kept because a target can leave the board while the frames run. The partner is
    // left out, being a special already.
    std::vector<engine::Handle<GameBlock>> reds;
    for (GameBlock* b : Blocks()->GetBlocksToUsingColor(EColor::RED))
      if (b != partner) reds.emplace_back(b);
    ASSERT_FALSE(reds.empty());
    // The bomb is the second of the pair here and the first in the test above, so both orders are
    // covered.
    Blocks()->InputSwapBlock(partner, bomb);
    ASSERT_TRUE(Blocks()->IsCombineBlocks());
    Blocks()->ActiveCombine();
    // True only at a frame where all the targets are still there and already converted. A target
    // that popped unconverted gives a null handle, and the wait can then never succeed.
    const bool converted = StepUntil([&] {
      for (const auto& h : reds) {
        GameBlock* b = h.Get();
        if (!b || std::find(k.kinds.begin(), k.kinds.end(), b->ID()) == k.kinds.end()) return false;
      }
      return true;
    });
    EXPECT_TRUE(converted) << ToString(k.partner);
    ASSERT_TRUE(RunUntilSettled()) << ToString(k.partner);
    EXPECT_EQ(CountColour(EColor::RED), 0) << ToString(k.partner);
    // Popping alone would earn 50 a target, for example 1000 for 20 of them, so anything above
    // that has to come from other pieces hit.
    EXPECT_GT(Score(), static_cast<int>(reds.size()) * 50) << ToString(k.partner) << ": the converted targets blasted";
  }
}

TEST_F(SpecialsTest, ATargetReusedBeforeItsBoltLandsIsNeverTouched) {
  LoadSpecials(FullBoard());
  auto* bomb = MakeSpecial(4, 4, EID::COLOR_BOMB);
  std::vector<GameBlock*> targets = Blocks()->GetBlocksToUsingColor(EColor::RED);
  ASSERT_GT(targets.size(), 2u);
  // The list handed to the bomb keeps this pointer, so the bomb still holds it after the block has
  // left its cell.
  GameBlock* gone = targets.back();
  board::GameTile* goneCell = gone->GetTile();
  // Plain targets: converted ones would fire blasts of their own, which may reach the cell.
  bomb->StartRainbow(targets, EID::NORMAL, false);
  // The last target leaves and the pool hands the same block out again as a plain piece.
  goneCell->RemoveBlock(gone);
  gone->Clear();
  GameBlock* fresh = Blocks()->GetGameBlockOrNull(EID::NORMAL);
  ASSERT_NE(fresh, nullptr);
  // The new piece gets the colour, the kind and, below, the cell of the old target, so none of
  // these can tell the bomb that its target is gone.
  fresh->Setting(EColor::RED, EID::NORMAL, 1, 0);
  fresh->SetProperty(nullptr);
  fresh->SetTile(goneCell);
  fresh->SetPosition(goneCell);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(goneCell->NormalBlock(), fresh) << "the new piece is neither popped";
  EXPECT_EQ(fresh->ID(), EID::NORMAL) << "nor converted";
}
