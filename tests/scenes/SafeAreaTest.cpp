// Safe-area fitting: a safe sub-canvas is anchored to the safe area, a safe camera's viewport is
// the safe area (within the whole screen, or within its own viewport when it does not use the full
// size), and the driver's safe area reaches every scene's controllers.
#include "ScenesFixture.h"

#include "engine/core/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "scenes/CameraPropertyOverrider.h"
#include "scenes/CanvasPropertyOverrider.h"
#include "scenes/SafeAreaController.h"

namespace {

using scenes::CameraPropertyOverrider;

// Compares each side on its own, so a failure shows which one is off. The tolerance of 1e-4 also
// lets callers give expected values rounded to four decimals.
void ExpectRect(engine::Rect got, engine::Rect want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.width, want.width, 1e-4f) << what;
  EXPECT_NEAR(got.height, want.height, 1e-4f) << what;
}

TEST(SafeAreaFit, TheViewportIsTheSafeAreaPlacedAndScaledInItsReference) {
  const engine::Vec2 phone{1080, 2340};
  const engine::Rect notch{0, 80, 1080, 2180};
  // The result is in fractions of the screen: 80 / 2340 is about 0.0342 and 2180 / 2340 about
  // 0.9316.
  ExpectRect(CameraPropertyOverrider::Fit(notch, phone, {0, 0, 1, 1}), {0, 80.f / 2340, 1, 2180.f / 2340}, "full size");
  // Within half the screen the safe area's share is taken of that half.
  ExpectRect(CameraPropertyOverrider::Fit(notch, phone, {0.5f, 0, 0.5f, 1}), {0.5f, 80.f / 2340, 0.5f, 2180.f / 2340},
             "right half");
  // The insets are 108 / 1080 = 0.1 on each side, which leaves a width of 0.8. The safe area spans
  // the full height, so the camera keeps all of its upper half, from 0.5 with a height of 0.5.
  ExpectRect(CameraPropertyOverrider::Fit({108, 0, 864, 2340}, phone, {0, 0.5f, 1, 0.5f}), {0.1f, 0.5f, 0.8f, 0.5f},
             "side insets in the upper half");
  // An empty area gives back the reference unchanged, so the camera does not end up with a
  // viewport of no size.
  ExpectRect(CameraPropertyOverrider::Fit({0, 0, 0, 0}, phone, {0, 0, 1, 1}), {0, 0, 1, 1}, "an empty safe area");
}

class SafeAreaTest : public ScenesTest {};

TEST_F(SafeAreaTest, ANotchedPhoneAnchorsTheSafeCanvasAndShrinksThePlayCamera) {
  // The screen size must be set before the safe area. The driver refuses an area that does not fit
  // the screen, and 1080 is wider than the fixture's 720.
  engine::Device::SetScreenSize(1080, 2340);
  Do({{"do", "set"}, {"safe_area", {0, 80, 1080, 2180}}});
  engine::SceneManager::LoadScene("MainScene");
  Frames(2);
  auto* safe = engine::Runtime::Get().FindObjectOfType<scenes::CanvasPropertyOverrider>();
  ASSERT_NE(safe, nullptr);
  auto* rect = safe->GetComponent<engine::ui::RectTransform>();
  EXPECT_NEAR(rect->anchorMin.y, 0.0342f, 1e-4f);
  // The upper anchor is (80 + 2180) / 2340, about 0.9658.
  EXPECT_NEAR(rect->anchorMax.y, 0.9658f, 1e-4f);
  EXPECT_NEAR(rect->anchorMin.x, 0.f, 1e-6f);
  EXPECT_NEAR(rect->anchorMax.x, 1.f, 1e-6f);

  Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 1}});
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  ExpectRect(cam->viewport, {0, 0.0342f, 1, 0.9316f}, "play camera");
  // Here the safe area changes while the scene is running, unlike the load above. The same camera
  // is read again with no frame stepped by the test, so the set itself must refit it.
  Do({{"do", "set"}, {"safe_area", {0, 0, 1080, 2340}}});
  ExpectRect(cam->viewport, {0, 0, 1, 1}, "after the notch is gone");
}

TEST_F(SafeAreaTest, AnUnmarkedSubCanvasKeepsItsAnchorsButTakesItsDrawingOrder) {
  engine::GameObject* root = engine::GameObject::Create("Root");
  engine::ui::EnsureRect(*root);
  root->AddComponent<engine::ui::Canvas>()->sortingOrder = 40;
  engine::GameObject* sub = engine::GameObject::Create("Sub", root);
  engine::ui::EnsureRect(*sub).SetAnchors({0.2f, 0.2f}, {0.4f, 0.4f});
  sub->AddComponent<engine::ui::Canvas>();
  auto* o = sub->AddComponent<scenes::CanvasPropertyOverrider>();
  // Only the anchors depend on this flag. The drawing order is applied either way: the root's 40
  // plus the additional 3 gives 43.
  o->isSafeCanvas = false;
  o->additionalSortingOrder = 3;
  engine::Device::SetSafeArea({0, 100, 720, 1000});
  // Added last because the results are read without stepping a frame: the fit happens as the
  // controller is added, so the canvases, the overrider and the safe area must be in place by
  // then.
  auto* controller = root->AddComponent<scenes::SafeAreaController>();
  EXPECT_EQ(sub->GetComponent<engine::ui::Canvas>()->sortingOrder, 43);
  EXPECT_EQ(sub->GetComponent<engine::ui::RectTransform>()->anchorMin.x, 0.2f);
  controller->ControlType = scenes::SafeAreaMethodType::CanvasBased;
  // The test sets only ControlType, so the timings read here are the ones a new controller starts
  // with.
  EXPECT_TRUE(controller->haveMask(scenes::AreaUpdateTiming::Awake));
  EXPECT_FALSE(controller->haveMask(scenes::AreaUpdateTiming::Update));
}

TEST_F(SafeAreaTest, ASafeAreaOutsideTheScreenIsRefused) {
  // In turn: wider than the 720 screen, zero width, three numbers instead of four, and a string
  // where a number belongs.
  for (const engine::Json& bad : {engine::Json::array({0, 0, 800, 100}), engine::Json::array({0, 0, 0, 100}),
                                  engine::Json::array({0, 0, 100}), engine::Json::array({"a", 0, 1, 1})}) {
    engine::Json answer = engine::Driver::Get().ExecuteJson({{"do", "set"}, {"safe_area", bad}});
    EXPECT_FALSE(answer.value("ok", true)) << bad.dump();
  }
  std::string error;
  EXPECT_FALSE(scenes::SafeAreaController::ParseSafeArea(std::string("0,80,x,10"), &error));
  // The message has to quote the piece that could not be read, not just say that the text is bad.
  EXPECT_NE(error.find("'x'"), std::string::npos);
  EXPECT_TRUE(scenes::SafeAreaController::ParseSafeArea(std::string("0,80,720,1100"), &error));
}

}  // namespace
