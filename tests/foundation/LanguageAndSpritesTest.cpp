/*
 * Checks which language the game picks and which pictures the sprite tables return, above all when
 * the request does not match the data. The language tests replace the stored number and the step
 * that applies a language with members of the fixture, so no player is needed. The sprite and
 * tablet tests fill a container by hand and look up entries that exist, entries that need a
 * fallback and entries that must give nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/Runtime.h"
#include "foundation/BISpriteChanger.h"
#include "foundation/LanguageManager.h"
#include "foundation/SpriteContainer.h"
#include "foundation/TabletContainer.h"

namespace foundation {
namespace {

using blocks::EColor;
using blocks::EID;

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::Device::SetLanguage("English");
    // These lambdas hold a pointer to the fixture while the store itself is static. TearDown has
    // to clear them, or a later call would reach a destroyed object.
    LanguageManager::SetNumberStore([this] { return stored_; }, [this](int n) { stored_ = n; });
    manager_.Language.apply = [this](const std::string& name) { applied_.push_back(name); };
  }
  void TearDown() override {
    LanguageManager::SetNumberStore({}, {});
    engine::Device::SetLanguage("");
  }
  int stored_ = 0;
  std::vector<std::string> applied_;
  LanguageManager manager_;
};

TEST_F(LanguageTest, FirstRunPicksTheDeviceLanguage) {
  struct Case {
    const char* device;
    int number;
    const char* name;
  };
  const Case cases[] = {{"German", 3, "German"},        {"Korean", 9, "Korean"},
                        {"ChineseTraditional", 12, "Chinese (TW)"}, {"ChineseSimplified", 11, "Chinese (SW)"},
                        {"Malay", 1, "English"},        {"Dutch", 1, "English"},
                        {"Arabic", 16, "Arabic"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    // 0 means that no language has been chosen. Without this reset, Init would keep the number of
    // the previous case and ignore the device.
    stored_ = 0;
    applied_.clear();
    engine::Device::SetLanguage(c.device);
    manager_.Init();
    EXPECT_EQ(stored_, c.number);
    ASSERT_EQ(applied_.size(), 1u);
    EXPECT_EQ(applied_[0], c.name);
  }
}

TEST_F(LanguageTest, StoredLanguageWinsOverTheDevice) {
  stored_ = 10;
  engine::Device::SetLanguage("German");
  manager_.Init();
  EXPECT_EQ(stored_, 10);
  EXPECT_EQ(applied_.back(), "Japanese");
}

TEST_F(LanguageTest, OutOfRangeNumbersFallBackToEnglish) {
  // The numbers run from 1 to 16, so 17 is the first one past the end.
  manager_.SetLanguage(17);
  EXPECT_EQ(stored_, 1);
  EXPECT_EQ(applied_.back(), "English");
  manager_.SetLanguage(12);
  EXPECT_EQ(manager_.GetLanguagesForNotification(), 3);
  EXPECT_STREQ(manager_.GetLanguages(), "Chinese (TW)");
  // Written past SetLanguage, which would have turned it into 1. The getters must cope with a bad
  // stored number themselves: no name, and 0 for notifications.
  stored_ = 40;
  EXPECT_EQ(manager_.GetLanguages(), nullptr);
  EXPECT_EQ(manager_.GetLanguagesForNotification(), 0);
}

TEST_F(LanguageTest, LogoChangesOnlyForJapaneseAndChinese) {
  BISpriteChanger logo;
  logo._japaneseBI = {"ui.logo.ja"};
  logo._chineseBI_SW = {"ui.logo.zh_sw"};
  logo._chineseBI_TW = {"ui.logo.zh_tw"};
  EXPECT_EQ(logo.LogoFor(10)->name, "ui.logo.ja");
  EXPECT_EQ(logo.LogoFor(12)->name, "ui.logo.zh_tw");
  EXPECT_EQ(logo.LogoFor(9), nullptr);
  // With no language stored, the logo follows the device language.
  engine::Device::SetLanguage("ChineseSimplified");
  EXPECT_EQ(logo.LogoFor(0)->name, "ui.logo.zh_sw");
}

void FillCatalogue(SpriteContainer& c) {
  // The box pictures are listed as 1, 3, 2, so looking up number 2 works only if they are placed
  // by number and not by position. The names ending in "x" and holding "NOPE" cannot be read as a
  // picture number or a block.
  c.FillFromCatalogue({"block.BOX.NONE.1", "block.BOX.NONE.3", "block.BOX.NONE.2", "block.NORMAL.RED.1",
                       "block.NORMAL.BLUE.1", "mission.BOX.NONE", "mission.NORMAL.RED", "mission.NORMAL.BLUE",
                       "cell.light", "cell.dark", "worldmap.tree", "block.BOX.NONE.x", "block.NOPE.RED.1", "ui.button"});
}

TEST(SpriteContainerTest, LookupsFallBackToTheFirstPictureAndMissesGiveNull) {
  SpriteContainer c;
  FillCatalogue(c);
  EXPECT_EQ(c.GetSpriteOrNull(EID::BOX, EColor::NONE, 2)->name, "block.BOX.NONE.2");
  EXPECT_EQ(c.GetSpriteOrNull(EID::BOX, EColor::NONE, 5)->name, "block.BOX.NONE.1");
  EXPECT_EQ(c.GetSpriteOrNull(EID::BOX, EColor::NONE, 0)->name, "block.BOX.NONE.1");
  // There is no green picture, so the first colour listed, red, stands in.
  EXPECT_EQ(c.GetSpriteOrNull(EID::NORMAL, EColor::GREEN, 1)->name, "block.NORMAL.RED.1");
  EXPECT_EQ(c.GetSpriteOrNull(EID::ICE, EColor::NONE, 1), nullptr);
  EXPECT_EQ(c.GetCountOfContainer(EID::NORMAL).size(), 2u);
  EXPECT_TRUE(c.GetCountOfContainer(EID::ICE).empty());
  EXPECT_EQ(c.GetTileSprite(7)->name, "cell.dark");
  EXPECT_EQ(c.GetTileSprite(4)->name, "cell.light");
  // In C++ -3 % 2 is -1, so an odd test that compares with 1 would return the light cell here.
  EXPECT_EQ(c.GetTileSprite(-3)->name, "cell.dark");
  EXPECT_EQ(c.GetWorldMapObjectImageOrNull("worldmap.tree")->name, "worldmap.tree");
  EXPECT_EQ(c.GetWorldMapObjectImageOrNull("worldmap.none"), nullptr);
  EXPECT_EQ(c.GetMissionImage(EID::BOX)->name, "mission.BOX.NONE");
  EXPECT_EQ(c.GetMissionImage(EID::NORMAL)->name, "mission.NORMAL.RED");
}

TEST(SpriteContainerTest, EmptyTablesNeverCrash) {
  SpriteContainer c;
  // Two depths of emptiness: the box has no colours at all, while ice has a colour with no
  // pictures. A fallback to the first entry must check for both.
  c.list.push_back({EID::BOX, {}});
  c.list.push_back({EID::ICE, {{EColor::NONE, {}}}});
  EXPECT_EQ(c.GetSpriteOrNull(EID::BOX, EColor::NONE, 1), nullptr);
  EXPECT_EQ(c.GetSpriteOrNull(EID::ICE, EColor::NONE, 1), nullptr);
  EXPECT_EQ(c.GetTileSprite(0), nullptr);
  EXPECT_EQ(c.GetMissionImage(EID::JAM), nullptr);
  EXPECT_EQ(c.GetSpriteOrNull(ExceptionList::IDTILE, EColor::NONE, 1), nullptr);
  // The later of two mission icons wins.
  c.MissionImages = {{EID::ICE, {"a"}}, {EID::ICE, {"b"}}};
  EXPECT_EQ(c.GetMissionImage(EID::ICE)->name, "b");
}

TEST(TabletContainerTest, IndexesOutsideTheTablesAnswerNothing) {
  TabletContainer t;
  // Two sizes give the indexes 0 and 1. Index 2 is one past the end and has no sprite, and -1
  // gives a default size.
  t.Fill({{2, 2}, {3, 2}});
  EXPECT_EQ(t.GetSprite(1)->name, "tablet.1");
  EXPECT_EQ(t.GetSize(1), (TabletSize{3, 2}));
  EXPECT_EQ(t.GetSprite(2), nullptr);
  EXPECT_EQ(t.GetSize(-1), TabletSize{});
}

}  // namespace
}  // namespace foundation
