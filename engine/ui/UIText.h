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
  int ResolvedFontSize() const;
  Vec2 PreferredSize() const override;

  void Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) override;
  const char* TypeName() const override { return "Text"; }
};

}  // namespace engine::ui
