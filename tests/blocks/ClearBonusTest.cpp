// The stage-clear bonus: a missile a remaining move, the clear passes, and the counters.
#include <set>

#include "tests/blocks/SpecialsFixture.h"

using blocks::EColor;
using blocks::EID;
using blocks::GameBlock;

namespace {

// Goes through the manager's block list rather than the cells, so the result doesn't depend on
// where a missile landed.
std::vector<GameBlock*> LineSpecials() {
  std::vector<GameBlock*> out;
  for (GameBlock* b : blocks::BlockManager::GetInstance()->Blocks())
    if (b->ID() == EID::HORIZONTAL || b->ID() == EID::VERTICAL) out.push_back(b);
  return out;
}

}  // namespace

TEST_F(SpecialsTest, FiveMissilesMakeFiveDistinctLineSpecials) {
  LoadSpecials(FullBoard());
  for (int i = 0; i < 5; ++i) {
    Blocks()->CreateChangeBlockMissile({0, 5, 0});
    for (int f = 0; f < 6; ++f) engine::Runtime::Get().Step();
  }
  // Read before the board settles: 5 missiles at 1500 each give 7500, so the points must be in by
  // the end of the launches.
  EXPECT_EQ(Score(), 7500);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(blocks::BlockManager::FireworkCount, 0);
  const auto lines = LineSpecials();
  // Two missiles that took the same piece would leave four specials here, and the set keeps a
  // block from counting twice.
  EXPECT_EQ(std::set<GameBlock*>(lines.begin(), lines.end()).size(), 5u);
  for (GameBlock* b : lines) EXPECT_FALSE(b->SpriteName().empty());
}

TEST_F(SpecialsTest, AMissileWithNoPieceToTakeStillScores) {
  LoadSpecials(FullBoard());
  // With every plain piece turned into a FISH, the missile finds no target. No frame is stepped
  // afterwards, so the score and the counter must be right as soon as the call returns.
  for (GameBlock* b : Blocks()->Blocks())
    if (b->ID() == EID::NORMAL) b->Setting(b->Color(), EID::FISH, 1, 0);
  Blocks()->CreateChangeBlockMissile({0, 5, 0});
  EXPECT_EQ(Score(), 1500);
  EXPECT_EQ(blocks::BlockManager::FireworkCount, 0);
}

TEST_F(SpecialsTest, AClearPassFiresAsManySpecialsAsItsNumber) {
  struct Case {
    int passes;
    size_t left;
  };
  for (const auto& k : std::vector<Case>{{1, 2}, {5, 0}}) {
    LoadSpecials(FullBoard());
    // The three stand in separate rows, so a blast along one row does not set off the next. Pass 1
    // fires one and leaves 2; pass 5 finds only three and leaves 0.
    MakeSpecial(0, 0, EID::HORIZONTAL);
    MakeSpecial(0, 4, EID::HORIZONTAL);
    MakeSpecial(0, 8, EID::HORIZONTAL);
    // The count is set one below the pass under test, so the call that follows is that pass.
    Blocks()->clearBombCount = k.passes - 1;
    Blocks()->ShowClearBomb();
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(LineSpecials().size(), k.left) << k.passes;
  }
}

TEST_F(SpecialsTest, ARewardedSpecialLandsOnAPiece) {
  LoadSpecials(FullBoard());
  auto* flyerObj = engine::GameObject::Create("RewardChangeItem");
  flyerObj->AddComponent<presentation::RewardAdsGetItem>();
  Blocks()->rewardChangeItem = flyerObj;
  Blocks()->AddStartItem(4);
  EXPECT_FALSE(flyerObj->GetComponent<presentation::RewardAdsGetItem>()->IsFlying());
  Blocks()->AddStartItem(3);
  EXPECT_EQ(flyerObj->GetComponent<presentation::RewardAdsGetItem>()->Sprite(),
            Blocks()->GetBlockSprite(EID::COLOR_BOMB, EColor::NONE, 1));
  // The special is looked for only once the flight has ended.
  StepUntil([&] { return !flyerObj->GetComponent<presentation::RewardAdsGetItem>()->IsFlying(); });
  EXPECT_EQ(Blocks()->GetBlocksToUseID(EID::COLOR_BOMB).size(), 1u);
}
