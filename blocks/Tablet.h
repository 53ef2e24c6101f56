// The picture of a tablet: a big object whose size and picture come from the tablet catalogue.
#pragma once

#include <string>

#include "blocks/BigObject.h"

namespace blocks {

class Tablet : public BigObject {
 public:
  std::string sprite;
  void SetSprite(std::string s) { sprite = std::move(s); }

  // Obstacles: collected once no tablet floor is left on its cells.
  bool cleared = false;
  void Check();
  void Clear();
  // The size class of an area: 1, 2, 4, 6 and 9 cells give 0 to 4; any other area itself.
  static int SizeClass(int area);
  void Update() override { Check(); }
  bool WantsUpdate() const override { return true; }
};

}  // namespace blocks
