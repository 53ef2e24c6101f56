// Builds the shop's templates: the full shop with its package and coin tabs (the world map's
// shop, the play scene's shop and the main shop) and the coins-only shop of the world map's coin
// button. Each row, button and label is named so the driver can tap it.
#pragma once

#include "engine/core/GameObject.h"

namespace popups {

class ShopLayout {
 public:
  enum class Kind { WithTabs, CoinsOnly };
  static engine::PrefabRef Template(const char* field, Kind kind);
};

}  // namespace popups
