// A time stamp kept in six stored whole numbers (year to second), as the roulette and the
// world-map ad coins keep theirs. A year of 0 means "never stamped"; stored numbers that make no
// time (a tampered or half-written stamp) are reported once and read as never stamped, so a
// broken stamp frees the offer rather than locking it for ever.
#pragma once

#include <optional>

#include "engine/core/DateTime.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class EventStamp {
 public:
  enum class Kind { Roulette, WorldMap };

  explicit EventStamp(Kind kind) : kind_(kind) {}

  bool IsSet(const foundation::PlayerData& player) const;
  // The stored time; none when never stamped or when the numbers make no time.
  std::optional<engine::DateTime> Read(const foundation::PlayerData& player) const;
  void Write(foundation::PlayerData& player, const engine::DateTime& time) const;
  // Seconds from the stamp to now (positive once it lies behind); none without a stamp.
  std::optional<double> SecondsSince(const foundation::PlayerData& player, const engine::DateTime& now) const;
  // At least 24 hours have passed: the whole days of (stamp - now), truncated toward zero, are
  // below 0.
  static bool DayHasPassed(double secondsSince) { return secondsSince >= 86400.0; }

 private:
  Kind kind_;
};

}  // namespace rewards
