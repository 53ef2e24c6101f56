/*
 * Start sets the orthographic size once from the screen's shape, and Move runs a coroutine that
 * eases the local position to its target. The static IsMoving flag is backed by a per-object count
 * of running moves, which Move raises and the end of MoveRoutine lowers.
 */
#include "presentation/CameraWork.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace presentation {

float CameraWork::FittedSize(float aspect) {
  if (aspect <= 0 || aspect >= kReferenceAspect) return kReferenceSize;
  // The visible width is twice the size times the aspect, so this keeps it at 7.5 units: an aspect
  // of 0.45 gives a size of about 8.33.
  return kReferenceAspect / aspect * kReferenceSize;
}

void CameraWork::Start() {
  auto* cam = GetComponent<engine::Camera>();
  if (!cam) cam = engine::Camera::main();
  const int w = engine::Device::ScreenWidth();
  const int h = engine::Device::ScreenHeight();
  if (cam && w > 0 && h > 0) cam->orthographicSize = FittedSize(static_cast<float>(w) / static_cast<float>(h));
}

void CameraWork::Move(engine::Vec2 destination, float duration) {
  IsMoving = true;
  ++movesRunning_;
  if (moveStarted) moveStarted();
  StartCoroutine(MoveRoutine(transform().localPosition, {destination.x, destination.y, -10.f}, duration));
}

void CameraWork::SetPosition(engine::Vec2 position) { transform().localPosition = {position.x, position.y, 0.f}; }

void CameraWork::OnDestroy() {
  // The flag is shared, so an object with no move of its own leaves it alone.
  if (movesRunning_ > 0) IsMoving = false;
  movesRunning_ = 0;
}

engine::Routine CameraWork::MoveRoutine(engine::Vec3 from, engine::Vec3 to, float duration) {
  float t = 0;
  while (t < duration) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    // OutQuad starts fast and slows down: halfway through the time, k is already 0.75.
    const float k = engine::ApplyEase(engine::Ease::OutQuad, duration > 0 ? std::min(t / duration, 1.f) : 1.f);
    transform().localPosition = {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k,
                                 from.z + (to.z - from.z) * k};
  }
  // Lands exactly on the target; with a duration of zero or less the loop is skipped and this is
  // the only step.
  transform().localPosition = to;
  --movesRunning_;
  // Cleared first: the hand-over may look at the flag. A move that overlaps a later one leaves
  // the flag up until the last of them ends.
  IsMoving = movesRunning_ > 0;
  if (moveEnded) moveEnded();
}

}  // namespace presentation
