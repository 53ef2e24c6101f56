// The vibration switch of the settings: a button whose mark shows whether the phone vibrates on
// blasts, flipping and storing the choice on each press.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class UIImage;
}  // namespace engine::ui

namespace popups {

class VibrationButton : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> img_Main;
  engine::Handle<engine::ui::Button> btn_Main;
  // [1] shown while vibration is on, [0] while off.
  const char* sprt_Toggles[2] = {"ui.lock", "ui.check"};

  void Start() override { Init(); }
  void Init();
  void ClickEvent();
  bool WantsUpdate() const override { return false; }

 private:
  void Show(bool on);
  bool bound_ = false;
};

}  // namespace popups
