// Text placed in the world (the score pops and counters on the board). Its size is given in
// pixels at the board's scale of 128 pixels per world unit, and it is rasterised at the size it
// really takes on the screen, rounded to whole pixels so that the backends' text caches hit.
#pragma once

#include <string>

#include "engine/render/Renderer.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class TextMesh : public Renderer {
 public:
  std::string text;
  int fontSize = 32;
  float characterSize = 1.f;
  Color color = Color::White();
  Color outlineColor = Color::Black();
  float outlineWidth = 0;  // pixels at the same scale as fontSize
  TextAnchor anchor = TextAnchor::MiddleCenter;
  HAlign alignment = HAlign::Center;

  void SetText(const std::string& t) { text = t; }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void Draw(DrawList& list, const RenderView& view) override;
  const char* kind() const override { return "text"; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<TextMesh>(*this); }
};

}  // namespace engine
