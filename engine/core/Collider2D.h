// Touch areas of world objects: a press inside one reaches the OnMouse* calls of the components
// on its object. Where colliders overlap, the one nearest the camera (lowest world z) wins, and
// among equals the one made last.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vec2 offset{};
  virtual bool OverlapPoint(Vec2 world) const = 0;
  bool WantsUpdate() const override { return false; }
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider2D>(*this); }
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
};

}  // namespace engine
