// One picture flying across a popup, from where a reward appears to the counter it joins: a coin
// from a star into the saving box, a chest's coins and boosters into their counts. The flight
// follows x and y curves (with a sideways swing for the coins) and a scale curve over its time,
// then lands: the landing call runs once and the picture removes itself. A flight whose popup
// goes away simply ends with it; the reward it shows was stored before it started.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine::ui {
class RectTransform;
}

namespace rewards {

class RewardFlight : public engine::Component {
 public:
  // Swing: out sideways first, falling in. Straight: eased from end to end. DropOut: leaves its
  // row straight down at the size of the picture it comes from, then glides to its place and grows
  // to full size there, so it never passes over the pictures beside the one it left.
  enum class Path { Swing, Straight, DropOut };

  // Starts a picture under layer (a full-screen root) flying from the centre of `from` to the
  // centre of `to` in seconds; null when either end is missing.
  static RewardFlight* Launch(engine::GameObject& layer, const std::string& sprite, engine::Vec2 size,
                              const engine::ui::RectTransform* from, const engine::ui::RectTransform* to,
                              float seconds, Path path, std::function<void()> landed);

  // Where a rectangle's centre lies in layer's local units.
  static engine::Vec2 LocalCentre(const engine::GameObject& layer, const engine::ui::RectTransform& r);
  // A rectangle's size in layer's local units.
  static engine::Vec2 LocalSize(const engine::GameObject& layer, const engine::ui::RectTransform& r);

  void Update() override;
  float elapsed() const { return elapsed_; }

 private:
  engine::AnimationCurve x_, y_, scale_;
  float seconds_ = 0.5f;
  float elapsed_ = 0;
  bool landed_ = false;
  std::function<void()> onLanded_;
};

}  // namespace rewards
