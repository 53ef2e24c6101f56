// The editor's test-play interface on its canvas: the test button while editing, the button back
// to editing and the test-status panel (moves, score, missions, turn state, the auto test's
// records) while a test play runs, the auto toggle and full-auto button, and the editor's own
// victory and fail panels that stand in for the game's popups. It also frames the play board's
// camera over the board view, so the stage plays where it was painted.
#pragma once

#include <string>

#include "board/EDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace editor {

class EditorUI : public engine::Component {
 public:
  // Canvas units of the play board's area: the board view's square.
  static constexpr float kBoardLeft = 20, kBoardTop = 74, kBoardSide = 855;

  engine::Handle<engine::GameObject> victoryPopup, failPopup;

  void Awake() override;
  void LateUpdate() override;

  void ShowVictoryPopup();
  void ShowFailPopUp();
  // Hides both panels.
  void GameEnd();
  // Swaps the editing and test-play buttons (true as a test play starts).
  void isTest(bool testing);

  // "victory", "fail" or "none": the panel that ends the play on screen.
  std::string PanelShown() const;

  // The drop-direction indicator turned to the direction the gravity tool paints.
  void SetGravityRotation(board::EDirection d);
  board::EDirection GravityShown() const { return gravityShown_; }
  // Its arrow's turn in degrees (DOWN 0, RIGHT 90, UP 180, LEFT 270).
  float GravityAngle() const;

 private:
  void Build();
  void Refresh();
  void FrameCamera();

  engine::Handle<engine::GameObject> testButton_, editorButton_, testStatus_, boardArea_, gravityIndicator_;
  engine::Handle<engine::ui::UIText> statusText_, autoLabel_, fullLabel_, victoryText_, failText_;
  engine::Handle<engine::ui::UIImage> background_, gravityImage_;
  board::EDirection gravityShown_ = board::EDirection::DOWN;
};

}  // namespace editor
