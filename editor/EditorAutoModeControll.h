// The shared state of the auto-play test: whether the game plays its own hinted moves, whether a
// full test with statistics runs, the per-stage results and which stages are still to test.
// Header-only, because the turn states read it and the editor library builds on the board.
#pragma once

#include <functional>
#include <vector>

#include "editor/StageChallengeInfo.h"

namespace editor {

class EditorAutoModeControll {
 public:
  static inline bool _isAutoMode = false;
  static inline bool _isAutoFull = false;
  static inline std::vector<StageChallengeInfo> _isChallengeInfo;
  static inline int _isStartStage = 0;
  static inline int TestCount = 9;
  static inline int NowCount = 0;
  static inline std::vector<int> TestStageList;
  // Set while the editor scene lives: a recorded play lets its full-auto cycle go on.
  static inline std::function<void()> playRecorded;

  // A play of the current stage ended; `cleared` adds a clear with its moves left.
  static void RecordPlay(int stage, bool cleared, int movesLeft) {
    if (_isChallengeInfo.empty()) _isStartStage = stage;
    bool found = false;
    for (auto& info : _isChallengeInfo) {
      if (info._isStage != stage) continue;
      found = true;
      ++info._isChallenge_Count;
      if (cleared) {
        ++info._isClearCount;
        info.RemainMoveCount.push_back(movesLeft);
      }
    }
    if (!found) {
      StageChallengeInfo info;
      info._isStage = stage;
      info._isChallenge_Count = 1;
      info._isClearCount = cleared ? 1 : 0;
      if (cleared) info.RemainMoveCount.push_back(movesLeft);
      _isChallengeInfo.push_back(info);
    }
    if (playRecorded) playRecorded();
  }
};

}  // namespace editor
