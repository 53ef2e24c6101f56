// The flight of a bonus missile (and of any small flyer that goes from one point to another and
// then reports): it flies its object from a start point to an end object's position in the given
// time, lands exactly there and on the next frame runs its callback once. The callback is where
// the caller lowers its in-flight count, so it runs even when the end object has gone (the
// missile then lands where the object was last seen).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace presentation {

class Moving : public engine::Component {
 public:
  float MoveTime = 0.4f;

  // `withSound` false while the player skips the bonus.
  void StartAnim(engine::Vec3 start, engine::GameObject* end, std::function<void()> action, float time,
                 bool withSound = true);

  bool IsFlying() const { return flying_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Fly(engine::Vec3 start);
  engine::Handle<engine::GameObject> end_;
  engine::Vec3 lastEnd_{};
  std::function<void()> action_;
  bool flying_ = false;
};

}  // namespace presentation
