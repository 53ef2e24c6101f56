// The board's passes skip clearing or looking for a cell flag when no cell holds it set, so the
// count must follow every way a flag is set, cleared, copied and dropped; one missed change would
// leave a cell marked hit or blasting for good.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "blocks/GameBlock.h"
#include "board/CountedFlag.h"
#include "board/GameTile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

struct TestTag;
using Flag = board::CountedFlag<TestTag>;

}  // namespace

TEST(CountedFlagTest, CountsEveryLiveFlagThatIsSet) {
  ASSERT_EQ(Flag::SetCount(), 0);
  {
    Flag a;
    a = true;
    a = true;  // the same value again counts once
    EXPECT_EQ(Flag::SetCount(), 1);
    Flag copy(a);
    EXPECT_EQ(Flag::SetCount(), 2) << "a copy of a set flag";
    Flag b;
    b = copy;
    EXPECT_EQ(Flag::SetCount(), 3) << "a set flag assigned over a clear one";
    b = Flag();
    EXPECT_EQ(Flag::SetCount(), 2) << "a clear flag assigned over a set one";
    std::vector<Flag> moved;
    moved.push_back(std::move(a));
    moved.resize(8);  // reallocates: the copies count, the old ones go
    EXPECT_EQ(Flag::SetCount(), 3);
    copy = false;
    EXPECT_EQ(Flag::SetCount(), 2);
    EXPECT_TRUE(moved[0]);
  }
  EXPECT_EQ(Flag::SetCount(), 0) << "set flags that went out of scope";
}

TEST(CountedFlagTest, ACellsBlastsCountUntilTheLastEndsOrTheCellGoes) {
  EXPECT_FALSE(board::GameTile::AnyBombing());
  auto* cell = engine::GameObject::Create("Cell")->AddComponent<board::GameTile>();
  cell->SetBombing(true);
  cell->SetBombing(true);
  cell->SetBombing(false);
  EXPECT_TRUE(board::GameTile::AnyBombing()) << "one of two blasts still runs";
  cell->SetBombing(false);
  EXPECT_FALSE(board::GameTile::AnyBombing());
  cell->SetBombing(true);
  cell->Setting({0, 0}, board::ETileKind::NORMAL, board::EDirection::DOWN);
  EXPECT_FALSE(board::GameTile::AnyBombing()) << "a cell set up afresh has no blast";
  cell->SetBombing(true);
  cell->IsDamagedThisTurn = true;
  engine::GameObject::Destroy(&cell->gameObject());
  engine::Runtime::Get().Step();
  EXPECT_FALSE(board::GameTile::AnyBombing()) << "a cell that goes takes its blast with it";
  EXPECT_FALSE(board::GameTile::AnyDamagedThisTurn());
}

// The end of a drop trusts a count of zero to mean no block's mark is on: every way a mark is set,
// cleared, copied and dropped must be counted. The passes tell a board whose marks moved from the
// changes, and marks newly on from the turns on: an assignment that flips a mark is one of each.
TEST(CountedFlagTest, DropMarksCountEveryLiveMarkThatIsOn) {
  using blocks::DropMark;
  const long long base = DropMark::OnCount();
  const unsigned long long changes = DropMark::Changes();
  const unsigned long long turnsOn = DropMark::TurnsOn();
  {
    DropMark a;
    a = true;
    a = true;
    EXPECT_EQ(DropMark::OnCount(), base + 1);
    EXPECT_EQ(DropMark::TurnsOn(), turnsOn + 1) << "set twice, turned on once";
    EXPECT_EQ(DropMark::Changes(), changes + 1);
    DropMark copy(a);
    EXPECT_EQ(DropMark::OnCount(), base + 2) << "a copy of a mark that is on";
    DropMark b;
    b = copy;
    EXPECT_EQ(DropMark::OnCount(), base + 3) << "a mark that is on assigned over one that is off";
    EXPECT_EQ(DropMark::TurnsOn(), turnsOn + 2);
    EXPECT_EQ(DropMark::Changes(), changes + 2) << "an assignment that turns a mark on";
    b = copy;
    EXPECT_EQ(DropMark::Changes(), changes + 2) << "an assignment that changes nothing";
    b = DropMark();
    EXPECT_EQ(DropMark::OnCount(), base + 2) << "a mark that is off assigned over one that is on";
    EXPECT_EQ(DropMark::TurnsOn(), turnsOn + 2);
    EXPECT_EQ(DropMark::Changes(), changes + 3) << "an assignment that turns a mark off";
    std::vector<DropMark> many(1, a);
    many.resize(8);  // reallocates: the copies count, the old ones go
    EXPECT_EQ(DropMark::OnCount(), base + 3);
    copy = false;
    EXPECT_EQ(DropMark::OnCount(), base + 2);
  }
  EXPECT_EQ(DropMark::OnCount(), base) << "marks dropped while on";
  EXPECT_GT(DropMark::Changes(), changes);
}
