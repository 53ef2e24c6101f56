// The offer of a booster the player has none of, opened from its button in a stage: four for
// coins (too few coins open the shop and the offer stays), or one for a rewarded ad.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class UIText;
}

namespace popups {

class BuyItemPopup : public scenes::PopupSetting {
 public:
  static constexpr int kJapaneseInfoMinSize = 24;
  engine::Handle<engine::ui::UIText> _itemPayGold;

  int Item() const { return _itemValues; }

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;

  void ItemSetting(int WhatItem);
  void BuyItem();
  void ShowAd();
  void OnClickShopButton();

  static engine::PrefabRef Template();

 private:
  int _itemValues = -1;
  bool closed_ = false;
  bool adPaid_ = false;
};

}  // namespace popups
