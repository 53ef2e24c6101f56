// The explanation of a booster while it is picked: it shows over the top of the stage and lets
// taps through to the board, where the next tap on a piece uses the booster. Closing it (its
// button, the back key, or the booster's button again) puts the booster back; it also goes away
// by itself once the booster has been used.
#pragma once

#include <string_view>
#include <vector>

#include "scenes/PopupSetting.h"

namespace popups {

class UseItemPopup : public scenes::PopupSetting {
 public:
  UseItemPopup();

  int Item() const { return _itemValues; }

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;
  void Update() override;
  bool WantsUpdate() const override { return true; }

  void ItemSetting(int WhatItem);

  static engine::PrefabRef Template();

 private:
  void Close(bool cancelBooster);

  int _itemValues = -1;
  bool closed_ = false;
};

}  // namespace popups
