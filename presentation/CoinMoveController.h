// The small coins of the weekly bonus: each draws a wobble of turns for its short hop (five keys
// over 0.6 s) and tilts along it while it runs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "presentation/FlatCurve.h"

namespace presentation {

class CoinMoveController : public engine::Component {
 public:
  static constexpr float kTime = 0.6f;
  FlatCurve _curve_rotation;

  void StartCurved();
  bool IsRunning() const { return running_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run();
  bool running_ = false;
};

}  // namespace presentation
