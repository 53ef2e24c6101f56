// The mission panel: the stage's missions in order, one row per piece (a colour for plain pieces,
// NONE for every other id) with its count. Setting a count of 0 removes the row.
#pragma once

#include <string>
#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"

namespace editor {

struct MissionInfo {
  blocks::EID eID = blocks::EID::NONE;
  blocks::EColor eColor = blocks::EColor::NONE;
  int MissionCount = 0;
};

class EditorMissionList {
 public:
  // Sets the count of the mission (id, colour), makes its row, or removes it for 0.
  void SetMission(blocks::EID id, blocks::EColor color, int count);
  // The count typed into row i: the field's whole number, 0 when it is none.
  bool MissionCounting(size_t row, const std::string& text);
  const std::vector<MissionInfo>& Rows() const { return rows_; }
  int CountOf(blocks::EID id, blocks::EColor color) const;
  void Clear() { rows_.clear(); }

 private:
  std::vector<MissionInfo> rows_;
};

// The editor's number fields read a whole number; anything else counts as 0.
int FieldNumber(const std::string& text);

}  // namespace editor
