/*
 * Keeps nine sub-map entries, each with a switch and a play order, and turns them into a sorted
 * list of codes. Changes to a switch or an order end in CheckSameOrder, which renews the red marks
 * and passes the list to onLayout; Reset skips that step. The changing methods refuse coordinates
 * outside 0 to 2 before At indexes the array.
 */
#include "editor/EditorMultiMap.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace editor {

EditorMultiMap::EditorMultiMap() {
  for (int my = 0; my < 3; ++my)
    for (int mx = 0; mx < 3; ++mx) {
      At(mx, my).mx = mx;
      At(mx, my).my = my;
    }
}

void EditorMultiMap::Reset() {
  for (auto& s : statuses_) {
    s._isToggle = false;
    s._isOrder = 0;
    s.red = false;
  }
}

void EditorMultiMap::ToggleChange(int mx, int my, bool on) {
  if (mx < 0 || mx > 2 || my < 0 || my > 2) return;
  EditorMultiMapStatus& s = At(mx, my);
  s._isToggle = on;
  if (on) {
    // An order set while the sub-map was off is kept. Otherwise the search starts at 1, so with 1
    // and 3 in use it gives 2.
    if (s._isOrder == 0) {
      int order = 1;
      auto taken = [&](int o) {
        return std::any_of(statuses_.begin(), statuses_.end(), [&](const auto& t) { return t._isToggle && t._isOrder == o; });
      };
      while (taken(order)) ++order;
      s._isOrder = order;
    }
  } else {
    s._isOrder = 0;
    if (onClearSubMap) onClearSubMap(mx, my);
  }
  CheckSameOrder();
}

void EditorMultiMap::MapOrderChange(int mx, int my, int order) {
  if (mx < 0 || mx > 2 || my < 0 || my > 2) return;
  At(mx, my)._isOrder = order;
  CheckSameOrder();
}

bool EditorMultiMap::SetMultiMapSetting(int intMatrix, int order) {
  const std::string digits = std::to_string(intMatrix);
  if (digits.size() > 2 || intMatrix < 0) {
    engine::Log::Info("Fail intValue");
    return false;
  }
  // 21 gives column 2, row 1; 5 gives column 0, row 5 and is refused.
  const int mx = intMatrix / 10, my = intMatrix % 10;
  if (mx > 2 || my > 2) {
    engine::Log::Info("Fail intValue");
    return false;
  }
  EditorMultiMapStatus& s = At(mx, my);
  s._isToggle = true;
  s._isOrder = order;
  CheckSameOrder();
  return true;
}

void EditorMultiMap::CheckSameOrder() {
  for (auto& s : statuses_) {
    s.red = false;
    if (!s._isToggle) continue;
    for (const auto& t : statuses_)
      if (&t != &s && t._isToggle && t._isOrder == s._isOrder) s.red = true;
  }
  if (onLayout) onLayout(GetMultiMap());
}

std::vector<int> EditorMultiMap::GetMultiMap() const {
  std::vector<const EditorMultiMapStatus*> used;
  for (const auto& s : statuses_)
    if (s._isToggle) used.push_back(&s);
  // With (1, 0) at order 2 and (0, 2) at order 1, the result is 2, 10.
  std::stable_sort(used.begin(), used.end(), [](auto* a, auto* b) { return a->_isOrder < b->_isOrder; });
  std::vector<int> out;
  for (auto* s : used) out.push_back(10 * s->mx + s->my);
  return out;
}

}  // namespace editor
