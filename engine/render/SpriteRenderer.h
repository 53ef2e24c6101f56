// A picture in the world: a sprite of the library by name, tinted, flipped, sized in world units
// (by default its pixels over its pixels-per-unit, 128 for the board's pictures), placed by its
// object's transform and sorted by layer and order. Blocks use their depth as the sorting order.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  SpriteRenderer() = default;
  explicit SpriteRenderer(std::string spriteName) : spriteName_(std::move(spriteName)) {}

  Color color = Color::White();
  bool flipX = false, flipY = false;
  // World size; zero means the sprite's own size.
  Vec2 size{0, 0};

  const std::string& sprite() const { return spriteName_; }
  void SetSprite(const std::string& name);
  // The resolved sprite (null when the name is empty or unknown).
  const Sprite* spriteData();
  Vec2 drawSize();

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void Draw(DrawList& list, const RenderView& view) override;
  const char* kind() const override { return "sprite"; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<SpriteRenderer>(*this); }

 private:
  std::string spriteName_;
  const Sprite* cached_ = nullptr;
  uint64_t cachedEpoch_ = 0;
};

}  // namespace engine
