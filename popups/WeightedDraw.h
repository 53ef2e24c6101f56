// Picks one entry of a weight table, each entry with its weight's share: r is drawn uniformly
// from 1 to the sum and the first entry whose running sum reaches r wins. Weights below 1 never
// win; a table without a positive weight draws nothing.
#pragma once

#include <cstddef>
#include <vector>

namespace popups {

class WeightedDraw {
 public:
  // The sum of the positive weights.
  static int Sum(const std::vector<int>& weights);
  // The index that r (1..Sum) falls on; -1 when r is outside that range.
  static int Pick(const std::vector<int>& weights, int r);
  // Draws r from the game's random stream; -1 for a table that can draw nothing.
  static int Draw(const std::vector<int>& weights);
};

}  // namespace popups
