// One product as the shop shows it: the store's product id and its price as the store formats it.
#pragma once

#include <string>

namespace services {

struct ShopItemInfo {
  std::string PurchaserID;
  std::string PurchaserPrice;
};

}  // namespace services
