// The multi-map panel: which of the 3 by 3 sub-maps a stage uses and in which order it plays
// them. A sub-map switched on takes the lowest free order; one switched off has its cells
// emptied. Sub-maps sharing an order are marked red. Every change hands the layout on.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace editor {

struct EditorMultiMapStatus {
  int mx = 0;
  int my = 0;
  bool _isToggle = false;
  int _isOrder = 0;
  bool red = false;
};

class EditorMultiMap {
 public:
  // Told the new layout (10·mx + my by order) after every change, and asked to empty a sub-map
  // that is switched off.
  std::function<void(const std::vector<int>&)> onLayout;
  std::function<void(int mx, int my)> onClearSubMap;

  EditorMultiMap();
  // Switches sub-map (mx, my) on or off (entry 3·my + mx).
  void ToggleChange(int mx, int my, bool on);
  void MapOrderChange(int mx, int my, int order);
  // Switches on sub-map intMatrix = 10·mx + my with that order; more than two digits is refused
  // with "Fail intValue". False when refused.
  bool SetMultiMapSetting(int intMatrix, int order);
  // The used sub-maps sorted by order (equal orders in panel order), as 10·mx + my.
  std::vector<int> GetMultiMap() const;
  const std::array<EditorMultiMapStatus, 9>& Statuses() const { return statuses_; }
  // Every sub-map off, nothing emptied (a stage is about to be decoded).
  void Reset();

 private:
  EditorMultiMapStatus& At(int mx, int my) { return statuses_[static_cast<size_t>(3 * my + mx)]; }
  void CheckSameOrder();
  std::array<EditorMultiMapStatus, 9> statuses_{};
};

}  // namespace editor
