/*
 * Checks where rectangles end up and what gets painted, with expected numbers worked out by hand
 * for a 1080 x 1920 reference canvas. Rectangles have their origin at the lower left with y going
 * up; CanvasRect is in canvas units and ScreenRect in pixels, which differ by the canvas scale.
 * The first tests cover anchors, scale and safe area, the next ones the layout groups, and the
 * last ones the command list that UiDraw::Paint fills. Screen size is global Device state, which
 * the fixture sets back before each test, so a test may change it freely.
 */
#include <cmath>

#include "UiTestUtil.h"
#include "engine/render/DrawList.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LinearLayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiDraw.h"
#include "engine/ui/UIText.h"

namespace uitest {
namespace {

class LayoutTest : public UiTest {};

TEST_F(LayoutTest, AnchorsAndPivotPlaceRectsAtTwoScreenSizes) {
  // A bar stretched along the top with margins, a fixed button at the lower-right corner with
  // its pivot at that corner, and a child centred in the bar.
  RectTransform& bar = Box("Bar", canvasObj, {0, 1}, {0, 200});
  // With the anchors spread over the full width, sizeDelta.x is added to the parent's width: 1080
  // - 40 = 1040. The pivot on the top edge puts that edge 10 below the canvas top, at 1910, so the
  // bottom is at 1910 - 200 = 1710.
  bar.anchorMax = {1, 1};
  bar.pivot = {0.5f, 1};
  bar.sizeDelta = {-40, 200};  // 20 in from each side
  bar.SetAnchoredPosition({0, -10});
  RectTransform& corner = Box("Corner", canvasObj, {1, 0}, {300, 100}, {-50, 50});
  // Moving the pivot to the lower-right corner makes (-50, 50) the place of that corner, (1030,
  // 50), so the left edge is at 1030 - 300 = 730.
  corner.pivot = {1, 0};
  RectTransform& inner = Box("Inner", &bar.gameObject(), {0.5f, 0.5f}, {100, 50});

  ExpectRect(bar.CanvasRect(), 20, 1920 - 210, 1040, 200);
  ExpectRect(corner.CanvasRect(), 1080 - 350, 50, 300, 100);
  // The bar's centre is at 1710 + 100 = 1810, which is 1920 - 110; half of the child's height
  // comes off that.
  ExpectRect(inner.CanvasRect(), 540 - 50, 1920 - 110 - 25, 100, 50);
  ExpectRect(bar.ScreenRect(), 20, 1710, 1040, 200);

  // Half the pixels, matching width: same canvas layout, half-size screen rects.
  Device::SetScreenSize(540, 960);
  ExpectRect(bar.CanvasRect(), 20, 1710, 1040, 200);
  // The scale is 540 / 1080 = 0.5, so 20 becomes 10 and 1710 becomes 855.
  ExpectRect(bar.ScreenRect(), 10, 855, 520, 100);
  // A wider phone (1080 x 2340) keeps the width and gains canvas height: the bar stays at the top.
  Device::SetScreenSize(1080, 2340);
  ExpectRect(bar.CanvasRect(), 20, 2340 - 210, 1040, 200);
  ExpectRect(corner.ScreenRect(), 730, 50, 300, 100);
  // Corner 2 is the upper right: 730 + 300 = 1030 and 50 + 100 = 150.
  auto corners = corner.GetWorldCorners();
  EXPECT_FLOAT_EQ(corners[2].x, 1030);
  EXPECT_FLOAT_EQ(corners[2].y, 150);
}

TEST_F(LayoutTest, MatchHeightScalesByHeightAndScaleTurnsAboutPivot) {
  // With match at 1 only the height counts: 960 / 1920 = 0.5. The canvas is then 1440 / 0.5 = 2880
  // units wide and still 1920 high.
  canvas->matchWidthOrHeight = 1;
  Device::SetScreenSize(1440, 960);  // half the reference height
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
  EXPECT_FLOAT_EQ(canvas->size().x, 2880);
  RectTransform& box = Box("Box", canvasObj, {0.5f, 0.5f}, {200, 100});
  box.transform().localScale = {2, 2, 1};
  // The pivot is the box's centre, at (1440, 960), so doubling 200 x 100 grows it equally to each
  // side.
  ExpectRect(box.CanvasRect(), 1440 - 200, 960 - 100, 400, 200);
  // Offsets move edges without moving the other edge.
  box.transform().localScale = {1, 1, 1};
  // The right edge goes from 1540 to 1590 while the left stays at 1340, which makes the width 250.
  // Position and size both have to change for that.
  box.SetOffsetMax(box.offsetMax() + Vec2{50, 0});
  ExpectRect(box.CanvasRect(), 1440 - 100, 960 - 50, 250, 100);
}

TEST_F(LayoutTest, TheCanvasScaleFollowsEachChangeOfScreenReferenceAndMatch) {
  // Each step changes one input after the scale was last asked for; rectangles follow it.
  RectTransform& box = Box("Box", canvasObj, {0, 0}, {100, 100});
  box.pivot = {0, 0};
  struct Step {
    const char* what;
    int screenW, screenH;
    Vec2 reference;
    float match;
    float scale;
  };
  // The match value blends the width and height ratios as powers, not as a plain average. Halfway
  // between 1080 / 2160 = 0.5 and 1920 / 960 = 2 gives sqrt(0.5 * 2) = 1, where an average would
  // give 1.25. The last row gives sqrt(0.5 * 4), about 1.414.
  const Step steps[] = {
      {"the reference", 1080, 1920, {1080, 1920}, 0, 1},
      {"a wider reference", 1080, 1920, {2160, 1920}, 0, 0.5f},
      {"matching the height", 1080, 1920, {2160, 960}, 1, 2},
      {"halfway in ratio", 1080, 1920, {2160, 960}, 0.5f, 1},
      {"a smaller screen", 540, 960, {2160, 960}, 0.5f, 0.5f},
      {"a screen only taller", 540, 3840, {2160, 960}, 0.5f, 1},
      {"a screen only wider", 1080, 3840, {2160, 960}, 0.5f, 1.41421356f},
  };
  // The same canvas and box serve the whole table, so a scale kept from an earlier row would show
  // up as a failure in the next one.
  for (const Step& s : steps) {
    Device::SetScreenSize(s.screenW, s.screenH);
    canvas->referenceResolution = s.reference;
    canvas->matchWidthOrHeight = s.match;
    EXPECT_NEAR(canvas->scaleFactor(), s.scale, 1e-5) << s.what;
    EXPECT_NEAR(box.ScreenRect().width, 100 * s.scale, 1e-3) << s.what;
  }
}

TEST_F(LayoutTest, SafeAreaPullsAnchorsInToTheSafeRectangle) {
  Device::SetScreenSize(1080, 2340);
  Device::SetSafeArea({0, 80, 1080, 2180});
  RectTransform& panel = Box("Safe", canvasObj, {0, 0}, {10, 10});
  // Stretching first removes the box's own 10 x 10 size, so that the anchors alone decide the
  // rectangle.
  panel.Stretch();
  SafeArea::Apply(panel);
  EXPECT_NEAR(panel.anchorMin.x, 0, 1e-4);
  // The anchors are shares of the screen: 80 / 2340 = 0.0342 below and (80 + 2180) / 2340 = 0.9658
  // above.
  EXPECT_NEAR(panel.anchorMin.y, 0.0342, 1e-4);
  EXPECT_NEAR(panel.anchorMax.x, 1, 1e-4);
  EXPECT_NEAR(panel.anchorMax.y, 0.9658, 1e-4);
  ExpectRect(panel.ScreenRect(), 0, 80, 1080, 2180, 0.05f);
  // A side notch in landscape and an empty report (which fills the screen).
  Vec2 mn, mx;
  SafeArea::AnchorsFor({100, 0, 2000, 1080}, {2200, 1080}, mn, mx);
  EXPECT_NEAR(mn.x, 100.f / 2200, 1e-5);
  EXPECT_NEAR(mx.x, 2100.f / 2200, 1e-5);
  // Taken literally, a zero-sized area would shrink the panel to nothing.
  SafeArea::AnchorsFor({0, 0, 0, 0}, {1080, 1920}, mn, mx);
  EXPECT_EQ(mn, Vec2(0, 0));
  EXPECT_EQ(mx, Vec2(1, 1));
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowFromTheStartCorner) {
  RectTransform& content = Box("Content", canvasObj, {0.5f, 0.5f}, {1000, 800});
  auto* grid = content.gameObject().AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 100};
  grid->spacing = {20, 10};
  // The expected places show the order: left is 30 and top is 40, the first and third values.
  grid->padding = {30, 0, 40, 0};
  grid->constraint = GridConstraint::FixedColumnCount;
  grid->constraintCount = 4;
  std::vector<RectTransform*> cells;
  // The 1 x 1 size is a throwaway; the width check below shows that the grid gives each checked
  // cell its cellSize.
  for (int i = 0; i < 6; ++i) cells.push_back(&Box("Cell" + std::to_string(i), &content.gameObject(), {0.5f, 0.5f}, {1, 1}));
  grid->ApplyLayout();
  Rect c = content.CanvasRect();
  struct Case { int i; float x, yFromTop; };
  // Columns are 200 + 20 = 220 apart and rows 100 + 10 = 110. With four columns, cell 5 is in the
  // second row and second column: x = 30 + 220 = 250, and 40 + 110 = 150 from the top.
  for (Case k : {Case{0, 30, 40}, Case{3, 30 + 3 * 220, 40}, Case{4, 30, 150}, Case{5, 250, 150}}) {
    Rect r = cells[size_t(k.i)]->CanvasRect();
    EXPECT_NEAR(r.x - c.x, k.x, 0.01f) << "cell " << k.i;
    EXPECT_NEAR(c.y + c.height - (r.y + r.height), k.yFromTop, 0.01f) << "cell " << k.i;
    EXPECT_NEAR(r.width, 200, 0.01f);
  }
  EXPECT_FLOAT_EQ(grid->PreferredSize().y, 40 + 2 * 100 + 10);
  // From the upper right, the first cell takes the last column; hidden cells leave no gap.
  grid->startCorner = GridCorner::UpperRight;
  // Without cell 1, cells 0, 2, 3 and 4 fill the first row from right to left, and cell 5 starts
  // the second row at the right.
  cells[1]->gameObject().SetActive(false);
  grid->ApplyLayout();
  EXPECT_NEAR(cells[0]->CanvasRect().x - c.x, 30 + 3 * 220, 0.01f);
  EXPECT_NEAR(cells[2]->CanvasRect().x - c.x, 30 + 2 * 220, 0.01f);
  EXPECT_NEAR(cells[5]->CanvasRect().x - c.x, 30 + 3 * 220, 0.01f);  // second row now holds 5 only
}

TEST_F(LayoutTest, VerticalLayoutStacksChildrenWithSpacingAndAlignment) {
  RectTransform& list = Box("List", canvasObj, {0.5f, 0.5f}, {600, 1000});
  auto* v = list.gameObject().AddComponent<VerticalLayoutGroup>();
  v->spacing = 10;
  v->padding = {0, 0, 20, 0};
  v->childAlignment = TextAnchor::UpperCenter;
  RectTransform& a = Box("A", &list.gameObject(), {0.5f, 0.5f}, {400, 100});
  RectTransform& b = Box("B", &list.gameObject(), {0.5f, 0.5f}, {200, 50});
  Step();  // layout runs every frame
  Rect l = list.CanvasRect();
  float top = l.y + l.height;
  // The top padding puts A 20 down; B follows at 20 + 100 + 10 = 130. Both keep their own sizes.
  EXPECT_NEAR(top - (a.CanvasRect().y + 100), 20, 0.01f);
  EXPECT_NEAR(top - (b.CanvasRect().y + 50), 130, 0.01f);
  EXPECT_NEAR(a.CanvasRect().x - l.x, 100, 0.01f);  // 400 wide, centred in 600
  EXPECT_NEAR(b.CanvasRect().x - l.x, 200, 0.01f);
  EXPECT_FLOAT_EQ(v->PreferredSize().y, 20 + 100 + 10 + 50);
}

TEST_F(LayoutTest, DrawingFollowsSiblingOrderAndSkipsHiddenFadedAndClipped) {
  auto& back = ImageBox("Back", canvasObj, {0.5f, 0.5f}, {500, 500});
  auto& front = ImageBox("Front", canvasObj, {0.5f, 0.5f}, {100, 100});
  back.color = Color(1, 0, 0, 1);
  front.color = Color(0, 1, 0, 1);
  auto& hidden = ImageBox("Hidden", canvasObj, {0.5f, 0.5f}, {100, 100});
  hidden.gameObject().SetActive(false);
  auto& clear = ImageBox("Clear", canvasObj, {0.5f, 0.5f}, {100, 100});
  clear.color.a = 0;
  RectTransform& faded = Box("Faded", canvasObj, {0.5f, 0.5f}, {100, 100});
  faded.gameObject().AddComponent<CanvasGroup>()->alpha = 0;
  ImageBox("InFaded", &faded.gameObject(), {0.5f, 0.5f}, {10, 10});
  RectTransform& view = Box("View", canvasObj, {0.5f, 0.5f}, {200, 200});
  view.gameObject().AddComponent<RectMask>();
  ImageBox("Clipped", &view.gameObject(), {0.5f, 0.5f}, {400, 50});

  DrawList list;
  UiDraw::Paint(list);
  // Only Back, Front and Clipped are left. The plain boxes have no image to draw, and the group's
  // zero alpha also removes the child InFaded.
  ASSERT_EQ(list.commands.size(), 3u);
  EXPECT_EQ(list.commands[0].color, back.color);
  EXPECT_EQ(list.commands[1].color, front.color);
  EXPECT_TRUE(list.commands[2].clip);
  // The clip is as wide as the 200 wide view, not the 400 wide image.
  EXPECT_FLOAT_EQ(list.commands[2].clipRect.width, 200);
  // Reordering siblings reorders drawing; a higher canvas draws over a lower one.
  back.transform().SetAsLastSibling();
  GameObject* top = GameObject::Create("Top");
  top->AddComponent<Canvas>()->sortingOrder = 5;
  // Raising the first canvas to 10 puts it over the new one at 5, in spite of the new one's name
  // and later creation. OnTop is therefore painted first, followed by Front, Clipped and Back.
  canvas->sortingOrder = 10;
  ImageBox("OnTop", top, {0.5f, 0.5f}, {10, 10}).color = Color(0, 0, 1, 1);
  list = {};
  UiDraw::Paint(list);
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(list.commands[0].color, Color(0, 0, 1, 1));
  EXPECT_EQ(list.commands[3].color, back.color);
}

TEST_F(LayoutTest, FilledImageAndBestFitText) {
  auto& bar = ImageBox("Bar", canvasObj, {0.5f, 0.5f}, {400, 40});
  bar.type = ImageType::Filled;
  bar.SetFillAmount(0.25f);
  auto* label = Box("Label", canvasObj, {0.5f, 0.5f}, {200, 50}).gameObject().AddComponent<UIText>();
  label->text = "A long label that must shrink";
  label->fontSize = 60;
  label->bestFit = true;
  label->minSize = 12;
  // The exact size depends on the font's measurements, so only the range is checked: smaller than
  // the wanted 60, yet not under minSize.
  int s = label->ResolvedFontSize();
  EXPECT_LT(s, 60);
  EXPECT_GE(s, 12);
  DrawList list;
  UiDraw::Paint(list);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].fill, FillMethod::Horizontal);
  EXPECT_FLOAT_EQ(list.commands[0].fillAmount, 0.25f);
  EXPECT_EQ(list.commands[1].kind, DrawKind::Text);
  // The painted text must use the fitted size, not the 60 that was asked for.
  EXPECT_EQ(list.commands[1].style.fontSize, s);
  // An image filled to nothing adds no command at all, which leaves just the text.
  bar.SetFillAmount(0);
  list = {};
  UiDraw::Paint(list);
  EXPECT_EQ(list.commands.size(), 1u);
}

}  // namespace
}  // namespace uitest
