// The roulette's shipped table ("RouletteData"): one entry per sector in wheel order with its
// draw weight and the prize its label shows, the cool-down of the world-map button after the ad
// spin, and the length of a spin. Checked on load: a broken entry is reported with file and
// field and the standard wheel is used instead, so the wheel always has its eight prizes.
#pragma once

#include <string>
#include <vector>

#include "foundation/RecordReader.h"
#include "rewards/RewardItem.h"

namespace rewards {

// The prize a sector's label shows: item and amount as a RewardItem has them.
struct RouletteSector {
  int weight = 0;
  int item = 0;
  int amount = 0;
  RewardItem label() const { return {item, amount}; }
};
GQ_DATA_RECORD(RouletteSector, weight, item, amount)

struct RouletteTable {
  std::vector<RouletteSector> sectors;
  int coolTime = 0;       // seconds after the ad spin until both spins are free again
  int spinMilliseconds = 0;

  static constexpr const char* kResource = "RouletteData";

  std::vector<float> Weights() const;
  // What is wrong with the table, one "field: reason" line each; empty when it can be played.
  std::vector<std::string> Problems() const;
  // The eight prizes of the wheel, equal weights, a six-hour cool-down, a four-second spin.
  static RouletteTable Standard();
  // The shipped table, or the standard one (with a log line naming the file and field).
  static RouletteTable Load();
};
GQ_DATA_RECORD(RouletteTable, sectors, coolTime, spinMilliseconds)

}  // namespace rewards
