// The base of everything the interface draws and hits: a colour, whether presses stop on it,
// and two multipliers the controls own (the transition tint of a button, the shown/hidden fade of
// a toggle's check mark) so that code setting the colour never fights the control.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/render/DrawList.h"

namespace engine::ui {

class UIGraphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  Color tint() const { return tint_; }
  void SetTint(Color c) { tint_ = c; }
  float shownAlpha() const { return shown_; }
  void SetShownAlpha(float a) { shown_ = a; }
  // Colour with the tint, fade and the alpha of groups above applied.
  Color DrawColor(float groupAlpha) const;

  RectTransform& rectTransform() const { return *gameObject().GetComponent<RectTransform>(); }
  // Appends this graphic's commands. screen: its rectangle in device pixels; pixelScale: device
  // pixels per local unit; groupAlpha: the fade of the groups above.
  virtual void Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) = 0;
  // The size the content would like, in local units (0 when it has no opinion).
  virtual Vec2 PreferredSize() const { return {}; }
  virtual const char* TypeName() const = 0;

  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  Color tint_ = Color::White();
  float shown_ = 1.f;
};

}  // namespace engine::ui
