#include <gtest/gtest.h>

#include <string>

#include "blocks/EID.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/ObstacleData.h"
#include "foundation/ResourceLoader.h"

namespace foundation {
namespace {

using blocks::BlockProperty;
using blocks::EDepth;
using blocks::EID;

// Flag letters: S swap, D drop, aD AnotherDrop, aS AnotherSwap, SP sidePop, SBP sideBombPop,
// CP colorPop, BP bombPop, Br isBreak, aP AnotherPop, SCP sideColorPop, AB AntiBomb.
bool Flag(const BlockProperty& p, const std::string& f) {
  if (f == "S") return p.moveProperty.Swap;
  if (f == "D") return p.moveProperty.Drop;
  if (f == "aD") return p.moveProperty.AnotherDrop;
  if (f == "aS") return p.moveProperty.AnotherSwap;
  if (f == "SP") return p.popProperty.SidePop;
  if (f == "SBP") return p.popProperty.SideBombPop;
  if (f == "CP") return p.popProperty.ColorPop;
  if (f == "BP") return p.popProperty.BombPop;
  if (f == "Br") return p.popProperty.Break;
  if (f == "aP") return p.popProperty.AnotherPop;
  if (f == "SCP") return p.popProperty.SideColorPop;
  if (f == "AB") return p.popProperty.AntiBomb;
  ADD_FAILURE() << "unknown flag " << f;
  return false;
}

void ExpectFlags(const BlockProperty& p, const std::string& list, bool want) {
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    std::string f = list.substr(start, end - start);
    if (!f.empty()) EXPECT_EQ(Flag(p, f), want) << f;
    start = end + 1;
  }
}

// What each family must and must not do, as play relies on it.
struct Family {
  EID id;
  bool hasRow;
  EDepth depth;
  const char* must;
  const char* mustNot;
};

const Family kFamilies[] = {
    // Plain pieces and specials keep the built-in rules; markers never become blocks.
    {EID::NONE, false, EDepth::NORMAL, "", ""},
    {EID::NORMAL, false, EDepth::NORMAL, "", ""},
    {EID::HORIZONTAL, false, EDepth::NORMAL, "", ""},
    {EID::VERTICAL, false, EDepth::NORMAL, "", ""},
    {EID::RHOMBUS, false, EDepth::NORMAL, "", ""},
    {EID::X, false, EDepth::NORMAL, "", ""},
    {EID::COLOR_BOMB, false, EDepth::NORMAL, "", ""},
    {EID::FISH, false, EDepth::NORMAL, "", ""},
    {EID::BLANK, false, EDepth::NORMAL, "", ""},
    {EID::BARRICADE, false, EDepth::NORMAL, "", ""},
    {EID::TUNNEL_ENTRANCE, false, EDepth::NORMAL, "", ""},
    {EID::TUNNEL_EXIT, false, EDepth::NORMAL, "", ""},
    {EID::RAIL, false, EDepth::NORMAL, "", ""},
    // Editor-only marker rows: no rule at all.
    {EID::SPECIAL_TILE, true, EDepth::SPECIAL, "", "S D CP BP Br"},
    {EID::TARGET_RELIC, true, EDepth::RELIC, "", "S D CP BP Br"},
    // Boxes break on side and bomb pops and hold still.
    {EID::BOX, true, EDepth::NORMAL, "SP BP Br", "S D CP aP"},
    {EID::BOX_COLOR, true, EDepth::NORMAL, "SCP BP Br", "S D SP CP aP"},
    {EID::METAL_BOX, true, EDepth::NORMAL, "BP Br", "S D CP aP"},
    {EID::BIG_SIDE, true, EDepth::NORMAL, "SP BP Br", "S D CP aP"},
    {EID::BIG_SIDE_COLOR, true, EDepth::NORMAL, "BP Br", "S D CP aP"},
    {EID::BIG_SIDE_DIRECTION, true, EDepth::NORMAL, "BP Br", "S D CP aP"},
    {EID::LAVA, true, EDepth::NORMAL, "SP BP Br", "S D CP aP"},
    {EID::CLAM, true, EDepth::NORMAL, "SP BP Br", "CP aP"},
    {EID::FIZZ, true, EDepth::NORMAL, "SP BP Br", "CP aP"},
    {EID::DOUBLE, true, EDepth::NORMAL, "SP BP Br", "CP aP"},
    {EID::TURN_BOX, true, EDepth::NORMAL, "Br", "S D CP aP"},
    // Falling obstacles: they drop through the board but never match.
    {EID::OAK, true, EDepth::NORMAL, "D aD SP BP Br", "CP aP"},
    {EID::METAL_OAK, true, EDepth::NORMAL, "D aD BP Br", "CP aP"},
    {EID::SHIELD, true, EDepth::NORMAL, "D aD BP Br AB", "CP aP"},
    // Pieces with a twist: they swap, fall and match like a piece.
    {EID::GLASS_COLOR, true, EDepth::NORMAL, "S D aD aS BP Br", ""},
    {EID::TIMEBOMB_ICE, true, EDepth::NORMAL, "S D aD aS CP BP Br", ""},
    {EID::TIMEBOMB_LAVA, true, EDepth::NORMAL, "S D aD aS CP BP Br", ""},
    {EID::GIFTBOX, true, EDepth::NORMAL, "S D aD aS CP BP Br", ""},
    {EID::CHAMELEON, true, EDepth::NORMAL, "S D aD aS CP BP Br", ""},
    // Relics travel with the pieces and are collected, never popped.
    {EID::DROP_RELIC1, true, EDepth::NORMAL, "S D aD aS", "CP BP Br aP"},
    {EID::DROP_RELIC2, true, EDepth::NORMAL, "S D aD aS", "CP BP Br aP"},
    {EID::DROP_RELIC3, true, EDepth::NORMAL, "S D aD aS", "CP BP Br aP"},
    // Floors under the piece let it move and match; gold breaks, jam stays.
    {EID::GOLD, true, EDepth::FLOOR, "aD aS aP BP Br", "S D"},
    {EID::JAM, true, EDepth::FLOOR, "aD aS aP", "S D Br"},
    {EID::TABLET_FLOOR, true, EDepth::FLOOR, "aD aS aP BP Br", "S D"},
    {EID::GEAR, true, EDepth::FLOOR, "aD aS aP", "S D Br"},
    {EID::TABLET, true, EDepth::TABLET, "aD aS aP", "S D Br"},
    {EID::RAIL_COVER, true, EDepth::OVER_RAIL, "aD aS aP", "S D"},
    // Covers hold their piece: nothing under them moves.
    {EID::ICE, true, EDepth::TOP, "SP BP Br", "aD aS"},
    {EID::BANDAGE, true, EDepth::TOP, "SP BP Br", "aD aS"},
    {EID::JAIL, true, EDepth::TOP, "CP BP Br", "aD aS"},
    {EID::CONNECTION, true, EDepth::TOP, "SP BP Br", "aD aS"},
    {EID::RELIC_IN_INVISIBLE_BOX, true, EDepth::TOP, "BP Br", "aD aS"},
    {EID::INVISIBLE_BOX, true, EDepth::TOP, "", "aD aS BP"},
    // Obstacles that outlive every hit.
    {EID::FACTION, true, EDepth::NORMAL, "SP BP", "Br CP aP"},
    {EID::ACTINIARIA, true, EDepth::NORMAL, "SP BP", "Br CP aP"},
    {EID::CREATOR_LAVA, true, EDepth::NORMAL, "SP BP", "Br CP aP"},
    {EID::CREATOR_BOMB, true, EDepth::NORMAL, "SP BP", "Br CP aP"},
    {EID::GEAR_CORE, true, EDepth::NORMAL, "", "S D CP BP Br aP"},
};

class ObstacleRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    int before = engine::Log::ErrorCount();
    data_.LoadObstacleData();
    EXPECT_EQ(engine::Log::ErrorCount(), before) << "the shipped BlockData logs an error";
  }
  DataContainer data_;
};

TEST_F(ObstacleRulesTest, EveryIdFollowsItsFamilyRules) {
  ASSERT_EQ(std::size(kFamilies), blocks::kEIDNames.size()) << "an id without a family";
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(std::string(blocks::ToString(f.id)));
    const BlockProperty* p = data_.GetObstacleDataOrNULL(f.id);
    ASSERT_EQ(p != nullptr, f.hasRow);
    if (!p) continue;
    EXPECT_EQ(p->depth, f.depth);
    ExpectFlags(*p, f.must, true);
    ExpectFlags(*p, f.mustNot, false);
  }
}

// Rules that keep the board from locking up, whatever the row.
TEST_F(ObstacleRulesTest, RowsKeepTheBoardPlayable) {
  for (const auto& [id, p] : data_.ObstacleRules()) {
    SCOPED_TRACE(std::string(blocks::ToString(id)));
    if (p.depth < EDepth::NORMAL) {
      // Below the piece: it must not lock the piece above it.
      EXPECT_TRUE(p.moveProperty.AnotherDrop && p.moveProperty.AnotherSwap && p.popProperty.AnotherPop);
    }
    if (p.depth == EDepth::NORMAL && !p.popProperty.ColorPop) {
      // A piece-layer obstacle that does not match must not let its cell be matched either.
      EXPECT_FALSE(p.popProperty.AnotherPop);
    }
  }
}

TEST(ObstacleDataRows, FirstRowWinsAndUnknownNamesAreSkippedWithALogLine) {
  engine::Runtime::Reset();
  const std::string text = R"({"obstacleDatas":[
      {"id":"BOX","depth":"NORMAL","drop":true},
      {"id":"BOX","depth":"TOP","swap":true,"bombPop":true},
      {"id":"WALL","depth":"NORMAL"},
      {"id":"ICE","depth":"CEILING"},
      {"id":"JAM","depth":"FLOOR","AnotherPop":true,"unknownKey":[1,2]}]})";
  int before = engine::Log::ErrorCount();
  auto r = ResourceLoader<ObstacleDataList>::Parse(text, "BlockData");
  ASSERT_TRUE(r.ok());
  auto rules = r.record.ToProperties("BlockData");
  EXPECT_EQ(engine::Log::ErrorCount(), before + 2);  // WALL and CEILING

  ASSERT_EQ(rules.count(EID::BOX), 1u);
  BlockProperty onlyDrop;
  onlyDrop.depth = EDepth::NORMAL;
  onlyDrop.moveProperty.Drop = true;
  EXPECT_EQ(rules.at(EID::BOX), onlyDrop);
  EXPECT_EQ(rules.count(EID::ICE), 0u);
  ASSERT_EQ(rules.count(EID::JAM), 1u);
  EXPECT_TRUE(rules.at(EID::JAM).popProperty.AnotherPop);
  EXPECT_EQ(rules.size(), 2u);
}

TEST(ObstacleDataRows, AFlagOfTheWrongTypeIsNamedInTheLog) {
  engine::Runtime::Reset();
  engine::Log::TakeRecent();
  auto r = ResourceLoader<ObstacleDataList>::Parse(R"({"obstacleDatas":[{"id":"BOX","depth":"NORMAL","swap":1}]})",
                                                   "BlockData");
  EXPECT_EQ(r.status, LoadStatus::Malformed);
  bool named = false;
  for (const auto& line : engine::Log::TakeRecent())
    named |= line.find("BlockData") != std::string::npos && line.find("obstacleDatas[0].swap") != std::string::npos;
  EXPECT_TRUE(named);
}

}  // namespace
}  // namespace foundation
