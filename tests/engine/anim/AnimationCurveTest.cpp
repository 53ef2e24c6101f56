/*
 * Pins down how a keyframe curve is evaluated and edited. The evaluation tests build curves from
 * explicit keys, the factory functions or AddKey, then sample at, between and outside the keys.
 * The editing test is one running sequence in which each expected index depends on the calls
 * before it.
 */
#include "engine/anim/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurveTest, HermiteValuesAtAndBetweenKeys) {
  struct Case {
    const char* what;
    std::vector<Keyframe> keys;
    // For the quarter case, 3·0.25² − 2·0.25³ = 0.15625. In the segment of length 2, the outgoing
    // slope 2 counts as 4, adding 0.125·4 to the 0.5 from the values; unscaled, the result would
    // be 0.75.
    float t, expected;
  } cases[] = {
      {"flat tangents, at first key", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.f, 0.f},
      {"flat tangents, midpoint", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.5f, 0.5f},
      {"flat tangents, quarter (smoothstep)", {{0, 0, 0, 0}, {1, 1, 0, 0}}, 0.25f, 0.15625f},
      {"slope-1 tangents are a line", {{0, 0, 1, 1}, {1, 1, 1, 1}}, 0.25f, 0.25f},
      {"tangents scale with segment length", {{0, 0, 0, 2}, {2, 1, 0, 0}}, 1.f, 1.f},
      {"at last key", {{0, 0, 0, 0}, {2, 5, 0, 0}}, 2.f, 5.f},
      {"three keys, middle segment", {{0, 0, 0, 0}, {1, 2, 0, 0}, {3, 0, 0, 0}}, 2.f, 1.f},
  };
  for (const auto& c : cases) {
    AnimationCurve curve(c.keys);
    EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-5f) << c.what;
  }
}

TEST(AnimationCurveTest, HoldsEndValuesOutsideTheKeys) {
  AnimationCurve curve = AnimationCurve::Linear(1, 10, 2, 20);
  EXPECT_FLOAT_EQ(curve.Evaluate(-5), 10);
  EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 15);
  EXPECT_FLOAT_EQ(curve.Evaluate(9), 20);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(1), 0);
  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_LT(ease.Evaluate(0.1f), 0.1f);
  EXPECT_GT(ease.Evaluate(0.9f), 0.9f);
}

// Step keys hold each key's value up to the next, so the value tells which segment was picked:
// at a key's own time it is that key's segment, short curves and long ones alike.
TEST(AnimationCurveTest, EveryTimeFallsInTheSegmentOfTheKeyAtOrBeforeIt) {
  // An infinite tangent turns off interpolation, so a wrong segment shows as a whole step of 10.
  const float step = std::numeric_limits<float>::infinity();
  for (int keys : {2, 3, 8, 9, 24}) {
    AnimationCurve curve;
    for (int i = 0; i < keys; ++i) curve.AddKey({static_cast<float>(i), 10.f * static_cast<float>(i), step, step});
    for (int i = 0; i + 1 < keys; ++i) {
      const float t = static_cast<float>(i);
      EXPECT_EQ(curve.Evaluate(t), 10.f * t) << keys << " keys, at " << t;
      EXPECT_EQ(curve.Evaluate(t + 0.5f), 10.f * t) << keys << " keys, at " << t + 0.5f;
      // The largest float below the next key's time must still read the earlier key.
      EXPECT_EQ(curve.Evaluate(std::nextafter(t + 1.f, t)), 10.f * t) << keys << " keys, just before " << t + 1;
    }
    // The last key starts no segment, so the loop above leaves it out.
    EXPECT_EQ(curve.Evaluate(static_cast<float>(keys - 1)), 10.f * static_cast<float>(keys - 1)) << keys;
  }
}

TEST(AnimationCurveTest, KeysStaySortedAndUniqueInTime) {
  AnimationCurve curve;
  EXPECT_EQ(curve.AddKey(1, 1), 0);
  EXPECT_EQ(curve.AddKey(0, 0), 0);
  EXPECT_EQ(curve.AddKey(2, 4), 2);
  EXPECT_EQ(curve.AddKey(1, 3), 1);  // same time: replaced
  ASSERT_EQ(curve.length(), 3);
  EXPECT_FLOAT_EQ(curve.keys()[1].value, 3);

  // Times 0, 1, 2 become 1, 2, 5, so the moved key's index goes from 0 to 2.
  int moved = curve.MoveKey(0, {5, 9, 0, 0});
  EXPECT_EQ(moved, 2);
  EXPECT_FLOAT_EQ(curve.keys().front().time, 1);
  EXPECT_EQ(curve.MoveKey(1, {1, 7, 0, 0}), 0);  // lands on the key at 1: that one goes
  EXPECT_EQ(curve.length(), 2);
  curve.RemoveKey(0);
  curve.RemoveKey(7);  // out of range: ignored
  ASSERT_EQ(curve.length(), 1);
  // Only the key at 5 with value 9 remains, and it also holds for earlier times.
  EXPECT_FLOAT_EQ(curve.Evaluate(0), 9);
  EXPECT_EQ(curve.MoveKey(3, {0, 0, 0, 0}), -1);
}

}  // namespace
