// A picture on the interface by sprite name (an empty name draws a flat quad of its colour).
// Sliced images keep the sprite's border at pixel size while the middle stretches; filled
// images show part of the picture (bars, gauges, radial timers) by fill amount.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/UIGraphic.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };

class UIImage : public UIGraphic {
 public:
  std::string sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float v) { fillAmount_ = Clamp01(v); }
  // Sizes the rectangle to the sprite's own pixel size; false when the sprite is unknown.
  bool SetNativeSize();

  void Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) override;
  Vec2 PreferredSize() const override;
  const char* TypeName() const override { return "Image"; }

  // Pixel size of a sprite of the sprite library.
  static std::optional<Vec2> SpriteSize(const std::string& name);

 private:
  float fillAmount_ = 1.f;
};

}  // namespace engine::ui
