/*
 * Lays children in one row or column, chosen by vertical_. ApplyLayout measures all of them first,
 * since the block's total size decides where it starts, then places them one after another. Sizes
 * along the line are the children's own.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LinearLayoutGroup::ApplyLayout() {
  auto kids = LayoutChildren();
  if (kids.empty()) return;
  Vec2 own = gameObject().GetComponent<RectTransform>()->size();
  float innerCross = vertical_ ? own.x - padding.left - padding.right : own.y - padding.top - padding.bottom;
  std::vector<Vec2> sizes;
  float along = 0, cross = 0;
  for (auto* k : kids) {
    Vec2 s = k->size();
    // Stretches the child across the line to the padded inner size.
    if (childControlCross) (vertical_ ? s.x : s.y) = innerCross;
    sizes.push_back(s);
    along += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  along += spacing * float(kids.size() - 1);
  Vec2 block = vertical_ ? Vec2{cross, along} : Vec2{along, cross};
  Vec2 start = BlockStart(block);
  int a = int(childAlignment);
  float crossFrac = vertical_ ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  float pos = 0;
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 s = sizes[i];
    // Each child is aligned within the widest one: with a cross size of 100, a child of 60 and
    // fraction 0.5, it moves in by 20.
    float offCross = (cross - (vertical_ ? s.x : s.y)) * crossFrac;
    if (vertical_) PlaceChild(*kids[i], start.x + offCross, start.y + pos, s);
    else PlaceChild(*kids[i], start.x + pos, start.y + offCross, s);
    pos += (vertical_ ? s.y : s.x) + spacing;
  }
}

// Uses the children's present sizes, without the stretching that childControlCross applies. With
// no children, only the padding remains.
Vec2 LinearLayoutGroup::PreferredSize() const {
  auto kids = LayoutChildren();
  float along = 0, cross = 0;
  for (auto* k : kids) {
    Vec2 s = k->size();
    along += vertical_ ? s.y : s.x;
    cross = std::max(cross, vertical_ ? s.x : s.y);
  }
  if (!kids.empty()) along += spacing * float(kids.size() - 1);
  return vertical_ ? Vec2{cross + padding.left + padding.right, along + padding.top + padding.bottom}
                   : Vec2{along + padding.left + padding.right, cross + padding.top + padding.bottom};
}

}  // namespace engine::ui
