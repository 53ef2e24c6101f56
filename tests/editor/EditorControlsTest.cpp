// The editor's controls as the designer reaches them with the pointer (taps, typing and drags
// through the real pointer routing): the rail tool's power, remove switch and conveyor
// highlight, the tablet tool laying tablets over the blocks while it is open, the drop arrows
// over the blocks while directions are painted and the indicator turned to the chosen one, the
// floors of START and END cells, a test play leaving no offer of the last object behind, and
// the driver's dump answering one section when asked for one.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "engine/ui/UiDriver.h"
#include "foundation/DataContainer.h"
#include "tests/editor/EditorFixture.h"

using engine::Json;

namespace {

class EditorControlsTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    engine::ui::RegisterUiDriver();
  }
  void Tap(const std::string& name) {
    Do({{"do", "tap"}, {"name", name}});
    Do({{"do", "frames"}, {"n", 2}});
  }
  // The view cell of model cell (x, y) of sub-map (0,0).
  static std::string CellName(int x, int y) { return "EditCell_" + std::to_string(y * 9 + x); }
  static engine::ui::UIImage* Image(const std::string& name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    return g ? g->GetComponent<engine::ui::UIImage>() : nullptr;
  }
  static bool Shown(const std::string& name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    return g && g->activeInHierarchy();
  }
  // What a named child of the view cell's contents shows ("" when hidden).
  static std::string Drawn(int cell, const std::string& part) {
    engine::GameObject* contents = engine::GameObject::Find("CellContents_" + std::to_string(cell));
    engine::GameObject* g = contents ? contents->FindChild(part, false) : nullptr;
    if (!g || !g->activeInHierarchy()) return "";
    auto* img = g->GetComponent<engine::ui::UIImage>();
    return img ? img->sprite : "";
  }
};

TEST_F(EditorControlsTest, TheRailToolsPowerRemoveSwitchAndOrderAreSetWithThePointer) {
  Open(500);
  Tap("Palette_RAIL");
  // The field shows the brush's power: tapped, its digit taken back and another typed.
  Tap("RailPower");
  Do({{"do", "key"}, {"key", "backspace"}});
  Do({{"do", "type"}, {"name", "RailPower"}, {"text", "3"}});
  Tap("RailRemove");
  Tap("RailOrder_3");
  Json ed = Editor();
  EXPECT_EQ(ed["selection"]["rail"], Json({{"kind", 1}, {"order", 3}, {"power", 3}, {"remove", true}}));
  EXPECT_EQ(ed["drawing"]["railOrder"], 3) << "the conveyor picked is drawn solid";
  Tap(CellName(2, 3));
  // Another conveyor on the next cell, drawn faint while conveyor 3 is picked.
  Tap("RailOrder_2");
  Tap("RailRemove");
  Tap(CellName(3, 3));
  Tap("RailOrder_3");
  auto alpha = [](int cell) {
    engine::GameObject* contents = engine::GameObject::Find("CellContents_" + std::to_string(cell));
    engine::GameObject* rail = contents ? contents->FindChild("Rail0", false) : nullptr;
    auto* img = rail ? rail->GetComponent<engine::ui::UIImage>() : nullptr;
    return img && rail->activeInHierarchy() ? img->color.a : -1.f;
  };
  EXPECT_FLOAT_EQ(alpha(3 * 9 + 2), 1.f);
  EXPECT_FLOAT_EQ(alpha(3 * 9 + 3), 0.5f);
  // A power outside 0 to 9 is refused and the brush keeps its power.
  Do({{"do", "type"}, {"name", "RailPower"}, {"text", "12"}});
  EXPECT_EQ(Editor()["selection"]["rail"]["power"], 3);
  Tap("Save");
  foundation::StageMapData saved;
  ASSERT_TRUE(foundation::DataContainer::ReadStageText(SavedText(500), "0500.json", saved));
  int found = 0;
  for (int i = 0; i < saved.ObjectCount(); ++i) {
    const auto k = static_cast<size_t>(i);
    if (saved.object_XY[k] == 203) {
      EXPECT_EQ(saved.object_EtcID[k], 31037) << "order 3, removed at the end";
      EXPECT_EQ(saved.object_ColorHp[k], 301) << "power 3, kind 1";
      ++found;
    }
    if (saved.object_XY[k] == 303) {
      EXPECT_EQ(saved.object_EtcID[k], 20037);
      ++found;
    }
  }
  EXPECT_EQ(found, 2);
}

TEST_F(EditorControlsTest, TabletsLieOverTheBlocksOnlyWhileTheirToolIsOpen) {
  Open(500);
  Tap("Palette_TABLET");
  EXPECT_TRUE(Editor()["drawing"]["tabletsOnTop"]);
  Tap(CellName(4, 4));
  ASSERT_EQ(Editor()["objects"]["big"].size(), 1u);
  EXPECT_TRUE(Shown("BigObject0")) << "drawn over the cells' contents";
  Tap("Palette_BOX");
  EXPECT_FALSE(Editor()["drawing"]["tabletsOnTop"]);
  EXPECT_FALSE(Shown("BigObject0"));
  EXPECT_TRUE(Shown("TabletUnder0")) << "under the blocks, as the game lays it";
  engine::GameObject* under = engine::GameObject::Find("TabletUnder0");
  engine::GameObject* contents = engine::GameObject::Find("Contents");
  ASSERT_TRUE(under && contents);
  EXPECT_LT(under->parent()->transform().GetSiblingIndex(), contents->transform().GetSiblingIndex());
}

TEST_F(EditorControlsTest, DropArrowsComeOverTheBlocksWhileDirectionsArePaintedAndTheIndicatorTurns) {
  Open(500);
  Tap("Palette_BOX");
  Tap(CellName(1, 1));
  const int cell = 1 * 9 + 1;
  EXPECT_NE(Drawn(cell, "ArrowUnder"), "");
  EXPECT_EQ(Drawn(cell, "ArrowOver"), "");
  const struct {
    const char* button;
    const char* direction;
    float angle;
  } cases[] = {{"Gravity_LEFT", "LEFT", 270}, {"Gravity_UP", "UP", 180}, {"Gravity_RIGHT", "RIGHT", 90}, {"Gravity_DOWN", "DOWN", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    Tap(c.button);
    const Json drawing = Editor()["drawing"];
    EXPECT_EQ(drawing["indicator"], c.direction);
    EXPECT_FLOAT_EQ(drawing["indicatorAngle"].get<float>(), c.angle);
    EXPECT_FLOAT_EQ(engine::GameObject::Find("GravityArrow")->transform().localRotation, c.angle);
    EXPECT_TRUE(drawing["arrowsOnTop"]);
  }
  Tap("Gravity_LEFT");
  Tap(CellName(1, 1));
  EXPECT_EQ(Drawn(cell, "ArrowOver"), "cell.gravity.LEFT");
  EXPECT_EQ(Drawn(cell, "ArrowUnder"), "");
  Tap("Palette_BOX");
  EXPECT_FALSE(Editor()["drawing"]["arrowsOnTop"]);
  EXPECT_EQ(Drawn(cell, "ArrowUnder"), "cell.gravity.LEFT");
  EXPECT_EQ(Editor()["drawing"]["indicator"], "LEFT") << "an object chosen leaves the indicator as it was";
}

TEST_F(EditorControlsTest, StartAndEndCellsShowTheirFloorUnderTheirMark) {
  Open(500);  // the base map: START on the top row, END on the bottom one
  Json ed = Editor();
  ASSERT_EQ(CellAt(ed, 4, 8)["kind"], "END");
  ASSERT_EQ(CellAt(ed, 4, 0)["kind"], "START");
  for (int x = 0; x < 9; ++x) {
    SCOPED_TRACE(x);
    const int end = 8 * 9 + x, start = x;
    const std::string floor = (x + 8) % 2 == 0 ? "cell.light" : "cell.dark";
    EXPECT_EQ(Image("EditCell_" + std::to_string(end))->sprite, floor);
    EXPECT_EQ(Drawn(end, "KindMark"), "cell.end");
    EXPECT_EQ(Image("EditCell_" + std::to_string(start))->sprite, x % 2 == 0 ? "cell.light" : "cell.dark");
    EXPECT_EQ(Drawn(start, "KindMark"), "cell.start");
    EXPECT_EQ(Drawn(4 * 9 + x, "KindMark"), "") << "a plain cell has no mark";
  }
}

TEST_F(EditorControlsTest, AfterATestPlayNoColourOrHitPointOfTheLastObjectIsOffered) {
  Open(500);
  Tap("Palette_CLAM");
  ASSERT_TRUE(Shown("Hp_2"));
  Tap("TestButton");
  Do({{"do", "frames"}, {"n", 30}});
  EXPECT_FALSE(Shown("GravityIndicator")) << "the editing tools are put away during the play";
  Tap("EditorButton");
  EXPECT_TRUE(Shown("GravityIndicator"));
  Json sel = Editor()["selection"];
  EXPECT_EQ(sel["palette"], "NONE");
  EXPECT_TRUE(sel["offered"]["hp"].empty());
  EXPECT_TRUE(sel["offered"]["colors"].empty());
  EXPECT_EQ(engine::GameObject::Find("SelectionLabel")->GetComponent<engine::ui::UIText>()->text, "selected: NONE");
  bool leftOver = false;
  engine::Runtime::Get().ForEachObject([&](engine::GameObject& g) {
    const std::string& n = g.name();
    if (g.activeInHierarchy() && (n.rfind("Hp_", 0) == 0 || n.rfind("Color_", 0) == 0)) leftOver = true;
  });
  EXPECT_FALSE(leftOver);
}

TEST_F(EditorControlsTest, ADumpAskedForOneSectionAnswersThatSectionOnly) {
  Open(500);
  const Json whole = Do({{"do", "dump"}});
  ASSERT_TRUE(whole.contains("objects") && whole.contains("log") && whole.contains("editor"));
  const Json one = Do({{"do", "dump"}, {"what", "editor"}});
  EXPECT_EQ(one.size(), 2u) << "ok and the section: " << one.dump().substr(0, 200);
  EXPECT_EQ(one["editor"], whole["editor"]);
  const Json two = Do({{"do", "dump"}, {"what", Json::array({"scene", "frame"})}});
  EXPECT_EQ(two.size(), 3u);
  EXPECT_EQ(two["scene"], "PC_EditorScene");
  EXPECT_TRUE(two["frame"].is_number());
  const Json none = Refused({{"do", "dump"}, {"what", "nothing"}});
  EXPECT_NE(none["error"].get<std::string>().find("editor"), std::string::npos) << "the error lists the sections";
  Refused({{"do", "dump"}, {"what", 3}});
  Refused({{"do", "dump"}, {"what", Json::array()}});
}

}  // namespace
