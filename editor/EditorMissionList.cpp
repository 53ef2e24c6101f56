/*
 * Reads whole numbers from typed text and keeps the mission rows, finding a row by a linear search
 * on its id and colour.
 */
#include "editor/EditorMissionList.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace editor {

using blocks::EColor;
using blocks::EID;

int FieldNumber(const std::string& text) {
  if (text.empty()) return 0;
  // strtol reports overflow through errno and does not clear it, so an old error would otherwise
  // reject good input. "12" gives 12, while "12a" stops at the a and gives 0.
  errno = 0;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) return 0;
  return static_cast<int>(v);
}

void EditorMissionList::SetMission(EID id, EColor color, int count) {
  // Colour counts for NORMAL alone; CountOf folds it the same way, so that both find the same row.
  const EColor c = id == EID::NORMAL ? color : EColor::NONE;
  auto it = std::find_if(rows_.begin(), rows_.end(), [&](const MissionInfo& m) { return m.eID == id && m.eColor == c; });
  if (it != rows_.end()) {
    if (count == 0) rows_.erase(it);
    else it->MissionCount = count;
    return;
  }
  if (count != 0) rows_.push_back({id, c, count});
}

bool EditorMissionList::MissionCounting(size_t row, const std::string& text) {
  if (row >= rows_.size()) return false;
  rows_[row].MissionCount = FieldNumber(text);
  return true;
}

int EditorMissionList::CountOf(EID id, EColor color) const {
  const EColor c = id == EID::NORMAL ? color : EColor::NONE;
  for (const auto& m : rows_)
    if (m.eID == id && m.eColor == c) return m.MissionCount;
  return 0;
}

}  // namespace editor
