// The phone's vibrator. The desktop has none, so a pulse is only written down (tests and the
// debug dump read the list); a phone build plugs its vibrator in as the device.
#pragma once

#include <functional>
#include <vector>

namespace engine {

enum class HapticStrength { Light, Medium, Heavy };

struct HapticPulse {
  HapticStrength strength = HapticStrength::Heavy;
};

class Haptics {
 public:
  using Device = std::function<void(const HapticPulse&)>;

  void SetDevice(Device device) { device_ = std::move(device); }
  void Pulse(HapticStrength strength = HapticStrength::Heavy);

  const std::vector<HapticPulse>& Pulses() const { return pulses_; }
  int Count() const { return int(pulses_.size()); }
  void Clear() { pulses_.clear(); }

 private:
  Device device_;
  std::vector<HapticPulse> pulses_;
};

}  // namespace engine
