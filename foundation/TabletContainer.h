// Each tablet kind's picture and its size in cells, indexed by the tablet index a stage file
// stores in a tablet's hit points. An index the tables do not hold answers null / a zero size
// (and the stage data is at fault), never a crash.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "foundation/Sprite.h"

namespace foundation {

struct TabletSize {
  int width = 0;
  int height = 0;
  bool operator==(const TabletSize&) const = default;
};

class TabletContainer : public engine::Component {
 public:
  std::vector<Sprite> sprites;
  std::vector<TabletSize> size;

  const Sprite* GetSprite(int num) const;
  TabletSize GetSize(int num) const;

  // "tablet.<n>" pictures with the sizes given per index.
  void Fill(const std::vector<TabletSize>& sizes);

  bool WantsUpdate() const override { return false; }
};

}  // namespace foundation
