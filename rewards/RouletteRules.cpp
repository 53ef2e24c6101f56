/*
 * Decides what the wheel draws, where it stops, what it pays and when its spins are free again.
 * PlanSpin draws a sector and turns it into a stop angle; GrantPrize pays out that sector. The two
 * spins live in the player as one flag each plus a shared time stamp: the Take methods set them
 * and Refresh clears the flags.
 */
#include "rewards/RouletteRules.h"

#include "foundation/PlayerData.h"

namespace rewards {

float RouletteRules::SectorDegrees(int sectors) {
  return sectors > 0 ? static_cast<float>(360 / sectors) : 0.f;
}

int RouletteRules::Pick(const std::vector<float>& weights, double r) {
  double sum = 0;
  for (float w : weights)
    if (w > 0) sum += w;
  if (sum <= 0 || r < 0 || r >= sum) return 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    // With weights 10, 10, 10 and r = 15, the first step leaves 5 and the second -5, so sector 2
    // is drawn.
    r -= weights[i];
    if (r < 0) return static_cast<int>(i) + 1;
  }
  // Rounding can leave a hair of r after the last weight: it belongs to the last sector that
  // can win.
  for (size_t i = weights.size(); i-- > 0;)
    if (weights[i] > 0) return static_cast<int>(i) + 1;
  return 0;
}

int RouletteRules::Draw(const std::vector<float>& weights, engine::RandomStream& random) {
  double sum = 0;
  for (float w : weights)
    if (w > 0) sum += w;
  // 32 random bits over 2^32: never the full sum.
  const double r = static_cast<double>(random.NextU32()) / 4294967296.0 * sum;
  return Pick(weights, r);
}

RouletteRules::Spin RouletteRules::PlanSpin(const std::vector<float>& weights, engine::RandomStream& random) {
  Spin s;
  s.sector = Draw(weights, random);
  const float deg = SectorDegrees(static_cast<int>(weights.size()));
  s.turns = random.Range(2, 4);
  // Staying 5 degrees off both borders keeps the pointer clearly inside one wedge: with 45 degrees
  // the inset runs from 5 to 40.
  s.inset = random.Range(5.f, deg - 5.f);
  // Inset 20, sector 3 and two turns give 20 + 135 + 720 = 875.
  s.stopAngle = s.inset + deg * static_cast<float>(s.sector) + 360.f * static_cast<float>(s.turns);
  return s;
}

RewardItem RouletteRules::Prize(int sector) {
  static const RewardItem kPrizes[8] = {{1, 1}, {0, 100}, {4, 1}, {0, 150}, {3, 1}, {0, 50}, {2, 1}, {0, 200}};
  if (sector < 1 || sector > 8) return {};
  return kPrizes[sector - 1];
}

bool RouletteRules::GrantPrize(foundation::PlayerData& player, int sector) {
  const RewardItem prize = Prize(sector);
  return prize.IsValid() && prize.Grant(player);
}

void RouletteRules::InitStamp(foundation::PlayerData& player, const engine::DateTime& now) const {
  // Year 0 marks a stamp that was never written.
  if (player.RouletteYear() == 0) Stamp().Write(player, now.AddSeconds(-static_cast<int64_t>(coolTime_)));
}

double RouletteRules::Refresh(foundation::PlayerData& player, const engine::DateTime& now) const {
  const auto since = Stamp().SecondsSince(player, now);
  const bool free = !since || EventStamp::DayHasPassed(*since);
  if (!free && player.IsAdsRoulette()) {
    const double remaining = coolTime_ - *since;
    // The cool-down applies only after the ad spin: 20000 seconds into 21600 answers 1600 and
    // leaves the flags alone.
    if (remaining > 0) return remaining;
  }
  if (free || player.IsAdsRoulette()) {
    // A flag is written only when it is set, as the map button runs this every frame.
    if (player.IsDailyRoulette()) player.SetIsDailyRoulette(false);
    if (player.IsAdsRoulette()) player.SetIsAdsRoulette(false);
  }
  return 0;
}

double RouletteRules::Waiting(const foundation::PlayerData& player, const engine::DateTime& now) const {
  const auto since = Stamp().SecondsSince(player, now);
  if (!since || EventStamp::DayHasPassed(*since) || !player.IsAdsRoulette()) return 0;
  return coolTime_ - *since > 0 ? coolTime_ - *since : 0;
}

bool RouletteRules::FreeSpinOffered(const foundation::PlayerData& player) { return !player.IsDailyRoulette(); }

bool RouletteRules::AdSpinOffered(const foundation::PlayerData& player, bool online) {
  return online && player.IsDailyRoulette() && !player.IsAdsRoulette();
}

bool RouletteRules::TakeFreeSpin(foundation::PlayerData& player, const engine::DateTime& now) const {
  if (player.IsDailyRoulette()) return false;
  player.SetIsDailyRoulette(true);
  Stamp().Write(player, now);
  return true;
}

bool RouletteRules::TakeAdSpin(foundation::PlayerData& player, const engine::DateTime& now) const {
  if (player.IsAdsRoulette()) return false;
  player.SetIsAdsRoulette(true);
  // Overwrites the free spin's stamp, so both the cool-down and the 24 hours count from the ad
  // spin.
  Stamp().Write(player, now);
  return true;
}

}  // namespace rewards
