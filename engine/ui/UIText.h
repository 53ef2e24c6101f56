// A label: text wrapped to its rectangle, aligned, with an optional outline and drop shadow.
// Best fit shrinks the font, down to a minimum size, until the text fits, as stage numbers and
// translated labels of uneven length need.
#pragma once

#include <string>

#include "engine/ui/UIGraphic.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class UIText : public UIGraphic {
 public:
  UIText() { raycastTarget = false; }  // labels let presses through to what they label

  std::string text;
  int fontSize = 40;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;
  bool outline = false;
  Color outlineColor = Color::Black();
  float outlineWidth = 2;
  bool shadow = false;
  Color shadowColor{0, 0, 0, 0.5f};
  Vec2 shadowDistance{2, -2};
  bool bestFit = false;
  int minSize = 10;

  void SetText(const std::string& t) { text = t; }
  // The font size drawn: fontSize, or the largest size from minSize up that fits with best fit.
  // With a pixel scale the fit is judged as drawn, in device pixels, at the size the renderer
  // rounds to; the answer is in local units all the same.
  int ResolvedFontSize(float pixelScale = 1) const;
  // The device-pixel font size drawn at a pixel scale, and the extent of its letters (wrapped as
  // the renderer wraps them, its outline kept inside the box).
  struct Drawn {
    int pixels = 0;
    Vec2 ink{};
  };
  Drawn DrawnAt(float pixelScale) const;
  Vec2 PreferredSize() const override;
  // The extent of the letters at a font size inside this label's rectangle (wrapped when it
  // wraps), in local units.
  Vec2 MeasureAt(int size) const;

 private:
  // Best fit asks the fonts, so it is worked out again only when what it depends on changes.
  struct FitKey {
    std::string text;
    int fontSize = 0, minSize = 0;
    bool wrap = false;
    Vec2 box{};
    float scale = 1;
    bool operator==(const FitKey&) const = default;
  };
  mutable FitKey fitKey_;
  mutable int fitSize_ = -1;

 public:

  void Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) override;
  const char* TypeName() const override { return "Text"; }
};

}  // namespace engine::ui
