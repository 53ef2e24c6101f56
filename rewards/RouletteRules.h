// The rules of the prize wheel, with no drawing: the per-cycle free spin and ad spin with their
// stored flags and time stamp, the 24-hour return and the cool-down after the ad spin, the
// weighted draw of a sector, the stop angle that lands the wheel inside it, and the fixed prize
// of each sector, granted the moment it is drawn.
#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "rewards/EventStamp.h"
#include "rewards/RewardItem.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class RouletteRules {
 public:
  struct Spin {
    int sector = 0;  // 1-based
    int turns = 0;
    float inset = 0;
    float stopAngle = 0;
  };

  // One sector's angle: 360 over the sector count in whole degrees (7 sectors give 51).
  static float SectorDegrees(int sectors);
  // The sector (1-based) that r falls on, walking the weights and subtracting each; 0 when r
  // lies outside [0, sum) or no weight is positive.
  static int Pick(const std::vector<float>& weights, double r);
  // Draws r in [0, sum) from the stream, so every draw stops on a sector with a weight; 0 for a
  // wheel that can draw nothing.
  static int Draw(const std::vector<float>& weights, engine::RandomStream& random);
  // The whole spin: the sector, two or three full turns and an inset of 5 to deg - 5 degrees
  // into it; the stop angle is inset + deg * sector + 360 * turns.
  static Spin PlanSpin(const std::vector<float>& weights, engine::RandomStream& random);
  // The prize of a sector: hammer, 100 coins, colour, 150 coins, bomb, 50 coins, cross,
  // 200 coins; nothing (amount 0) for any other sector.
  static RewardItem Prize(int sector);
  // Adds the sector's prize to the player; false when the sector has none.
  static bool GrantPrize(foundation::PlayerData& player, int sector);

  explicit RouletteRules(double coolTime) : coolTime_(coolTime) {}
  double CoolTime() const { return coolTime_; }

  // When the world-map button is made: a never-stamped player gets the stamp now - cool-down.
  void InitStamp(foundation::PlayerData& player, const engine::DateTime& now) const;
  // Frees both spins once 24 hours have passed since the stamp or the ad spin's cool-down has
  // run out; answers the seconds the cool-down still has (0 when nothing is waiting).
  double Refresh(foundation::PlayerData& player, const engine::DateTime& now) const;
  // The seconds Refresh would answer, changing nothing.
  double Waiting(const foundation::PlayerData& player, const engine::DateTime& now) const;
  static bool FreeSpinOffered(const foundation::PlayerData& player);
  // The ad spin follows the free spin once a cycle, never during the cool-down, and only when an
  // ad may be shown (the device is online).
  static bool AdSpinOffered(const foundation::PlayerData& player, bool online);
  // The spins store their flag and the stamp; a spin already used in this cycle answers false.
  bool TakeFreeSpin(foundation::PlayerData& player, const engine::DateTime& now) const;
  bool TakeAdSpin(foundation::PlayerData& player, const engine::DateTime& now) const;

  static EventStamp Stamp() { return EventStamp(EventStamp::Kind::Roulette); }

 private:
  double coolTime_;
};

}  // namespace rewards
