// The phone's vibrator. The desktop has none, so a pulse is only written down (tests and the
// debug dump read the list); a phone build plugs its vibrator in as the device.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/RecentList.h"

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

  // The pulses since the last Clear, oldest first (the newest kKeptPulses at least), and how
  // many there were.
  const std::vector<HapticPulse>& Pulses() const { return pulses_.items(); }
  int Count() const { return count_; }
  void Clear() {
    pulses_.clear();
    count_ = 0;
  }
  static constexpr size_t kKeptPulses = 256;

 private:
  Device device_;
  RecentList<HapticPulse, kKeptPulses> pulses_;
  int count_ = 0;
};

}  // namespace engine
