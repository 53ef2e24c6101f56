/*
 * Logs each pulse first, then hands it to the device if set.
 */
#include "engine/audio/Haptics.h"

namespace engine {

void Haptics::Pulse(HapticStrength strength) {
  const HapticPulse pulse{strength};
  pulses_.push_back(pulse);
  ++count_;
  if (device_) device_(pulse);
}

}  // namespace engine
