// A curve of one float over time, made of keyframes joined by cubic Hermite segments. Clips key
// positions, scales and colours with it, tweens can use one as a custom easing, and game code
// builds small curves at run time (a lava slide, a coin wobble). Outside the key range the curve
// holds its first or last value.
#pragma once

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: starts and arrives slowly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // Inserts in time order; a key already at that time is replaced. Returns the key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0, 0}); }
  // Replaces key `index` by `key` and re-sorts; a different key at the new time is dropped.
  // Returns the key's new index, or -1 when index is out of range.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);
  void Clear() { keys_.clear(); }

  float Evaluate(float time) const;

  const std::vector<Keyframe>& keys() const { return keys_; }
  int length() const { return static_cast<int>(keys_.size()); }
  bool empty() const { return keys_.empty(); }
  float startTime() const { return keys_.empty() ? 0.f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace engine
