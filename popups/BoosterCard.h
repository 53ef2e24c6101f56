// The picture, shadow, name and explanation of one booster, as the buy and use popups show it:
// four pictures of which only the chosen one shows, and for the cross, bomb and colour booster
// that booster's shadow (the hammer has none).
#pragma once

#include "engine/core/GameObject.h"

namespace popups {

class BoosterCard {
 public:
  // "Item0".."Item3", "Shadow0".."Shadow3", "ItemName" and "ItemInfo" under parent: stacked at
  // height y, or in one row (picture left of the texts) when `row`.
  static void Build(engine::GameObject& parent, float y, bool row = false);
  // Shows booster b; false (nothing changes) for a number outside 0..3.
  static bool Show(engine::GameObject& parent, int b);
};

}  // namespace popups
