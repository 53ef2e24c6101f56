// Puts the practice tutorial into every play scene: the board's dim layer, the controller's own
// interface (the touch area over the dimming, the hand, the guide character with the text box,
// the skip button) and the controller itself, inactive until a tutorial starts, handed to the
// stage rules. The interface around the board that the tutorial dims and hides is found when the
// tutorial first starts, since the in-stage display builds itself on its first frame.
#pragma once

namespace popups {

class TutorialController;

class TutorialSceneSetup {
 public:
  static constexpr const char* kSceneName = "GameScene";
  static constexpr int kCanvasOrder = 30;
  static constexpr int kDimOrder = 1000;  // over the board's layers, under the lifted cells (+1000)

  // Builds into every later load of the play scene; safe to call again.
  static void Register();
  // Builds into the active scene now (the scene listener calls it; tests may too).
  static TutorialController* Build();
  // Finds the in-stage display's images, move texts and booster buttons.
  static void CollectInterface(TutorialController& controller);
};

}  // namespace popups
