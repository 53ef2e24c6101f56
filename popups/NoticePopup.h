// The base of the short notices over a stage (few moves left, combo praise, shuffle): a word on a
// ribbon that neither dims the screen nor locks the board, shown by its clip for a moment and
// then removed. The notice also removes itself after its lifetime, so a clip that fails to fire
// its last event never leaves a notice behind.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "scenes/PopupSetting.h"

namespace popups {

class NoticePopup : public scenes::PopupSetting {
 public:
  static constexpr float kLifetime = 2.5f;
  static constexpr const char* kController = "Notice";

  NoticePopup();

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  // A notice template: the ribbon and its word (a term), under a root that lets presses through.
  static engine::PrefabRef Template(const std::string& field, const std::string& term,
                                    void (*addClass)(engine::GameObject&));

 private:
  engine::Routine RemoveLater();
};

}  // namespace popups
