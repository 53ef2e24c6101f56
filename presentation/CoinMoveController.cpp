#include "presentation/CoinMoveController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace presentation {

void CoinMoveController::StartCurved() {
  auto angle = [] { return static_cast<float>(engine::Random::Visual().Range(-25, 25)); };
  // Fresh keys for every hop, so a coin used again does not pile up the old wobble.
  _curve_rotation.Set({{0, 0}, {0.15f, angle()}, {0.3f, angle()}, {0.45f, angle()}, {kTime, angle()}});
  running_ = true;
  StartCoroutine(Run());
}

engine::Routine CoinMoveController::Run() {
  float t = 0;
  while (t < kTime) {
    t += engine::Time::deltaTime();
    transform().localRotation = _curve_rotation.Evaluate(t);
    co_await engine::NextFrame();
  }
  transform().localRotation = 0;
  running_ = false;
}

}  // namespace presentation
