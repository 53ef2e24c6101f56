// The celebration of a won stage. It opens over the board with fireworks, locks the back key and
// the board's vibration through the host's stage-clear flag, and at its start point hands the
// turn to the bonus (ClearCeremony); from then one tap on the screen skips the rest of the bonus.
// The host closes it when the clear result takes over.
#pragma once

#include "popups/ClearCeremony.h"
#include "scenes/PopupSetting.h"

namespace popups {

class CongratulationClearPopup : public scenes::PopupSetting {
 public:
  static constexpr const char* kController = "CongratulationClear";

  CongratulationClearPopup();

  const ClearCeremony& Ceremony() const { return ceremony_; }

  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void StartCeremony() { ceremony_.StartCeremony(); }
  // The tap area's press.
  void TouchSkipScreen() { ceremony_.TouchSkipScreen(); }

  static engine::PrefabRef Template();

 private:
  ClearCeremony ceremony_;
};

}  // namespace popups
