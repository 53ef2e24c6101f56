// A butterfly over the world map: its colour clip ("C0".."C2") tints the wings' picture through
// this component, while a move clip ("M0".."M2") on its parent flies it about the view.
#pragma once

#include "engine/anim/AnimColorTarget.h"
#include "engine/core/Component.h"

namespace scenes {

class WorldMapButterfly : public engine::Component, public engine::IAnimColorTarget {
 public:
  engine::Color AnimColor() const override;
  void SetAnimColor(const engine::Color& color) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace scenes
