// The tutorial's pointing hand: a glove on the interface that presses on the swap cell and slides
// toward the neighbour to swap with, over and over. Which way it slides is set as four switches,
// "Up", "Down", "Left" and "Right" (at most one on); with none on it only taps the cell.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace popups {

class TutorialHand : public engine::Component {
 public:
  // One press, slide and lift, in seconds.
  static constexpr float kLoop = 1.5f;

  // Where the fingertip presses and where it slides to (local units of the hand's parent).
  void SetPath(engine::Vec2 from, engine::Vec2 to);
  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  void ClearBools();
  // The switch that is on ("" for none).
  std::string Direction() const;

  void OnEnable() override;
  void Update() override;

 private:
  void Pose(float t);

  engine::Vec2 from_{}, to_{};
  bool up_ = false, down_ = false, left_ = false, right_ = false;
  float time_ = 0;
};

}  // namespace popups
