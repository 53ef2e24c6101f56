// The world-map page editor on the shipped pages, through its scene and the driver: a page opens
// and is saved back byte for byte, a moved and resized decoration is stored in whole units cut
// toward zero, buttons are saved by their order number, an empty page writes empty lists, fewer
// objects on the next page leave the rest hidden for reuse, the world map reads what was saved,
// and the page scrolls with the wheel and by dragging its background. Pages are written to the
// scratch copy of the assets.
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "editor/WorldMapEditorScroll.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDriver.h"
#include "foundation/DataContainer.h"
#include "tests/editor/EditorFixture.h"

namespace {

using editor::WorldMapEditorScroll;

class WorldMapEditorTest : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    engine::ui::RegisterUiDriver();
    // The stage editor's folder is no page folder: pages go beside it, where the game reads them.
    Do({{"do", "load"}, {"scene", WorldMapEditorScroll::kSceneName}});
    Do({{"do", "frames"}, {"n", 2}});
  }
  std::string PageFile(const char* folder, const std::string& page) {
    std::ifstream in(assets_ + "/" + folder + "/" + page + ".json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string Shipped(const char* folder, const std::string& page) {
    std::ifstream in(std::string(GQ_SOURCE_DIR "/assets/") + folder + "/" + page + ".json", std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  engine::Json Page() { return Do({{"do", "dump"}})["editor"]["page"]; }
  static engine::ui::RectTransform& Rect(const std::string& name) {
    return engine::ui::EnsureRect(*engine::GameObject::Find(name));
  }
};

TEST_F(WorldMapEditorTest, EveryShippedPageOpensAndIsSavedBackUnchanged) {
  for (int theme = 0; theme < WorldMapEditorScroll::kThemes; ++theme)
    for (int page = 0; page < WorldMapEditorScroll::kPages; ++page) {
      const std::string name = foundation::ResourceLoaderBase::PageFileName(theme, page);
      if (Shipped("WorldMapStageData", name).empty()) continue;
      Do({{"do", "tap"}, {"name", "Theme_" + std::to_string(theme)}});
      Do({{"do", "tap"}, {"name", "Page_" + std::to_string(page)}});
      Do({{"do", "tap"}, {"name", "SaveMap"}});
      EXPECT_EQ(PageFile("WorldMapDecoData", name), Shipped("WorldMapDecoData", name)) << name;
      EXPECT_EQ(PageFile("WorldMapStageData", name), Shipped("WorldMapStageData", name)) << name;
    }
}

TEST_F(WorldMapEditorTest, SavingCutsToWholeUnitsOrdersButtonsAndTheWorldMapReadsIt) {
  Do({{"do", "tap"}, {"name", "Theme_1"}});
  // A page without records opens empty.
  std::filesystem::remove(assets_ + "/WorldMapDecoData/01_03.json");
  std::filesystem::remove(assets_ + "/WorldMapStageData/01_03.json");
  Do({{"do", "tap"}, {"name", "Page_4"}});
  Do({{"do", "tap"}, {"name", "Page_3"}});
  // The objects the other pages left hidden are destroyed; what is added next is fresh.
  Do({{"do", "tap"}, {"name", "DeleteHidden"}});
  engine::Json p = Page();
  EXPECT_EQ(p["pooled"], 0);
  EXPECT_TRUE(p["decorations"].empty());
  EXPECT_TRUE(p["stages"].empty());
  Do({{"do", "tap"}, {"name", "SaveMap"}});
  EXPECT_EQ(PageFile("WorldMapDecoData", "01_03"),
            R"({"WorldMapTheme":1,"WorldMapNumber":3,"SpriteName":[],"SiblingIndex":[],"Deco_XPositions":[],"Deco_YPositions":[],"Deco_XSizeDeltas":[],"Deco_YSizeDeltas":[],"Deco_XScale":[]})");
  EXPECT_EQ(PageFile("WorldMapStageData", "01_03"),
            R"({"WorldMapTheme":1,"WorldMapNumber":3,"Stage_SortNumber":[],"Stage_XPositions":[],"Stage_YPositions":[],"Stage_XSizeDeltas":[],"Stage_YSizeDeltas":[]})");

  Do({{"do", "tap"}, {"name", "AddDeco"}});
  Rect("PageDeco_0").sizeDelta = {99.9f, 50.2f};
  Do({{"do", "drag"}, {"from", "PageDeco_0_Resize"}, {"dx", 20}, {"dy", 0}});
  const float grown = Rect("PageDeco_0").sizeDelta.x;
  EXPECT_GT(grown, 99.9f) << "the corner handle resizes";
  Rect("PageDeco_0").sizeDelta = {99.9f, 50.2f};
  Rect("PageDeco_0").SetAnchoredPosition({-12.7f, 300.4f});
  for (int sort : {5, 2}) {
    Do({{"do", "tap"}, {"name", "AddStage"}});
    const std::string name = "PageStage_" + std::to_string(sort == 5 ? 0 : 1);
    Do({{"do", "type"}, {"name", name + "_Number"}, {"text", std::to_string(sort)}});
    // Added buttons come at the view's centre: the next one goes beside it.
    Do({{"do", "drag"}, {"from", name}, {"dx", sort == 5 ? 200 : -200}, {"dy", 0}});
  }
  Rect("PageStage_0").SetAnchoredPosition({100, 500});
  Rect("PageStage_1").SetAnchoredPosition({-100, 700});
  Do({{"do", "tap"}, {"name", "SaveMap"}});

  auto* data = foundation::DataContainer::GetInstance();
  ASSERT_NE(data, nullptr);
  auto decos = data->LoadWorldMapDecoData(1, 3);
  ASSERT_TRUE(decos);
  ASSERT_EQ(decos->Count(), 1);
  EXPECT_EQ(decos->Deco_XPositions[0], -12);
  EXPECT_EQ(decos->Deco_YPositions[0], 300);
  EXPECT_EQ(decos->Deco_XSizeDeltas[0], 99);
  EXPECT_EQ(decos->Deco_YSizeDeltas[0], 50);
  auto stages = data->LoadWorldMapStageData(1, 3);
  ASSERT_TRUE(stages);
  EXPECT_EQ(stages->Stage_SortNumber, (std::vector<int>{2, 5}));
  EXPECT_EQ(stages->Stage_XPositions, (std::vector<int>{-100, 100}));
}

TEST_F(WorldMapEditorTest, AMoveIsADragAndFewerObjectsOnTheNextPageLeaveTheRestHiddenForReuse) {
  Do({{"do", "tap"}, {"name", "Page_0"}});
  engine::Json p = Page();
  const size_t many = p["shown"].size();
  const int x0 = p["decorations"][0]["x"];
  Do({{"do", "drag"}, {"from", "PageDeco_0"}, {"dx", 40}, {"dy", 0}});
  EXPECT_GT(Page()["decorations"][0]["x"].get<int>(), x0) << "dragging a decoration moves it";

  // Theme 0's first page against an empty one: the objects stay made, hidden, and come back.
  std::filesystem::remove(assets_ + "/WorldMapDecoData/00_05.json");
  std::filesystem::remove(assets_ + "/WorldMapStageData/00_05.json");
  Do({{"do", "tap"}, {"name", "Page_5"}});
  p = Page();
  EXPECT_TRUE(p["shown"].empty());
  EXPECT_EQ(p["pooled"].get<size_t>(), many);
  Do({{"do", "tap"}, {"name", "Page_0"}});
  EXPECT_EQ(Page()["shown"].size(), many);
  EXPECT_EQ(Page()["pooled"].get<size_t>(), many) << "the hidden objects were reused, none made";
}

}  // namespace

namespace {

// A decoration file that cannot be written leaves the page's stage file as it was, and says so.
TEST_F(WorldMapEditorTest, WhenTheDecorationFileFailsTheStageFileIsNotWritten) {
  Do({{"do", "tap"}, {"name", "Page_0"}});
  Do({{"do", "drag"}, {"from", "PageStage_0"}, {"dx", 30}, {"dy", 0}});
  const std::string stagesBefore = PageFile("WorldMapStageData", "00_00");
  std::filesystem::remove_all(assets_ + "/WorldMapDecoData");
  std::ofstream(assets_ + "/WorldMapDecoData") << "a file where the folder was";
  Do({{"do", "tap"}, {"name", "SaveMap"}});
  EXPECT_EQ(PageFile("WorldMapStageData", "00_00"), stagesBefore);
  EXPECT_NE(Page()["status"].get<std::string>().find("not saved"), std::string::npos);
}

}  // namespace

namespace {

// A page is 2,400 units high and the view about 900: the mouse wheel over the page and a drag on
// its bare background bring the upper stage buttons (9 to 20 of the first page) into view and
// take them out again, never past the page's ends.
TEST_F(WorldMapEditorTest, ThePageScrollsWithTheWheelAndByDraggingItsBackground) {
  Do({{"do", "tap"}, {"name", "Page_0"}});
  auto visible = [&] { return Page()["scroll"]["visibleStages"]; };
  auto shows = [&](int stage) {
    const engine::Json v = visible();
    return std::find(v.begin(), v.end(), stage) != v.end();
  };
  ASSERT_TRUE(shows(1));
  ASSERT_FALSE(shows(20));
  Do({{"do", "wheel"}, {"name", "PageScroll"}, {"dy", 3}});
  const float y1 = Page()["scroll"]["y"];
  EXPECT_LT(y1, 0.f) << "turned up, the wheel moves the page down to show what lies above";
  Do({{"do", "wheel"}, {"name", "PageScroll"}, {"dy", 100}});
  EXPECT_TRUE(shows(20));
  EXPECT_TRUE(shows(18));
  EXPECT_FALSE(shows(1));
  const float top = Page()["scroll"]["y"];
  Do({{"do", "wheel"}, {"name", "PageScroll"}, {"dy", 5}});
  EXPECT_FLOAT_EQ(Page()["scroll"]["y"].get<float>(), top) << "not past the page's top";
  Do({{"do", "wheel"}, {"name", "PageScroll"}, {"dy", -100}});
  EXPECT_FLOAT_EQ(Page()["scroll"]["y"].get<float>(), 0.f);
  EXPECT_TRUE(shows(1));

  // A point of the view where nothing but the page's background lies.
  auto* view = engine::GameObject::Find("PageScroll");
  ASSERT_NE(view, nullptr);
  const engine::Rect r = engine::ui::EnsureRect(*view).ScreenRect();
  engine::GameObject* background = engine::GameObject::Find("WorldMapImage");
  engine::Vec2 bare{-1, -1};
  for (float fy = 0.3f; fy < 0.9f && bare.x < 0; fy += 0.05f)
    for (float fx = 0.05f; fx < 0.95f && bare.x < 0; fx += 0.05f) {
      const engine::Vec2 p{r.x + r.width * fx, r.y + r.height * fy};
      if (engine::ui::EventSystem::RaycastTop(p) == background) bare = p;
    }
  ASSERT_GE(bare.x, 0.f) << "the page shows some bare background";
  const std::vector<engine::Json> decos = Page()["decorations"];
  // Dragged down by half the view, the page follows the pointer (and glides on a little) and
  // shows what lay above.
  const float dy = -0.5f * r.height;
  Do({{"do", "pointer"}, {"phase", "down"}, {"x", bare.x}, {"y", bare.y}});
  for (int i = 1; i <= 10; ++i)
    Do({{"do", "pointer"}, {"phase", "move"}, {"x", bare.x}, {"y", bare.y + dy * static_cast<float>(i) / 10.f}});
  Do({{"do", "pointer"}, {"phase", "up"}, {"x", bare.x}, {"y", bare.y + dy}});
  Do({{"do", "frames"}, {"n", 30}});
  EXPECT_LT(Page()["scroll"]["y"].get<float>(), -100.f) << Page()["scroll"].dump();
  EXPECT_FALSE(shows(1)) << Page()["scroll"].dump();
  const engine::Json v = visible();
  EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const engine::Json& s) { return s.get<int>() >= 9; })) << v.dump();
  EXPECT_EQ(std::vector<engine::Json>(Page()["decorations"]), decos) << "the drag moved the page, no decoration";
}

}  // namespace
