// The animation through which extra moves reach a stage: "Continue" after a continue of the
// offer (five moves), "Reward" after the mission guide's ad (three moves). Each move arrives by
// its own clip event, with its sound and its star on the moves counter; the clip's end opens the
// board again. Only the reward at a stage's start begins the stage's tutorial: a continue comes in
// the middle of a play, whose tutorial is over or never was.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class UIText;
}

namespace popups {

class MovePlusPopup : public scenes::PopupSetting {
 public:
  static constexpr int kContinueMoves = 5;
  static constexpr int kRewardMoves = 3;
  static constexpr const char* kController = "MovePlus";

  MovePlusPopup();

  engine::Handle<engine::ui::UIText> countText;
  int Added() const { return added_; }

  void PressedBackKey() override;
  void OnPopupSetting() override { OpenHabits(); }
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Clip events.
  void StageMovePlus();
  void AnimEnd(bool startsTutorial);

  static engine::PrefabRef Template();

 private:
  int added_ = 0;
  bool ended_ = false;
};

}  // namespace popups
