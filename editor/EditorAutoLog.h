// The statistics file of the auto-play test: each stage record as five plain-text lines and a
// blank line, in the form the designers' spreadsheets already read (so the odd spelling and the
// trailing ", " stay). Named after the stage the records began on.
#pragma once

#include <string>
#include <vector>

#include "editor/StageChallengeInfo.h"

namespace editor {

class EditorAutoLog {
 public:
  static std::string FileName(int startStage);
  static std::string Text(const std::vector<StageChallengeInfo>& records);
  // Writes the records of the auto-play test into `folder` and empties them. A file that cannot
  // be written is logged and the records are kept for the next attempt; false then.
  static bool TestJson(const std::string& folder = ".");
};

}  // namespace editor
