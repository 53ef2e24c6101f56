// The contents of one store package: lines of {item, amount, display text}, where the item NONE
// means coins and the others the four boosters. The shop rows read them to show what a package
// holds; the store grants them line by line.
#pragma once

#include <string>
#include <vector>

#include "board/EUseItem.h"

namespace services {

struct BuyItemInfo {
  board::EUseItem item = board::EUseItem::NONE;
  int intValue = 0;
  std::string textValue;
};

struct PackageInfo {
  std::vector<BuyItemInfo> buyItems;
};

}  // namespace services
