#include <cmath>

#include "UiTestUtil.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

namespace uitest {
namespace {

// A vertical list: a 600 x 1000 view over 600 x 3000 content pinned to the view's top.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    auto& view = ImageBox("StageList", canvasObj, {0.5f, 0.5f}, {600, 1000});
    view.gameObject().AddComponent<RectMask>();
    scroll = view.gameObject().AddComponent<ScrollRect>();
    content = &Box("Content", &view.gameObject(), {0.5f, 1}, {600, 3000});
    content->pivot = {0.5f, 1};
    scroll->content = content;
    scroll->horizontal = false;
    scroll->onValueChanged.AddListener([this](Vec2 p) { changes.push_back(p); });
    Step();
  }
  Vec2 ViewCentre() { return Centre(*scroll->gameObject().GetComponent<RectTransform>()); }
  float Y() const { return content->anchoredPosition().y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  std::vector<Vec2> changes;
};

TEST_F(ScrollRectTest, DragMovesContentAndReportsPosition) {
  scroll->inertia = false;
  EXPECT_NEAR(scroll->normalizedPosition().y, 1, 1e-4);  // at the top
  Drag(ViewCentre(), {0, 400}, 8);
  EXPECT_NEAR(Y(), 400, 0.5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 1 - 400.f / 2000, 1e-3);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back().y, scroll->normalizedPosition().y, 1e-4);
  Step(10);  // no inertia: stays
  EXPECT_NEAR(Y(), 400, 0.5f);
}

TEST_F(ScrollRectTest, ClampedStopsAtTheEdgeAndElasticSpringsBack) {
  scroll->movementType = MovementType::Clamped;
  Drag(ViewCentre(), {0, -300}, 6);  // pulling down past the top
  EXPECT_NEAR(Y(), 0, 0.01f);
  Step(30);
  EXPECT_NEAR(Y(), 0, 0.01f);

  scroll->movementType = MovementType::Elastic;
  Drag(ViewCentre(), {0, -300}, 6, false);
  float stretched = Y();
  EXPECT_LT(stretched, -10);
  EXPECT_GT(stretched, -300);  // the rubber band gives less than the finger moved
  Input::PointerUp(ViewCentre() + Vec2{0, -300});
  Step();
  Step(120);
  EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollRectTest, InertiaKeepsMovingAndSlowsDown) {
  scroll->movementType = MovementType::Clamped;
  Drag(ViewCentre(), {0, 300}, 5);
  float atRelease = Y();
  Step();
  float v1 = scroll->velocity().y;
  EXPECT_GT(v1, 100);
  Step(10);
  float after = Y();
  EXPECT_GT(after, atRelease);
  EXPECT_LT(scroll->velocity().y, v1);
  Step(600);
  EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(Y(), 2000.01f);  // clamped at the bottom edge at most
  // StopMovement ends a fling at once.
  scroll->SetNormalizedPosition({0, 1});
  Drag(ViewCentre(), {0, 300}, 5);
  scroll->StopMovement();
  float y = Y();
  Step(5);
  EXPECT_NEAR(Y(), y, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionRoundTripsAndNotifies) {
  for (float v : {0.f, 0.25f, 0.5f, 1.f}) {
    changes.clear();
    scroll->SetVerticalNormalizedPosition(v);
    EXPECT_NEAR(scroll->normalizedPosition().y, v, 1e-4) << v;
    EXPECT_NEAR(Y(), (1 - v) * 2000, 0.05f) << v;
    if (v != 1.f) EXPECT_FALSE(changes.empty()) << v;
  }
  // A scroll bar follows the content and drives it.
  auto& barImg = ImageBox("Bar", canvasObj, {1, 0.5f}, {40, 1000}, {-40, 0});
  auto* bar = barImg.gameObject().AddComponent<Scrollbar>();
  scroll->SetVerticalScrollbar(bar);
  scroll->SetVerticalNormalizedPosition(0.75f);
  EXPECT_NEAR(bar->value(), 0.75f, 1e-4);
  EXPECT_NEAR(bar->size(), 1000.f / 3000, 1e-4);
  bar->SetValue(0.5f);
  EXPECT_NEAR(scroll->normalizedPosition().y, 0.5f, 1e-4);
}

TEST_F(ScrollRectTest, DragOverAButtonScrollsInsteadOfClicking) {
  auto& img = ImageBox("Stage1", &content->gameObject(), {0.5f, 1}, {300, 150}, {0, -500});
  auto* button = img.gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  scroll->inertia = false;
  Vec2 c = Centre(img.rectTransform());
  Drag(c, {0, 100}, 5);
  EXPECT_EQ(clicks, 0);
  EXPECT_NEAR(Y(), 100, 0.5f);
  // A small wobble under the threshold still clicks.
  c = Centre(img.rectTransform());
  Drag(c, {0, 4}, 2);
  EXPECT_EQ(clicks, 1);
  // Scrolled out of the view, the masked button takes no press.
  scroll->SetVerticalNormalizedPosition(0);
  Step();
  Vec2 hidden = Centre(img.rectTransform());
  Tap(hidden);
  EXPECT_EQ(clicks, 1);
}

// The mouse wheel over the view (over a button in it too) moves the content a notch at a time,
// turned up toward the top, and never past either end; a view across the wheel ignores it.
TEST_F(ScrollRectTest, TheWheelScrollsANotchAtATimeAndStopsAtTheEnds) {
  auto& row = ImageBox("Row", &content->gameObject(), {0.5f, 1}, {500, 100}, {0, -400});
  row.gameObject().AddComponent<Button>();
  const RectTransform& b = *row.gameObject().GetComponent<RectTransform>();
  Step();
  scroll->scrollSensitivity = 50;
  Input::PointerScroll(ViewCentre(), {0, -3});  // turned down: further down the list
  Step();
  EXPECT_NEAR(Y(), 150, 0.01f);
  Input::PointerScroll(Centre(b), {0, 1});
  Step();
  EXPECT_NEAR(Y(), 100, 0.01f) << "a button in the view passes the wheel on";
  Input::PointerScroll(ViewCentre(), {0, 10});
  Step();
  EXPECT_NEAR(Y(), 0, 0.01f) << "not past the top";
  Input::PointerScroll(ViewCentre(), {0, -100});
  Step();
  EXPECT_NEAR(Y(), 2000, 0.01f) << "nor past the bottom";
  scroll->vertical = false;
  scroll->horizontal = true;
  Input::PointerScroll(ViewCentre(), {0, 3});
  Step();
  EXPECT_NEAR(Y(), 2000, 0.01f);
}

}  // namespace
}  // namespace uitest
