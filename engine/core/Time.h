// Frame time as the game reads it. Headless runs use a fixed step of 1/60 s held as a float,
// because the board's timers add float frame steps and must behave as they do on a device.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  static void SetTimeScale(float s);
  static uint64_t frameCount();
  static constexpr float kFixedStep = 1.0f / 60.0f;
};

}  // namespace engine
