/*
 * Selects an index by weight in two steps: Draw totals the positive weights and rolls a number,
 * and Pick walks the running sums to find its owner.
 */
#include "popups/WeightedDraw.h"

#include "engine/core/Random.h"

namespace popups {

int WeightedDraw::Sum(const std::vector<int>& weights) {
  int sum = 0;
  for (int w : weights)
    if (w > 0) sum += w;
  return sum;
}

int WeightedDraw::Pick(const std::vector<int>& weights, int r) {
  if (r < 1 || r > Sum(weights)) return -1;
  int running = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    if (weights[i] <= 0) continue;
    running += weights[i];
    // With weights {2, 0, 3} the running sums are 2 and 5: r of 1 or 2 gives index 0, r of 3 to 5
    // gives index 2.
    if (running >= r) return static_cast<int>(i);
  }
  return -1;
}

int WeightedDraw::Draw(const std::vector<int>& weights) {
  const int sum = Sum(weights);
  if (sum <= 0) return -1;
  return Pick(weights, engine::Random::Range(1, sum + 1));
}

}  // namespace popups
