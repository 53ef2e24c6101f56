// The limited package's row in the limited offer: its coins in large type, each further line (a
// bonus of coins, boosters) with its picture and count, its price, and the price of a dearer
// product struck through beside it as the old price.
#pragma once

#include <string>

#include "popups/PackageSetting.h"

namespace popups {

class LimitedPackageSetting : public PackageSetting {
 public:
  // The store item whose price shows as the old one, and the package shown.
  int purchaserOldID = 4;
  int purchaserID = 7;
  engine::Handle<engine::ui::UIText> oldPrice;

  void Start() override;
  void Init(int num, const char* btnGrayImage) override;

  // 4000 as "4,000".
  static std::string Thousands(int value);
};

}  // namespace popups
