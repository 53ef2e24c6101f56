// Hands a clip's colour, alpha and sprite keys to the object's renderer, so that effect clips can
// fade and swap pictures on any sprite, line, particle or text of a template.
#pragma once

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/AnimSpriteTarget.h"
#include "engine/core/Component.h"

namespace presentation {

class AnimTint : public engine::Component, public engine::IAnimColorTarget, public engine::IAnimSpriteTarget {
 public:
  engine::Color AnimColor() const override;
  void SetAnimColor(const engine::Color& color) override;
  void SetAnimSprite(const std::string& spriteName) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
