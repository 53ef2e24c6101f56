#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Keys closer than this are one key: clip files write times with a few decimals.
constexpr float kSameTime = 1e-6f;
// Curves up to this many keys find their segment by walking.
constexpr size_t kShortCurve = 8;

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  for (const auto& k : keys) AddKey(k);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = std::fabs(t1 - t0) > kSameTime ? (v1 - v0) / (t1 - t0) : 0.f;
  AnimationCurve c;
  c.AddKey({t0, v0, slope, slope});
  c.AddKey({t1, v1, slope, slope});
  return c;
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  AnimationCurve c;
  c.AddKey({t0, v0, 0, 0});
  c.AddKey({t1, v1, 0, 0});
  return c;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time - kSameTime,
                             [](const Keyframe& k, float t) { return k.time < t; });
  if (it != keys_.end() && std::fabs(it->time - key.time) <= kSameTime) {
    *it = key;
  } else {
    it = keys_.insert(it, key);
  }
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  keys_.erase(keys_.begin() + index);
  return AddKey(key);
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) return;
  keys_.erase(keys_.begin() + index);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The first key after time. Clip curves hold a handful of keys: a walk from the front beats a
  // halving search's unpredictable turns.
  const Keyframe* hi = keys_.data() + 1;
  if (keys_.size() <= kShortCurve) {
    while (hi->time <= time) ++hi;
  } else {
    hi = &*std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  }
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= kSameTime) return b.value;
  // An infinite tangent is a step: hold the earlier value until the next key.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
