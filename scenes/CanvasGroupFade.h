// Lets a clip's alpha key fade a whole popup: the animator hands "alpha" to the first colour
// target of the animated object, and this one passes it to the object's canvas group.
#pragma once

#include "engine/anim/AnimColorTarget.h"
#include "engine/core/Component.h"

namespace scenes {

class CanvasGroupFade : public engine::Component, public engine::IAnimColorTarget {
 public:
  engine::Color AnimColor() const override;
  void SetAnimColor(const engine::Color& color) override;
  void SetAnimAlpha(float alpha) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace scenes
