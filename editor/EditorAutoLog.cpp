/*
 * Formats the shared auto-play records as text and writes them in one go. The records are emptied
 * after a successful write, which also lets the next recorded play choose a new start stage and so
 * a new file name.
 */
#include "editor/EditorAutoLog.h"

#include <filesystem>

#include "editor/EditorAutoModeControll.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace editor {

std::string EditorAutoLog::FileName(int startStage) { return "TestStage " + std::to_string(startStage) + ".json"; }

std::string EditorAutoLog::Text(const std::vector<StageChallengeInfo>& records) {
  std::string text;
  for (const StageChallengeInfo& r : records) {
    text += "Stage : " + std::to_string(r._isStage);
    text += "\nStageChallengeCount : " + std::to_string(r._isChallenge_Count);
    text += "\nStageClearCount : " + std::to_string(r._isClearCount);
    text += "\nRamainMoveCount : [";
    // Holds one number per clear, so clears with 4 and 7 moves left read "[4, 7, ]" and a stage
    // without clears reads "[]".
    for (int moves : r.RemainMoveCount) text += std::to_string(moves) + ", ";
    // Failures are derived, not stored: 5 plays with 3 clears give 2.
    text += "]\nStageFailCount : " + std::to_string(r._isChallenge_Count - r._isClearCount);
    text += "\n\n";
  }
  return text;
}

bool EditorAutoLog::TestJson(const std::string& folder) {
  auto& records = EditorAutoModeControll::_isChallengeInfo;
  const std::string path = (std::filesystem::path(folder) / FileName(EditorAutoModeControll::_isStartStage)).string();
  std::string error;
  if (!engine::WriteFileAtomic(path, Text(records), &error)) {
    engine::Log::Error("auto test: ", path, " could not be written (", error, "); its ", records.size(),
                       " record(s) are kept for the next attempt");
    return false;
  }
  engine::Log::Info("auto test: wrote ", path);
  records.clear();
  return true;
}

}  // namespace editor
