// One stage's results in the auto-play test: how often it was played and cleared, and the
// moves left at each clear, from which the editor reports how hard the stage is.
#pragma once

#include <vector>

namespace editor {

struct StageChallengeInfo {
  int _isStage = 0;
  int _isChallenge_Count = 0;
  int _isClearCount = 0;
  std::vector<int> RemainMoveCount;
};

}  // namespace editor
