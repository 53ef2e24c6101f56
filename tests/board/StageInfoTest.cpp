// The refill draw and the time-bomb countdown of the stage record.
#include <gtest/gtest.h>

#include <map>

#include "board/StageInfo.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

using blocks::EColor;
using blocks::EID;
using board::BlockInfo;
using board::StageInfo;

namespace {
board::BlockInfoRef Info(EID id, EColor c) { return std::make_shared<BlockInfo>(id, c, 1, 0); }
}  // namespace

TEST(StageInfoTest, TimeBombCountdownFollowsTheMoveLimit) {
  const std::vector<std::pair<int, int>> cases = {{0, 11},  {4, 12},  {5, 7},   {7, 9},   {9, 11},  {10, 12}, {20, 13},
                                                  {25, 14}, {30, 14}, {45, 16}, {50, 16}, {59, 16}, {60, 17}, {100, 21}};
  for (auto [moves, turns] : cases) EXPECT_EQ(StageInfo::TimeBombCountdown(moves), turns) << moves;

  StageInfo s;
  s.moveCount = 25;
  s.AddBasicBlock(Info(EID::NORMAL, EColor::RED), 0);
  s.AddBasicBlock(Info(EID::TIMEBOMB_ICE, EColor::NONE), 1);
  for (int i = 0; i < 20; ++i) {
    auto b = s.GetRandomBlock();
    ASSERT_TRUE(b);
    if (b->ID == EID::TIMEBOMB_ICE) {
      EXPECT_EQ(b->ETC, 14);
      EXPECT_EQ(b->color, EColor::RED);  // the weight-0 plain piece still lends its colour
    }
  }
}

TEST(StageInfoTest, WeightedDrawEdges) {
  engine::Random::Seed(3);
  StageInfo empty;
  EXPECT_EQ(empty.GetRandomBlock(), nullptr);
  EXPECT_EQ(empty.GetColorCount(), 0);

  // All weights 0: r is 0 and the first entry is picked.
  StageInfo zero;
  zero.AddBasicBlock(Info(EID::BOX, EColor::NONE), 0);
  zero.AddBasicBlock(Info(EID::NORMAL, EColor::BLUE), 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(zero.GetRandomBlock()->ID, EID::BOX);

  // The same record twice is one entry; two equal records are two.
  StageInfo s;
  auto red = Info(EID::NORMAL, EColor::RED);
  s.AddBasicBlock(red, 1);
  s.AddBasicBlock(red, 5);
  s.AddBasicBlock(Info(EID::NORMAL, EColor::RED), 1);
  s.AddBasicBlock(Info(EID::NORMAL, EColor::GREEN), 2);
  EXPECT_EQ(s.GetBlocks().size(), 3u);
  EXPECT_EQ(s.GetBlocks()[0].second, 1.f);
  EXPECT_EQ(s.GetColorCount(), 2);
  std::map<EColor, int> seen;
  for (int i = 0; i < 400; ++i) {
    auto b = s.GetRandomBlock();
    ASSERT_NE(b, s.GetBlocks()[0].first);  // always a new record
    ++seen[b->color];
  }
  EXPECT_EQ(seen.size(), 2u);
}

TEST(StageInfoTest, ARecolouredDrawWithoutPlainPiecesGivesAPlainPiece) {
  StageInfo s;
  s.AddBasicBlock(Info(EID::HORIZONTAL, EColor::NONE), 1);
  engine::Log::ResetCounts();
  auto b = s.GetRandomBlock();
  ASSERT_TRUE(b);
  EXPECT_EQ(b->ID, EID::NORMAL);
  EXPECT_NE(b->color, EColor::NONE);
  EXPECT_GT(engine::Log::WarningCount(), 0);

  // Ids that keep their colour need no plain piece.
  StageInfo box;
  box.AddBasicBlock(Info(EID::BOX, EColor::NONE), 1);
  EXPECT_EQ(box.GetRandomBlock()->ID, EID::BOX);
}
