// The test play inside the editor scene and the full-auto cycle that drives it: the edited map
// (not the file) is what plays, the editor's own panels end it, the editing tools are shut while
// it runs, and full auto plays a stage nine times, writes its file and moves on, or stops at
// the last released stage. Statistics files go to the working directory: a scratch one here.
#include <regex>

#include "engine/ui/UiDriver.h"
#include "tests/editor/EditorFixture.h"

namespace {

class EditorTestPlayTest : public EditorAutoTest {
 protected:
  // Plays on until the dump answers `done`, at most `seconds` of game time.
  template <class Done>
  engine::Json RunUntil(Done done, int seconds) {
    for (int i = 0; i < seconds; ++i) {
      engine::Json ed = Editor();
      if (done(ed)) return ed;
      Do({{"do", "seconds"}, {"s", 1}});
    }
    return Editor();
  }
  // A stage that cannot be lost (one red piece to collect in 30 moves) or cannot be won.
  void MakeSure(bool winnable) {
    Edit({{"moves", winnable ? 30 : 1}});
    Edit({{"mission", {{"id", "NORMAL"}, {"color", "RED"}, {"count", winnable ? 1 : 999}}}});
  }
};

TEST_F(EditorTestPlayTest, TheEditedMapPlaysWithTheEditingToolsShutAndEditingComesBack) {
  CopyShipped(1);
  Open(1);
  Edit({{"moves", 3}});
  const engine::Json before = Editor()["cells"];
  Edit({{"test", true}});
  engine::Json ed = RunUntil([](const engine::Json& e) { return e["test"]["state"] == "WAITUSERINPUT"; }, 10);
  EXPECT_TRUE(ed["test"]["running"]);
  EXPECT_EQ(ed["test"]["moves"], 3) << "the play takes the edited moves, not the file's";
  EXPECT_EQ(ed["test"]["panel"], "none");
  Refused({{"do", "edit"}, {"paint", {{4, 4}}}});
  Refused({{"do", "edit"}, {"save", true}});
  Refused({{"do", "edit"}, {"test", true}});

  Edit({{"test", false}});
  ed = Editor();
  EXPECT_FALSE(ed["test"]["running"]);
  EXPECT_EQ(ed["cells"], before) << "the play leaves the edited stage as it was";
  Refused({{"do", "edit"}, {"test", false}});
  Edit({{"tile", "VOID"}, {"paint", {{4, 4}}}});
  EXPECT_EQ(CellAt(Editor(), 4, 4)["kind"], "VOID") << "editing works again";
}

TEST_F(EditorTestPlayTest, AutoWithoutFullAutoPlaysToTheFailPanelAndNoFurther) {
  CopyShipped(1);
  Open(1);
  MakeSure(false);
  Edit({{"auto", true}, {"test", true}});
  engine::Json ed = RunUntil([](const engine::Json& e) { return e["test"]["panel"] != "none"; }, 30);
  EXPECT_EQ(ed["test"]["panel"], "fail");
  EXPECT_EQ(ed["test"]["moves"], 0);
  Do({{"do", "seconds"}, {"s", 5}});
  ed = Editor();
  EXPECT_TRUE(ed["test"]["running"]) << "the play stays on its panel";
  EXPECT_EQ(ed["test"]["panel"], "fail");
  EXPECT_TRUE(ed["auto"]["records"].empty());
}

TEST_F(EditorTestPlayTest, FullAutoClearsNineTimesWritesTheFileAndOpensTheNextStage) {
  CopyShipped(1);
  CopyShipped(2);
  Open(1);
  MakeSure(true);
  Edit({{"auto", true}, {"auto_full", true}, {"test", true}});
  engine::Json ed = RunUntil([](const engine::Json& e) { return e["stage"] == 2; }, 400);
  ASSERT_EQ(ed["stage"], 2);
  const std::string text = FileText(1);
  std::smatch m;
  ASSERT_TRUE(std::regex_match(text, m, std::regex("Stage : 1\nStageChallengeCount : 9\nStageClearCount : 9\n"
                                                   "RamainMoveCount : \\[((?:\\d+, ){9})\\]\nStageFailCount : 0\n\n")))
      << text;
  EXPECT_TRUE(ed["auto"]["records"].empty() || ed["auto"]["records"][0]["stage"] == 2);
  // The next stage's first play starts by itself.
  ed = RunUntil([](const engine::Json& e) { return e["test"]["running"] == true; }, 5);
  EXPECT_TRUE(ed["test"]["running"]);
}

TEST_F(EditorTestPlayTest, FullAutoOnTheLastReleasedStageFailsNineTimesAndStopsThere) {
  CopyShipped(1);  // the only stage file: stage 1 is the last released one
  Open(1);
  MakeSure(false);
  Edit({{"auto", true}, {"auto_full", true}, {"test", true}});
  engine::Json ed = RunUntil([](const engine::Json& e) { return e["auto"]["mode"] == false; }, 400);
  EXPECT_FALSE(ed["auto"]["mode"]) << "the run ends with the last stage";
  EXPECT_EQ(ed["stage"], 1);
  EXPECT_EQ(FileText(1), "Stage : 1\nStageChallengeCount : 9\nStageClearCount : 0\nRamainMoveCount : []\nStageFailCount : 9\n\n");
}

TEST_F(EditorTestPlayTest, EndingAPlayByHandUnderFullAutoStartsTheNextOneAboutTwoSecondsLater) {
  CopyShipped(1);
  Open(1);
  Edit({{"auto_full", true}, {"test", true}});
  Edit({{"test", false}});
  Do({{"do", "seconds"}, {"s", 1.5}});
  EXPECT_FALSE(Editor()["test"]["running"]) << "auto is off: no cycle";

  Edit({{"auto", true}, {"test", true}});
  Edit({{"test", false}});
  Do({{"do", "seconds"}, {"s", 1.5}});
  EXPECT_FALSE(Editor()["test"]["running"]);
  Do({{"do", "seconds"}, {"s", 1}});
  EXPECT_TRUE(Editor()["test"]["running"]);
}

}  // namespace

namespace {

// The same through the scene's own buttons, as the designer's mouse reaches them.
TEST_F(EditorTestPlayTest, TheTestAutoAndReturnButtonsDriveAPlayToItsPanelAndBack) {
  engine::ui::RegisterUiDriver();
  CopyShipped(1);
  Open(1);
  MakeSure(true);
  Do({{"do", "tap"}, {"name", "TestButton"}});
  EXPECT_TRUE(Editor()["test"]["running"]);
  Refused({{"do", "tap"}, {"name", "Save"}});  // the editing tools are hidden
  Do({{"do", "tap"}, {"name", "AutoToggle"}});
  EXPECT_TRUE(Editor()["auto"]["mode"]);
  engine::Json ed = RunUntil([](const engine::Json& e) { return e["test"]["panel"] != "none"; }, 60);
  EXPECT_EQ(ed["test"]["panel"], "victory");
  Do({{"do", "tap"}, {"name", "VictoryPanelBack"}});
  ed = Editor();
  EXPECT_FALSE(ed["test"]["running"]);
  EXPECT_EQ(ed["test"]["panel"], "none");
  Do({{"do", "tap"}, {"name", "Save"}});
  Do({{"do", "tap"}, {"name", "AutoToggle"}});
  EXPECT_FALSE(Editor()["auto"]["mode"]);
}

}  // namespace
