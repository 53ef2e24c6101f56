/*
 * Reads the shared Runtime's clock fields afresh on each call, while the real-time reading keeps a
 * steady clock of its own.
 */
#include "engine/core/Time.h"

#include <chrono>

#include "engine/core/Runtime.h"

namespace engine {

float Time::deltaTime() { return Runtime::Get().deltaTime; }
float Time::unscaledDeltaTime() { return Runtime::Get().unscaledDeltaTime; }
float Time::fixedDeltaTime() { return Runtime::Get().fixedDeltaTime; }
float Time::time() { return static_cast<float>(Runtime::Get().time); }
double Time::timeAsDouble() { return Runtime::Get().time; }
float Time::unscaledTime() { return static_cast<float>(Runtime::Get().unscaledTime); }
float Time::realtimeSinceStartup() {
  // Set on the first call, so that call returns about zero and later ones count from it.
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<float>(std::chrono::steady_clock::now() - start).count();
}
float Time::timeScale() { return Runtime::Get().timeScale; }
// Negative scales are held at zero: -0.5 stores 0.
void Time::SetTimeScale(float s) { Runtime::Get().timeScale = s < 0 ? 0 : s; }
uint64_t Time::frameCount() { return Runtime::Get().frameCount(); }

}  // namespace engine
