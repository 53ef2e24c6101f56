// The flyer of a rewarded special: the booster picture that flies from the top of the board to
// a piece and, on landing, lets the caller turn that piece into the special. The pace is the
// flyer's own (0.1 s, a pop-in, 0.4 s, then a curved flight of 35 frames and a landing bounce),
// whatever flight time it is given. Each flight keeps its own landing: a second flight started
// while one is in the air runs beside it and never takes the first one's landing away; the
// caller checks on landing that its piece is still there to change.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "presentation/FlatCurve.h"

namespace presentation {

class RewardAdsGetItem : public engine::Component {
 public:
  static constexpr float kFlight = 0.5f;

  float StartScale = 1.7f;
  float addSpeed_1 = 0.004f;
  float addSpeed_2 = 0.0015f;
  FlatCurve scaleCurve{{{0, 0.f}, {0.15f, 1.9f}, {0.25f, 1.7f}}};
  FlatCurve scaleCurve_End{{{0, 1.2f}, {0.1f, 0.9f}, {0.2f, 1.f}}};
  std::string endSound = "CashBlockSelect";

  // `land` runs once when the flyer arrives; the caller checks that its piece is still there.
  void StartAnim(const std::string& sprite, engine::Vec3 start, engine::Vec3 end, float moveTime,
                 std::function<void()> land);

  const std::string& Sprite() const { return sprite_; }
  bool IsFlying() const { return flying_ > 0; }
  // The points of the curved part of a flight from s to e (35 with the default steps).
  std::vector<engine::Vec3> CurvePoints(engine::Vec3 s, engine::Vec3 e) const;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Fly(engine::Vec3 end, std::function<void()> land);
  std::string sprite_;
  float moveTime_ = 0;
  int flying_ = 0;
};

}  // namespace presentation
