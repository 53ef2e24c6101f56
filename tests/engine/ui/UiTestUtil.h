// Shared set-up for the interface tests: a fresh runtime on a 1080 x 1920 screen, a canvas,
// rectangles, and real pointer presses that go through the engine's input queue.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace uitest {

using namespace engine;
using namespace engine::ui;

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Device::Reset();
    Device::SetScreenSize(1080, 1920);
    Device::SetSafeArea({0, 0, 1080, 1920});
    canvasObj = GameObject::Create("Canvas");
    canvas = canvasObj->AddComponent<Canvas>();
  }
  void TearDown() override { Runtime::Reset(); }

  // A rectangle of a fixed size at an anchor point of its parent.
  static RectTransform& Box(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
    GameObject* g = GameObject::Create(name, parent);
    RectTransform& rt = EnsureRect(*g);
    rt.Place(anchor, size, pos);
    return rt;
  }
  static UIImage& ImageBox(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 size, Vec2 pos = {}) {
    RectTransform& rt = Box(name, parent, anchor, size, pos);
    return *rt.gameObject().AddComponent<UIImage>();
  }
  static Vec2 Centre(const RectTransform& rt) { return rt.ScreenRect().Center(); }
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
  static void Tap(Vec2 p) {
    Input::PointerDown(p);
    Step();
    Input::PointerUp(p);
    Step();
  }
  // Press, move in `frames` steps by d, release.
  static void Drag(Vec2 from, Vec2 d, int frames, bool release = true) {
    Input::PointerDown(from);
    Step();
    for (int i = 1; i <= frames; ++i) {
      Input::PointerMove(from + d * (float(i) / float(frames)));
      Step();
    }
    if (release) {
      Input::PointerUp(from + d);
      Step();
    }
  }

  GameObject* canvasObj = nullptr;
  Canvas* canvas = nullptr;
};

inline void ExpectRect(const Rect& r, float x, float y, float w, float h, float tol = 0.01f) {
  EXPECT_NEAR(r.x, x, tol);
  EXPECT_NEAR(r.y, y, tol);
  EXPECT_NEAR(r.width, w, tol);
  EXPECT_NEAR(r.height, h, tol);
}

}  // namespace uitest
