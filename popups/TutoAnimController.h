// Picks and plays one mini tutorial's demonstration: the animation named "Tutorial" + its number
// on the little demo board, and the explanation term shown under it. Demonstrations 33 and 34 both
// explain the gear (turning either way). The time-bomb demonstration shows the bomb's start count
// when each loop begins and one less after the move, as its clip's events would.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class LocalizedText;
class UIText;
}  // namespace engine::ui

namespace popups {

class TutoDemoBoard;

class TutoAnimController : public engine::Component {
 public:
  static constexpr int kCount = 35;

  engine::Handle<TutoDemoBoard> demoBoard;
  engine::Handle<engine::ui::LocalizedText> TutorialText;
  // The time-bomb counter: the label that shows it and its start value.
  engine::Handle<engine::ui::UIText> TimeBombText;
  int TimeBombTurn = 5;

  // The explanation term of demonstration n; "" outside 0..34.
  static std::string TermOf(int num);

  // Sets the trigger "Tutorial" + num and, for 0..34, the term, and starts that demonstration.
  void OnWhatTutorial(int num);
  void TimeBombStart();
  void TimeBombUpdate();

  void Start() override;

  const std::string& Trigger() const { return trigger_; }
  int Number() const { return number_; }
  // Whole loops of the demonstration played since it started.
  int Loops() const { return loops_; }

 private:
  engine::Routine Loop(int num);
  void Begin();

  std::string trigger_;
  int number_ = -1;
  int loops_ = 0;
  bool started_ = false;
};

}  // namespace popups
