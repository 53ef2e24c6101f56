// The editor's auto switches as the designer uses them: turning auto off writes the records
// (or nothing without any), full auto survives the reload of the editor scene and writes the
// old stage's file when the stage is changed by hand, and auto without full auto records
// nothing. Also the frame-rate label's colours at the band edges. Files go to the working
// directory, so each test runs in a scratch one.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorAutoModeControll.h"
#include "editor/TextFrame.h"
#include "tests/editor/EditorFixture.h"

namespace {

using editor::EditorAutoModeControll;

class EditorAutoModeTest : public EditorAutoTest {
 protected:
  void SetUp() override {
    EditorAutoTest::SetUp();
    CopyShipped(1);
    CopyShipped(2);
  }
};

TEST_F(EditorAutoModeTest, TurningAutoOffWritesTheRecordsSoFarAndNothingWithoutAny) {
  Open(1);
  Edit({{"auto", true}, {"auto_full", true}});
  Edit({{"auto", false}});
  EXPECT_FALSE(Written(1)) << "no record, no file";

  Edit({{"auto", true}});
  for (bool cleared : {true, false, true}) EditorAutoModeControll::RecordPlay(1, cleared, 5);
  EXPECT_EQ(Editor()["auto"]["records"][0]["plays"], 3);
  Edit({{"auto", false}});
  EXPECT_EQ(FileText(1), "Stage : 1\nStageChallengeCount : 3\nStageClearCount : 2\nRamainMoveCount : [5, 5, ]\nStageFailCount : 1\n\n");
  EXPECT_TRUE(Editor()["auto"]["records"].empty());
  EXPECT_TRUE(Editor()["auto"]["full"]) << "turning auto off leaves full auto as it was";
}

TEST_F(EditorAutoModeTest, FullAutoSurvivesTheReloadAndAHandMadeStageChangeWritesTheOldStageFirst) {
  Open(1);
  Edit({{"auto_full", true}});
  EditorAutoModeControll::RecordPlay(1, true, 7);
  EditorAutoModeControll::RecordPlay(1, true, 4);

  Open(1);  // the same stage again: its records go on
  engine::Json a = Editor()["auto"];
  EXPECT_TRUE(a["mode"]) << "full auto turns auto on at start-up";
  EXPECT_TRUE(a["toggle"]);
  EXPECT_EQ(a["records"].size(), 1u);
  EXPECT_FALSE(Written(1));

  Edit({{"stage", 2}});
  EXPECT_EQ(FileText(1), "Stage : 1\nStageChallengeCount : 2\nStageClearCount : 2\nRamainMoveCount : [7, 4, ]\nStageFailCount : 0\n\n");
  a = Editor()["auto"];
  EXPECT_TRUE(a["records"].empty());
  EXPECT_TRUE(a["mode"]);
}

TEST_F(EditorAutoModeTest, AutoWithoutFullAutoIsRestoredButRecordsNothing) {
  Open(1);
  Edit({{"auto", true}});
  Open(2);
  engine::Json a = Editor()["auto"];
  EXPECT_TRUE(a["toggle"]);
  EXPECT_FALSE(a["full"]);
  EXPECT_TRUE(a["records"].empty());
  Refused({{"do", "edit"}, {"auto", 1}});
  Refused({{"do", "edit"}, {"auto_full", "yes"}});
}

TEST(TextFrameTest, TheColourBandsStartAtThirtyFortyAndFifty) {
  struct Case {
    int fps;
    engine::Color colour;
  };
  const Case cases[] = {{29, {1, 0, 0, 1}}, {30, {1, 1, 0, 1}}, {39, {1, 1, 0, 1}}, {40, {0, 0, 1, 1}},
                        {49, {0, 0, 1, 1}}, {50, {0, 1, 0, 1}}, {0, {1, 0, 0, 1}}};
  for (const Case& c : cases) {
    const engine::Color got = editor::TextFrame::ColourFor(c.fps);
    EXPECT_EQ(got.r, c.colour.r) << c.fps;
    EXPECT_EQ(got.g, c.colour.g) << c.fps;
    EXPECT_EQ(got.b, c.colour.b) << c.fps;
    EXPECT_EQ(got.a, 1.f) << c.fps;
  }
  // A frame of exactly 1/30, 1/40 or 1/50 s is not a hair slower for the rounding of its length.
  for (int fps : {30, 40, 50, 60}) EXPECT_EQ(editor::TextFrame::FramesPerSecond(1.0 / fps), fps);
  EXPECT_EQ(editor::TextFrame::FramesPerSecond(1.0f / 50.0f), 50);
  EXPECT_EQ(editor::TextFrame::FramesPerSecond(0.0), 0);
}

}  // namespace
