// One booster of the shop for coins: its price label and its button, which buys a single booster
// when the coins reach (with the "bought" message and the counters counting down) and says "not
// enough coins" otherwise.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class UIText;
}

namespace popups {

class ShopItemScript : public engine::Component {
 public:
  engine::Handle<engine::ui::UIText> itemPriceText;
  // The booster, 0 hammer .. 3 colour.
  int init = 0;
  int itemPrice = 0;
  int itemNumber = 0;

  void Init();
  void BuyItem();
  bool WantsUpdate() const override { return false; }
};

}  // namespace popups
