// Hands a clip's colour, alpha and sprite keys to the object's renderer, so that effect clips can
// fade and swap pictures on any sprite, line, particle or text of a template.
#pragma once

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/AnimSpriteTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

namespace presentation {

class AnimTint : public engine::Component, public engine::IAnimColorTarget, public engine::IAnimSpriteTarget {
 public:
  engine::Color AnimColor() const override;
  void SetAnimColor(const engine::Color& color) override;
  // A keyed alpha reads and writes the renderer's colour through one look-up.
  void SetAnimAlpha(float alpha) override;
  void SetAnimSprite(const std::string& spriteName) override;
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AnimTint>(*this); }
  void Relink(const engine::CloneMap& map) override { renderer_ = map.Of(renderer_.Get()); }

 private:
  // The object's first renderer, looked up again only once it is gone: a clip keys colours
  // every frame, and components are only ever added behind it.
  engine::Renderer* Target() const;
  mutable engine::Handle<engine::Component> renderer_;
};

}  // namespace presentation
