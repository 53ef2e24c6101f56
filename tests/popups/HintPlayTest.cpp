// The hint player of the driver: real drags of the hint move, bounded arguments, and a stage
// played to its end without the game's own auto mode.
#include "editor/EditorAutoModeControll.h"
#include "tests/popups/StageFlowFixture.h"

TEST_F(StageFlowTest, PlayHintsRefusesMoveCountsOutOfRangeOrOfTheWrongType) {
  LoadStage(2);
  const engine::Json bad[] = {
      {{"do", "play_hints"}},
      {{"do", "play_hints"}, {"moves", 0}},
      {{"do", "play_hints"}, {"moves", 1001}},
      {{"do", "play_hints"}, {"moves", -3}},
      {{"do", "play_hints"}, {"moves", "five"}},
      {{"do", "play_hints"}, {"moves", 2.5}},
  };
  for (const auto& cmd : bad) EXPECT_FALSE(Refusal(cmd).empty()) << cmd.dump();
}

TEST_F(StageFlowTest, PlayHintsDragsTheHintMoveAndCountsTheMovesItMade) {
  LoadStage(2);
  Seconds(3);
  auto* stage = board::StageManager::GetInstance();
  ASSERT_NE(stage, nullptr);
  const int before = stage->PreMoveCount;
  engine::Json answer = Do({{"do", "play_hints"}, {"moves", 2}});
  EXPECT_EQ(answer["moves"], 2);
  EXPECT_EQ(board::StageManager::GetInstance()->PreMoveCount, before - 2);
  EXPECT_FALSE(editor::EditorAutoModeControll::_isAutoMode);
}
