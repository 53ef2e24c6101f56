// The flyer of a rewarded special: the booster picture that flies from the top of the board to
// a piece and, on landing, lets the caller turn that piece into the special. The pace is the
// flyer's own (0.1 s, a scale-up, 0.4 s, then the flight), whatever flight time it is given.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace presentation {

class RewardAdsGetItem : public engine::Component {
 public:
  static constexpr float kFlight = 0.5f;

  // `land` runs once when the flyer arrives; the caller checks that its piece is still there.
  void StartAnim(const std::string& sprite, engine::Vec3 start, engine::Vec3 end, float moveTime,
                 std::function<void()> land);

  const std::string& Sprite() const { return sprite_; }
  bool IsFlying() const { return flying_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Fly(engine::Vec3 start, engine::Vec3 end);
  std::string sprite_;
  std::function<void()> land_;
  float moveTime_ = 0;
  bool flying_ = false;
};

}  // namespace presentation
