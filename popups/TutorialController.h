// The practice tutorial on the board. Some stages open with it: chapter by chapter it dims the
// board and the interface around it, lifts the cells it talks about above the dimming, points
// with a hand at the one swap the chapter allows, shows an explanation beside the guide character
// and moves on when the chapter's condition is met (the player's swap has resolved, or a touch).
// The stage rules drive it through the board's PracticeTutorial interface; its object is active
// exactly while the tutorial runs. A faulty tutorial file is refused with a log line and the
// stage plays without it.
#pragma once

#include <string>
#include <vector>

#include "board/PracticeTutorial.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "popups/TutorialChapter.h"

namespace engine::ui {
class LocalizedText;
class UIImage;
class UIText;
}  // namespace engine::ui

namespace popups {

class TutorialCharacter;
class TutorialHand;

class TutorialController : public engine::Component, public board::PracticeTutorial {
 public:
  static constexpr float kTouchDelay = 0.5f;

  // Scene objects (filled by TutorialSceneSetup).
  engine::Handle<engine::GameObject> darkBackground;  // the board's dim layer
  std::vector<engine::Handle<engine::ui::UIImage>> darkImages;
  engine::Handle<engine::ui::UIText> darkMoveText, darkMoveCountText;
  engine::Handle<TutorialCharacter> character;
  engine::Handle<engine::ui::UIText> explanationText;
  engine::Handle<engine::ui::LocalizedText> tutoComponent;
  engine::Handle<engine::GameObject> textbox;       // the box with the explanation
  engine::Handle<engine::GameObject> textboxGroup;  // the box and the character, moved together
  engine::Handle<TutorialHand> hand;
  engine::Handle<engine::GameObject> skipButton;
  engine::Handle<engine::ui::UIImage> touchArea;  // takes taps on the dimming in touch chapters
  std::vector<engine::Handle<engine::GameObject>> disableObjects;

  bool isFirstTurn = true;
  engine::Vec2 TextBoxYTopPosition{90, 700};
  engine::Vec2 TextBoxYDownPosition{90, -690};
  std::vector<TutorialChapter> chapters;
  int cNumber = 0;
  float touchDelayTime = 0;
  // The chapter file, for log lines ("PTutoData/TUTO0001").
  std::string source;

  // board::PracticeTutorial
  void Init() override;
  void TutorialStart() override;
  bool HasChapters() const override { return !chapters.empty(); }
  void ConditionClear(board::ETutorialCondition condition) override;
  void Exit() override;
  void EndTutorial() override;
  void HideHand() override;
  void CloseHighlight() override;
  void SetHandStatusExternal(bool value) override;
  bool IsActive() const override;
  board::ETutorialCondition Condition() const override { return condition_; }
  board::EDirection SwapDirection() const override { return swapDirection_; }
  board::CellPos SwapPosition() const override { return swapPosition_; }

  // A tap on the dimming (the touch area's button).
  void OnTouchDimming();
  // The skip button: the tutorial ends as on the back key.
  void OnClickSkip();

  // What the player sees now (the driver's "practice" dump).
  bool DimShown() const;
  bool HandShown() const;
  bool TextShown() const;
  bool CharacterShown() const;
  std::vector<board::CellPos> LitCells() const { return lit_; }

  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void Enter();
  void NextChapter();
  void SetDarkBackground(bool value);
  void SetHighlight(bool value);
  void SetHand(bool value);
  void SetTouchArea(bool value);
  void ShowDisableObjects(bool value);
  // Takes the interface's colours before the first dimming, so that lifting it restores them.
  void RememberInterfaceColours();
  // Refuses the whole tutorial when a chapter fails its checks; true when it may run.
  bool PassesChecks();

  board::ETutorialCondition condition_ = board::ETutorialCondition::NONE;
  board::EDirection swapDirection_ = board::EDirection::NONE;
  board::CellPos swapPosition_{};
  std::vector<board::CellPos> lit_;
  std::vector<engine::Color> imageColours_;
  struct TextColours {
    engine::Color color, outline, shadow;
  };
  TextColours moveText_{}, moveCount_{};
  bool coloursKept_ = false;
  bool dimOn_ = false;
};

}  // namespace popups
