// World positions through chains of parents: every level applied in turn, bit for bit, however
// deep the chain.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Builds chains of parented objects and checks the world conversions of Transform against a
// reference worked out here one level at a time. Apply carries a point up from a level to its
// parent, and Unapply carries it back down. Results are compared by their bytes, so the order of
// the float operations in both helpers is part of what is checked. The runtime is reset before and
// after each test.
class TransformTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Reset(); }
  void TearDown() override { Runtime::Reset(); }
};

// One level, written out as the plain formula with every call made.
Vec3 Apply(const Transform& t, Vec3 p) {
  const float rad = t.localRotation * kDeg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  const float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
  return {t.localPosition.x + x * c - y * s, t.localPosition.y + x * s + y * c, t.localPosition.z + p.z * t.localScale.z};
}

// Undoes Apply in reverse order: position off, turn back, then divide by scale, which must not be
// zero. With position x 1, scale 2 and no turn, 3 goes up to 7 and (7 - 1) / 2 gives 3 again.
Vec3 Unapply(const Transform& t, Vec3 w) {
  const Vec3 p = w - t.localPosition;
  const float rad = -t.localRotation * kDeg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  return {(p.x * c - p.y * s) / t.localScale.x, (p.x * s + p.y * c) / t.localScale.y, p.z / t.localScale.z};
}

// Stricter than ==, as 0 and -0 differ here.
bool Same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

TEST_F(TransformTest, ChainsOfAnyDepthComposeLevelByLevelBitForBit) {
  for (int depth : {1, 2, 5, 15, 16, 17, 40}) {
    std::vector<GameObject*> chain{GameObject::Create("L0")};
    // Depth counts the parents above the leaf, so depth 2 makes three objects, L0 to L2.
    for (int i = 1; i <= depth; ++i) chain.push_back(GameObject::Create("L" + std::to_string(i), chain.back()));
    for (int i = 0; i <= depth; ++i) {
      Transform& t = chain[static_cast<size_t>(i)]->transform();
      t.localPosition = {0.37f * static_cast<float>(i) - 1.f, 2.f - 0.11f * static_cast<float>(i), 0.01f * static_cast<float>(i)};
      // Turned, scaled and plain levels mixed, so that a level applied out of turn shows.
      t.localRotation = i % 3 == 0 ? 0.f : 7.f * static_cast<float>(i);
      // Level 1 is turned and scaled, level 2 only turned, level 3 neither, level 9 only scaled.
      t.localScale = i % 4 == 1 ? Vec3{1.25f, 0.8f, 1.f} : Vec3{1, 1, 1};
    }
    const Transform& leaf = chain.back()->transform();
    const Vec3 p{0.5f, -1.75f, 0.25f};
    // The leaf's localPosition already lies in its parent's space, so world skips the leaf's own
    // level, while up starts inside the leaf and passes through it.
    Vec3 up = p, world = leaf.localPosition;
    for (int i = depth; i >= 0; --i) up = Apply(chain[static_cast<size_t>(i)]->transform(), up);
    for (int i = depth - 1; i >= 0; --i) world = Apply(chain[static_cast<size_t>(i)]->transform(), world);
    EXPECT_TRUE(Same(leaf.TransformPoint(p), up)) << depth;
    EXPECT_TRUE(Same(leaf.position(), world)) << depth;

    Vec3 down = p;
    for (int i = 0; i <= depth; ++i) down = Unapply(chain[static_cast<size_t>(i)]->transform(), down);
    EXPECT_TRUE(Same(leaf.InverseTransformPoint(p), down)) << depth;
    Vec3 local = p;
    for (int i = 0; i < depth; ++i) local = Unapply(chain[static_cast<size_t>(i)]->transform(), local);
    // Takes a world position; leaf refers to this same transform, so the new localPosition is read
    // through it.
    chain.back()->transform().SetPosition(p);
    EXPECT_TRUE(Same(leaf.localPosition, local)) << depth;
  }
}

}  // namespace
