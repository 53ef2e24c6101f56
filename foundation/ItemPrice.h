// The coin prices of the four single boosters by item number (hammer, cross, bomb, colour), as the
// shop's item rows show and charge them.
#pragma once

namespace foundation {

struct ItemPrice {
  static constexpr int Item_0 = 300;
  static constexpr int Item_1 = 500;
  static constexpr int Item_2 = 600;
  static constexpr int Item_3 = 750;
  // Item numbers outside 1..3 cost Item_0, as the shop rows read them.
  static constexpr int ForItem(int itemNumber) {
    return itemNumber == 1 ? Item_1 : itemNumber == 2 ? Item_2 : itemNumber == 3 ? Item_3 : Item_0;
  }
};

}  // namespace foundation
