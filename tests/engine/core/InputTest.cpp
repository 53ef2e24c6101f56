// Pointer presses reach colliders through the camera; keys are polled per frame.
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

// Records the callbacks in the order they arrive, so a test can compare the whole sequence at
// once.
struct Touchy : Component {
  std::vector<std::string> got;
  void OnMouseDown() override { got.push_back("down"); }
  void OnMouseDrag() override { got.push_back("drag"); }
  void OnMouseUp() override { got.push_back("up"); }
  void OnMouseUpAsButton() override { got.push_back("click"); }
};

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Device::SetScreenSize(720, 1280);
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->isMain = true;
    // The size is half the view's height: 16 units over 1280 pixels is 80 pixels per unit, which
    // makes the 720-pixel width 9 units, or 4.5 either side of the centre.
    cam->orthographicSize = 8;
    cam->transform().localPosition = {0, 0, -10};
  }
  void TearDown() override { Runtime::Reset(); }
};

}  // namespace

TEST_F(InputTest, CameraMapsScreenAndWorldBothWays) {
  Camera* cam = Camera::main();
  Vec3 w = cam->ScreenToWorldPoint({360, 640, 0});
  EXPECT_NEAR(w.x, 0, 1e-4);
  EXPECT_NEAR(w.y, 0, 1e-4);
  Vec3 top = cam->ScreenToWorldPoint({720, 1280, 0});
  EXPECT_NEAR(top.y, 8, 1e-4);
  EXPECT_NEAR(top.x, 4.5f, 1e-4);
  // At 80 pixels per unit this point lies at about (440, 480), and mapping it back must give the
  // same world position.
  Vec3 s = cam->WorldToScreenPoint({1, -2, 0});
  Vec3 back = cam->ScreenToWorldPoint({s.x, s.y, 0});
  EXPECT_NEAR(back.x, 1, 1e-4);
  EXPECT_NEAR(back.y, -2, 1e-4);
}

TEST_F(InputTest, PressDragReleaseReachTheNearestColliderUnderThePointer) {
  GameObject* far = GameObject::Create("Far");
  far->AddComponent<BoxCollider2D>();
  auto* farT = far->AddComponent<Touchy>();
  GameObject* near = GameObject::Create("Near");
  // The camera sits at z -10 and looks towards 0, so this object is 9 units away and the other 10,
  // straight behind it.
  near->transform().localPosition = {0, 0, -1};
  near->AddComponent<BoxCollider2D>();
  auto* nearT = near->AddComponent<Touchy>();
  Vec2 p;
  ASSERT_TRUE(Input::ScreenPointOf(*near, p));
  Input::PointerDown(p);
  Runtime::Get().Step();
  Input::PointerMove(p + Vec2{5, 0});
  Runtime::Get().Step();
  // Nothing moves in this frame, yet a second drag is expected: a held pointer drags on every
  // frame after the one of the press.
  Runtime::Get().Step();
  Input::PointerUp(p);
  Runtime::Get().Step();
  EXPECT_EQ(nearT->got, (std::vector<std::string>{"down", "drag", "drag", "up", "click"}));
  EXPECT_TRUE(farT->got.empty());
  EXPECT_FALSE(Input::GetMouseButton(0));
  // The release stays visible until the next Step, although the button no longer counts as held.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Runtime::Get().Step();  // a frame without events still ends the release
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(nearT->got.size(), 5u);
}

// A press and release in one frame are seen in that frame only, the next one bringing no event.
TEST_F(InputTest, APressAndReleaseInOneFrameLastThatFrame) {
  Input::PointerDown({360, 640});
  Input::PointerUp({360, 640});
  Runtime::Get().Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Runtime::Get().Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, HigherPriorityConsumersTakePressesFirst) {
  GameObject* g = GameObject::Create("G");
  g->AddComponent<BoxCollider2D>();
  auto* t = g->AddComponent<Touchy>();
  int taken = 0;
  // Returning true takes the event from the colliders. It does so for every phase, so the release
  // is withheld as well, while only presses are counted.
  int id = Input::AddPointerConsumer(100, [&](const PointerEvent& e) {
    if (e.phase == PointerPhase::Down) ++taken;
    return true;
  });
  Input::PointerDown({360, 640});
  Input::PointerUp({360, 640});
  Runtime::Get().Step();
  EXPECT_EQ(taken, 1);
  EXPECT_TRUE(t->got.empty());
  // The consumer refers to a local of this test, so it must be gone before the test returns.
  Input::RemovePointerConsumer(id);
}

TEST_F(InputTest, KeysArePolledPerFrameAndTapsReleaseNextFrame) {
  // One call plays out over frames: down and held in the first, up in the second, nothing in the
  // third.
  Input::TapKey(Key::Escape);
  Runtime::Get().Step();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKey(Key::Escape));
  // Only the key pressed answers.
  EXPECT_FALSE(Input::GetKeyDown('a'));
  EXPECT_FALSE(Input::GetKey('a'));
  Runtime::Get().Step();
  EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
  EXPECT_FALSE(Input::GetKeyUp('a'));
  Runtime::Get().Step();
  EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
}

TEST_F(InputTest, PauseAndResumeReachEveryActiveComponent) {
  struct Pausy : Component {
    std::vector<bool> got;
    void OnApplicationPause(bool p) override { got.push_back(p); }
  };
  auto* c = GameObject::Create("P")->AddComponent<Pausy>();
  // Each change gets its own Step, and the component must hear of each exactly once, in order.
  Input::AppPause(true);
  Runtime::Get().Step();
  Input::AppPause(false);
  Runtime::Get().Step();
  EXPECT_EQ(c->got, (std::vector<bool>{true, false}));
}
