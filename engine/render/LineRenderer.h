// A strip through a list of points with a width along its length and a colour gradient, drawn
// as a band of triangles (the lightning bolts: a faint main line, a white core and a coloured
// line, each of five points, whose gradient keys the effect rewrites every frame). A sprite
// gives it a texture that its material's offset can scroll.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;
  float startWidth = 0.1f, endWidth = 0.1f;
  // When it has keys, the width is widthCurve(t) * widthMultiplier instead of start/end.
  Curve widthCurve;
  float widthMultiplier = 1.f;
  Gradient colorGradient;
  std::string sprite;  // empty: solid
  LineTextureMode textureMode = LineTextureMode::Stretch;
  bool loop = false;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n) { positions_.resize(n > 0 ? n : 0); }
  // Inline: a bolt sets its fifteen points every frame.
  void SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) positions_[static_cast<size_t>(i)] = p;
  }
  Vec3 GetPosition(int i) const;
  void SetPositions(std::vector<Vec3> points) { positions_ = std::move(points); }
  const std::vector<Vec3>& positions() const { return positions_; }

  void SetStartColor(Color c);
  void SetEndColor(Color c);
  Color startColor() const { return colorGradient.Evaluate(0); }
  Color endColor() const { return colorGradient.Evaluate(1); }
  float WidthAt(float t) const;

  // A tint over the gradient, for tweens.
  Color tint = Color::White();
  Color GetColor() const override { return tint; }
  std::unique_ptr<Component> Clone() const override { return std::make_unique<LineRenderer>(*this); }
  void SetColor(Color c) override { tint = c; }
  void Draw(DrawList& list, const RenderView& view) override;
  const char* kind() const override { return "line"; }

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
