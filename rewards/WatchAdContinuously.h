// The world map's ad-coin popup: the cycle's progress bar and markers, the coins the next ad
// pays and the watch button; after the fourth ad a disabled button and the rest's count-down.
// A paid-out ad grants at once (coins with the coin-gain popup, on the fourth ad also the
// booster, shown 2.5 s later); closing the popup early loses nothing.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "rewards/AdCoinRules.h"
#include "scenes/PopupSetting.h"

namespace rewards {

class WatchAdContinuously : public scenes::PopupSetting {
 public:
  static constexpr const char* kField = "Pop_CoinAd";
  static constexpr float kBoosterShowDelay = 2.5f;

  engine::Handle<engine::GameObject> adBtn, disableBtn;
  engine::Handle<engine::ui::UIImage> coinImage, boosterImage, slider;
  engine::Handle<engine::ui::UIText> count, content, timer, coinText;
  std::vector<engine::Handle<engine::GameObject>> rewardNotice;
  double cool = AdCoinRules::kDefaultCool;

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override { CloseHabits(); }
  void OnButtonClick() override { PlayButtonSound(); }
  bool WantsUpdate() const override { return true; }
  void Update() override;

  void UIUpdate();
  void ShowAd();
  int LastBooster() const { return lastBooster_; }

  static engine::PrefabRef Template(double cool);

 private:
  engine::Routine ShowBoosterLater(int booster);
  int lastBooster_ = -1;
};

}  // namespace rewards
