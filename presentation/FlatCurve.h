// A curve through keys with flat tangents at every key (each segment eases out of one key and
// into the next), the shape the flights of the effects are built from. Keys are replaced, never
// piled up, when a flight is rebuilt.
#pragma once

#include <cstddef>
#include <vector>

namespace presentation {

class FlatCurve {
 public:
  struct Key {
    float time = 0, value = 0;
  };
  std::vector<Key> keys;

  void Set(std::vector<Key> k) { keys = std::move(k); }
  float Evaluate(float t) const;
  float LastTime() const { return keys.empty() ? 0.f : keys.back().time; }
  float LastValue() const { return keys.empty() ? 0.f : keys.back().value; }
};

}  // namespace presentation
