// The play camera's framing: it fits the board's width to narrow screens and glides from one
// sub-map of a multi-map stage to another. The turn holds its input while the camera moves and,
// when a move ends, resolves the board again in the new window; the board layer plugs that
// hand-over in through `moveEnded`, so that this layer knows nothing of the turn states.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace presentation {

class CameraWork : public engine::Component {
 public:
  // True from the start of a move until its end; shared because the turn polls it without a
  // reference to the camera.
  static inline bool IsMoving = false;
  // Run at the start of every move and at its end, right after IsMoving is cleared.
  static inline std::function<void()> moveStarted;
  static inline std::function<void()> moveEnded;

  static constexpr float kReferenceAspect = 0.5622189f;  // 750 by 1334
  static constexpr float kReferenceSize = 6.67f;
  // The orthographic size that keeps the board's width on a screen of that aspect (w / h).
  static float FittedSize(float aspect);

  // Glides to (destination, -10) over duration seconds with the tween library's default ease.
  void Move(engine::Vec2 destination, float duration);
  // Puts the camera at (position, 0) at once; no wait, no hand-over.
  void SetPosition(engine::Vec2 position);

  void Start() override;
  // A move cut short with its object must not leave the turn waiting for ever.
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

 private:
  int movesRunning_ = 0;
  engine::Routine MoveRoutine(engine::Vec3 from, engine::Vec3 to, float duration);
};

}  // namespace presentation
