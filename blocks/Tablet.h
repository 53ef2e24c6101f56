// The picture of a tablet: a big object whose size and picture come from the tablet catalogue.
#pragma once

#include <string>

#include "blocks/BigObject.h"

namespace blocks {

class Tablet : public BigObject {
 public:
  std::string sprite;
  void SetSprite(std::string s) { sprite = std::move(s); }
};

}  // namespace blocks
