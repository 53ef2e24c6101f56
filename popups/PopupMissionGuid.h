// The mission guide that opens every stage: the stage number and its missions, a rewarded ad for
// three extra starting moves, and one tap anywhere to start. While it shows, the turn waits (its
// clip holds the animation counter) and the board takes no swap; when it has gone it hands the
// extra moves to the +moves animation, or starts the stage's tutorial, or opens the board.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace popups {

class PopupMissionGuid : public scenes::PopupSetting {
 public:
  static constexpr const char* kController = "MissionGuid";

  engine::Handle<engine::GameObject> adsButton;
  bool IsTouched() const { return _isTouchable; }
  bool IsClickAds() const { return isClickAds; }

  void PressedBackKey() override { OffPopupSetting(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnDestroy() override;

  // The full-screen tap area: the first tap closes the guide.
  void OnClickScreen();
  // The extra-moves ad.
  void ShowAD();
  // Clip events.
  void StartAnimation();
  void EndAnimation();
  void SerchTutorial();

  static engine::PrefabRef Template();

 private:
  bool _isTouchable = false;
  bool isClickAds = false;
  bool holdsTurn_ = false;
  bool searched_ = false;
};

}  // namespace popups
