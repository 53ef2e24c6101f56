// A region that hides or reveals masked sprites: the board's mask covers the 9 by 9 window being
// played, so blocks of other sub-maps ("visible inside mask") stay hidden and highlighted ones
// (no mask interaction) show over the dimming. The shape is a sprite's opaque pixels or, without
// a sprite, a rectangle of `size` around the object. Every mask of a camera applies to every
// renderer with a mask interaction that the camera draws.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList.h"

namespace engine {

struct RenderView;

class SpriteMask : public Component {
 public:
  std::string sprite;      // empty: a rectangle
  Vec2 size{1, 1};         // world size of the rectangle (or of the sprite when set)
  Vec2 offset{0, 0};       // local offset of the rectangle's centre
  float alphaCutoff = 0.1f;

  // Appends the mask's shape for a camera.
  void AddTo(DrawList& list, const RenderView& view);

  bool WantsUpdate() const override { return false; }
  void OnEnable() override;
  void OnDisable() override;
  ~SpriteMask() override;
  static const std::vector<SpriteMask*>& All();

 private:
  void Unlist();
  bool listed_ = false;
};

}  // namespace engine
