// The statistics file of the auto-play test: its text for all-clear, all-fail and mixed
// records, the records kept when the file cannot be written, and emptied when it is.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "editor/EditorAutoLog.h"
#include "editor/EditorAutoModeControll.h"

namespace {

using editor::EditorAutoModeControll;

struct Case {
  const char* what;
  int stage;
  std::vector<std::pair<bool, int>> plays;  // cleared, moves left
  const char* text;
};

TEST(EditorAutoLogTest, RecordsBecomeTheirFiveLinesAndABlankOne) {
  // A move count is listed only for a cleared play, each followed by a comma and a space. In the
  // third case the clears left 3 and 0 moves, so the list is [3, 0, ] while the seven failed zeros
  // are absent; with no clears it is [].
  const std::vector<Case> cases = {
      {"nine clears", 5, std::vector<std::pair<bool, int>>(9, {true, 4}),
       "Stage : 5\nStageChallengeCount : 9\nStageClearCount : 9\nRamainMoveCount : [4, 4, 4, 4, 4, 4, 4, 4, 4, ]\n"
       "StageFailCount : 0\n\n"},
      {"every play failed", 7, std::vector<std::pair<bool, int>>(9, {false, 0}),
       "Stage : 7\nStageChallengeCount : 9\nStageClearCount : 0\nRamainMoveCount : []\nStageFailCount : 9\n\n"},
      {"two clears of nine", 12, {{true, 3}, {false, 0}, {false, 0}, {true, 0}, {false, 0}, {false, 0}, {false, 0}, {false, 0}, {false, 0}},
       "Stage : 12\nStageChallengeCount : 9\nStageClearCount : 2\nRamainMoveCount : [3, 0, ]\nStageFailCount : 7\n\n"},
  };
  for (const Case& c : cases) {
    // The records are static and outlive a case, so without this the text would also carry the
    // stage before.
    EditorAutoModeControll::_isChallengeInfo.clear();
    for (auto [cleared, moves] : c.plays) EditorAutoModeControll::RecordPlay(c.stage, cleared, moves);
    EXPECT_EQ(EditorAutoModeControll::_isStartStage, c.stage) << c.what;
    EXPECT_EQ(editor::EditorAutoLog::Text(EditorAutoModeControll::_isChallengeInfo), c.text) << c.what;
  }
  EditorAutoModeControll::_isChallengeInfo.clear();
}

TEST(EditorAutoLogTest, AFileThatCannotBeWrittenKeepsTheRecordsForTheNextAttempt) {
  namespace fs = std::filesystem;
  // The process id keeps test programs running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("gq_autolog_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // A directory under the file's own name makes the write fail, and does so even for a user whom
  // file permissions would not stop.
  fs::create_directories(dir / "TestStage 3.json");
  EditorAutoModeControll::_isChallengeInfo.clear();
  // Plays 0 and 2 are clears and play 1 is a failure, which gives three challenges, two clears,
  // one fail and the moves [6, 6, ].
  for (int i = 0; i < 3; ++i) EditorAutoModeControll::RecordPlay(3, i != 1, 6);

  EXPECT_FALSE(editor::EditorAutoLog::TestJson(dir.string()));
  // Stops the test when the record is gone, since the next check indexes it.
  ASSERT_EQ(EditorAutoModeControll::_isChallengeInfo.size(), 1u);
  EXPECT_EQ(EditorAutoModeControll::_isChallengeInfo[0]._isChallenge_Count, 3);

  // With the directory gone the name is free, and the same call writes the records that the failed
  // attempt kept.
  fs::remove_all(dir / "TestStage 3.json");
  EXPECT_TRUE(editor::EditorAutoLog::TestJson(dir.string()));
  EXPECT_TRUE(EditorAutoModeControll::_isChallengeInfo.empty());
  std::ifstream in(dir / "TestStage 3.json", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  EXPECT_EQ(s.str(), "Stage : 3\nStageChallengeCount : 3\nStageClearCount : 2\nRamainMoveCount : [6, 6, ]\nStageFailCount : 1\n\n");
  fs::remove_all(dir);
}

}  // namespace
