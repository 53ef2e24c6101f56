/*
 * Keeps the button's mark in step with the stored player setting: Init draws the stored value and
 * binds the click, and each click flips the setting and redraws from what was stored.
 */
#include "popups/VibrationButton.h"

#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "foundation/PlayerData.h"

namespace popups {

void VibrationButton::Init() {
  auto* player = foundation::PlayerData::GetInstance();
  Show(player && player->IsVibOn());
  // Init may be called again besides Start; a second listener would flip the setting back within
  // the same press.
  if (bound_) return;
  if (engine::ui::Button* button = btn_Main.Get()) {
    bound_ = true;
    // The listener keeps a handle instead of `this`, so a click after the component is gone does
    // nothing.
    engine::Handle<VibrationButton> self(this);
    button->onClick.AddListener([self] {
      if (VibrationButton* b = self.Get()) b->ClickEvent();
    });
  }
}

void VibrationButton::ClickEvent() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  player->SetIsVibOn(!player->IsVibOn());
  Show(player->IsVibOn());
}

void VibrationButton::Show(bool on) {
  if (engine::ui::UIImage* image = img_Main.Get()) image->sprite = sprt_Toggles[on ? 1 : 0];
}

}  // namespace popups
