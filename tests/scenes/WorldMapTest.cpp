// The themed world map: button states and stars from the stored progress, the page placement at
// the edges of themes and of the map, the recycling of the two page images while scrolling,
// the theme jump, the marker's flight after a newly cleared stage and the driver's tap rules.
#include "WorldMapFixture.h"

#include "engine/core/GameObject.h"
#include "foundation/SpriteContainer.h"
#include "scenes/StageButton.h"
#include "scenes/WorldMapNavigator.h"
#include "scenes/WorldMapNavigatorManager.h"
#include "scenes/WorldMapPlayer.h"

using engine::Json;

TEST_F(WorldMapTest, FreshProfileShowsStageOneCurrentAndTheRestLocked) {
  Open(0);
  Json map = Map();
  EXPECT_EQ(map["theme"], 0);
  EXPECT_EQ(map["page"], 0);
  // Buttons outside the view are dumped too, as long as their page is loaded.
  EXPECT_EQ(map["buttons"].size(), 40u) << "both pages hold their 20 buttons";
  EXPECT_EQ(Button(1)["state"], "current");
  EXPECT_EQ(Button(1)["stars"], 0);
  EXPECT_TRUE(Button(1)["pressable"]);
  EXPECT_EQ(Button(2)["state"], "locked");
  EXPECT_FALSE(Button(2)["pressable"]);
  EXPECT_EQ(map["marker"]["stage"], 1);
  EXPECT_FALSE(map["marker"]["moving"]);
  ASSERT_EQ(map["themes"].size(), 5u);
  for (int t = 0; t < 5; ++t) EXPECT_EQ(map["themes"][t]["locked"], t > 0) << "theme " << t;
  engine::GameObject* tint = engine::GameObject::Find("StageButton_Tint");
  ASSERT_NE(tint, nullptr);
  EXPECT_EQ(tint->parent()->name(), "Stage_1") << "the highlight sits on the current stage";
}

TEST_F(WorldMapTest, ClearedButtonsShowTheirStarsAtLeastOneAndTheThemeTotal) {
  scenes::DynamicWorldMap& map = Open(5, {{1, 3}, {2, 2}, {3, 1}, {4, 3}, {5, 2}});
  // These add up to 11, the figure expected below both in the dump and in the navigator's text.
  const int expected[] = {3, 2, 1, 3, 2};
  for (int s = 1; s <= 5; ++s) {
    EXPECT_EQ(Button(s)["state"], "cleared") << s;
    EXPECT_EQ(Button(s)["stars"], expected[s - 1]) << s;
  }
  EXPECT_EQ(Button(6)["state"], "current");
  EXPECT_EQ(Button(7)["state"], "locked");
  EXPECT_EQ(Map()["themes"][0]["stars"], 11);
  auto entries = map.worldMapNavigatorManager.Get()->Entries();
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0]->themeStarCountText.Get()->text, "11/600");
  EXPECT_FLOAT_EQ(entries[0]->starBarGauge.Get()->fillAmount(), 11 / 600.f);
  EXPECT_EQ(entries[1]->stageListText.Get()->text, "201-400");
}

TEST_F(WorldMapTest, ClearedStageWithoutStarsShowsOne) {
  // Stage 1 has a stored zero and stage 3 no record at all; both must come out as one star, while
  // stage 2 keeps its three.
  Open(3, {{1, 0}, {2, 3}});
  EXPECT_EQ(Button(1)["stars"], 1);
  EXPECT_EQ(Button(3)["stars"], 1) << "a cleared stage with no record shows one star";
  EXPECT_EQ(Button(2)["stars"], 3);
}

// The current stage is the stored level plus one and is centred where the map allows. At level 200
// that is stage 201, the first of theme 1, so the view's lower half still lies on page 9 of theme
// 0. On the map's last page there is no second page to load, which leaves 20 buttons, and from
// level 1000 on no stage is current.
TEST_F(WorldMapTest, PagePlacementAtTheEdgesOfThemesAndOfTheMap) {
  struct Case {
    int present;
    int theme, page;       // page at the view's lower edge
    int firstStage;        // lowest stage on the loaded pages
    int lastStage;         // highest
    int current;           // 0: no button is current
  } cases[] = {
      {0, 0, 0, 1, 40, 1},
      {19, 0, 0, 1, 40, 20},
      {20, 0, 0, 1, 40, 21},   // stage 21 at the foot of page 1, so the view's lower edge is on page 0
      {30, 0, 1, 21, 60, 31},
      {199, 0, 9, 181, 220, 200},
      {200, 0, 9, 181, 220, 201},
      {210, 1, 0, 201, 240, 211},
      {999, 4, 9, 981, 1000, 1000},
      {1000, 4, 9, 981, 1000, 0},
      {5000, 4, 9, 981, 1000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("present level " + std::to_string(c.present));
    FreshStart();
    Open(c.present);
    Json map = Map();
    // The starting values lie outside the range of stages, so a dump without buttons fails both
    // bounds instead of passing by chance.
    int lo = 1 << 30, hi = 0, current = 0;
    for (const Json& b : map["buttons"]) {
      lo = std::min(lo, b["stage"].get<int>());
      hi = std::max(hi, b["stage"].get<int>());
      if (b["state"] == "current") current = b["stage"];
    }
    EXPECT_EQ(map["theme"], c.theme);
    EXPECT_EQ(map["page"], c.page);
    EXPECT_EQ(lo, c.firstStage);
    EXPECT_EQ(hi, c.lastStage);
    EXPECT_EQ(current, c.current);
  }
}

TEST_F(WorldMapTest, LastPageOfAThemeShowsTheNextThemeLockedBehindItsCloud) {
  scenes::DynamicWorldMap& map = Open(199);
  // The second loaded page belongs to theme 1 here, because the two pages run on across the theme
  // border.
  for (int s = 201; s <= 220; ++s) EXPECT_EQ(Button(s)["state"], "locked") << s;
  EXPECT_EQ(Button(200)["state"], "current");
  engine::GameObject* cloud = map.secretCloud.Get();
  ASSERT_TRUE(cloud && cloud->activeSelf());
  const float H = map.PageHeight();
  // Ten page heights mark the border between themes 0 and 1, and the cloud hangs 200 units below
  // it.
  EXPECT_FLOAT_EQ(engine::ui::EnsureRect(*cloud).anchoredPosition().y, H * 10 - 200);
}

TEST_F(WorldMapTest, StagesBeyondTheReleasedOnesAreHiddenEvenWhenCurrent) {
  released = 30;
  // The level equals the released count, so the stage that would be next, 31, is the first one
  // past the end.
  Open(30);
  EXPECT_TRUE(Button(30).is_object());
  EXPECT_EQ(Button(30)["state"], "cleared");
  EXPECT_TRUE(Button(31).is_null()) << "the current stage is not released yet";
  EXPECT_EQ(Map()["marker"]["stage"], 30) << "the marker waits on the last released stage";
  EXPECT_FALSE(engine::GameObject::Find("StageButton_Tint")) << "no button carries the highlight";
  const Json map = Map();
  for (const Json& b : map["buttons"]) EXPECT_LE(b["stage"].get<int>(), 30);
}

TEST_F(WorldMapTest, CurrentStageIsCentredInTheView) {
  // Stage 46 is far enough from both ends of the map for the view to centre it without being held
  // at an edge.
  scenes::DynamicWorldMap& map = Open(45);
  Json b = Button(46);
  float centre = map.ViewBottom() + map.ViewHeight() / 2;
  EXPECT_NEAR(b["y"].get<float>(), centre, 1.0f);
}

TEST_F(WorldMapTest, MarkerFliesToTheNextStageAfterANewClearAndTheFlagIsLowered) {
  // The flag has to be up before the map is opened, since the map reads and lowers it as it
  // starts.
  board::StageStatus::isStageClear = true;
  scenes::DynamicWorldMap& map = Open(5);
  EXPECT_FALSE(board::StageStatus::isStageClear);
  scenes::WorldMapPlayer* marker = map.Player.Get();
  const engine::Vec2 from{Button(5)["x"].get<float>(), Button(5)["y"].get<float>()};
  const engine::Vec2 to{Button(6)["x"].get<float>(), Button(6)["y"].get<float>()};
  EXPECT_TRUE(Map()["marker"]["moving"]);
  // The marker reports the stage it is flying to, not the one it left.
  EXPECT_EQ(Map()["marker"]["stage"], 6);
  // Half-way through the 1.5 s it is between the two buttons, at the end exactly on the next.
  Frames(45);
  engine::Vec3 mid = marker->transform().localPosition;
  // The two buttons' heights are ordered with min and max, so the check does not depend on the
  // path rising here. The margin of one unit rules out a marker still at its start or already
  // landed.
  EXPECT_GT(mid.y, std::min(from.y, to.y) + 1);
  EXPECT_LT(mid.y, std::max(from.y, to.y) - 1);
  // With the two frames run by Open this makes 93, just over the 90 that 1.5 s take.
  Frames(46);
  EXPECT_FALSE(Map()["marker"]["moving"]);
  EXPECT_FLOAT_EQ(marker->transform().localPosition.x, to.x);
  EXPECT_FLOAT_EQ(marker->transform().localPosition.y, to.y);
  // The trigger may still be waiting for the animator to take it up, so either sign of the landing
  // is accepted.
  EXPECT_TRUE(marker->parentAnimator.Get()->IsInState("Level") || marker->parentAnimator.Get()->GetTrigger("Level"));
}

TEST_F(WorldMapTest, NoFlightWhenTheClearedStageIsNotOnALoadedPage) {
  board::StageStatus::isStageClear = true;
  Open(1001);  // the cleared stage lies past the map's last page
  EXPECT_FALSE(board::StageStatus::isStageClear);
  EXPECT_TRUE(Button(1001).is_null());
  EXPECT_FALSE(Map()["marker"]["moving"]);
}

TEST_F(WorldMapTest, ThemeJumpStartsAtTheFirstStageShortOfThreeStars) {
  struct Case {
    const char* name;
    int present, theme;
    std::map<int, int> stars;
    int centred;  // the stage the view centres
  } cases[] = {
      {"own theme: the current stage", 45, 0, {}, 46},
      {"untouched theme: its first stage", 45, 1, {}, 201},
      {"all stages on three stars: its first stage", 500, 1, {}, 201},
      {"only the last stage short of three", 500, 1, {}, 400},
      {"start on the last stage of a page", 500, 1, {}, 220},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two cases centre stage 201, and only the one at level 500 gets full stars; the one at level
    // 45 must stay without records to count as untouched.
    if (c.centred == 201 && c.present == 500)
      for (int s = 201; s <= 400; ++s) c.stars[s] = 3;
    if (c.centred == 400)
      for (int s = 201; s <= 399; ++s) c.stars[s] = 3;
    // Stage 220 is the twentieth of its page, so the search has to run through the whole page and
    // stop on its last entry.
    if (c.centred == 220)
      for (int s = 201; s <= 219; ++s) c.stars[s] = 3;
    FreshStart();
    scenes::DynamicWorldMap& map = Open(c.present, c.stars);
    // In the player's own theme the stars do not decide: stage 1 has none at level 45, yet the
    // view goes to stage 46.
    map.MoveWorldMap(c.theme);
    Frames(1);
    Json b = Button(c.centred);
    ASSERT_TRUE(b.is_object()) << "the start stage's page is loaded";
    EXPECT_NEAR(b["y"].get<float>(), map.ViewBottom() + map.ViewHeight() / 2, 1.0f);
    const Json dump = Map();
    int lo = 1 << 30;
    for (const Json& x : dump["buttons"]) lo = std::min(lo, x["stage"].get<int>());
    EXPECT_LE(lo, c.centred);
    // Two loaded pages hold 40 stages in a row from the lowest, so the start stage must fall
    // within that run.
    EXPECT_GT(lo + 40, c.centred);
  }
}

TEST_F(WorldMapTest, ScrollingRecyclesTwoPagesAndThePoolsStayTwoPagesDeep) {
  scenes::DynamicWorldMap& map = Open(0);
  const size_t pool = map.StagePool().size();
  EXPECT_EQ(pool, 40u);
  const float H = map.PageHeight();
  // Page by page up through a theme border and back, as a finger would, then one long fling.
  std::vector<float> stops;
  // Page 10 is the first of theme 1, so the climb to page 12 crosses a border and the way back
  // crosses it again at another height within the page. The fling then lands on page 31, where
  // neither loaded page can be kept.
  for (int p = 0; p <= 12; ++p) stops.push_back(p * H + H / 2);
  for (int p = 12; p >= 3; --p) stops.push_back(p * H + H / 3);
  stops.push_back(31 * H + 10);
  for (float bottom : stops) {
    // The content moves down by the height that should lie at the view's lower edge, hence the
    // minus sign.
    map.viewPort.Get()->SetAnchoredPosition({0, -bottom});
    Frames(1);
    const int page = static_cast<int>(bottom / H);
    const Json dump = Map();
    EXPECT_EQ(dump["theme"].get<int>() * 10 + dump["page"].get<int>(), page);
    int lo = 1 << 30, hi = 0;
    for (const Json& b : dump["buttons"]) {
      lo = std::min(lo, b["stage"].get<int>());
      hi = std::max(hi, b["stage"].get<int>());
      EXPECT_GE(b["y"].get<float>(), page * H);
      EXPECT_LT(b["y"].get<float>(), (page + 2) * H);
    }
    // Pages count through all themes here: with page 12 at the lower edge the buttons run from 241
    // to 280.
    EXPECT_EQ(lo, 20 * page + 1) << "view bottom " << bottom;
    EXPECT_EQ(hi, 20 * page + 40) << "view bottom " << bottom;
    // An unchanged pool size shows that the buttons were reused and no new ones made.
    EXPECT_EQ(map.StagePool().size(), pool);
  }
}

TEST_F(WorldMapTest, TapStartsOnlyAnOpenStageAndSaysWhereAnUnreachableOneIs) {
  Open(0);
  Do({{"do", "tap"}, {"name", "Stage_2"}});
  Frames(2);
  EXPECT_NE(scenes::DynamicWorldMap::Find(), nullptr) << "a locked stage starts nothing";
  EXPECT_EQ(board::StageManager::StageNumber, 0);
  // Stage 300 has 299 stages before it, which is 14 full pages of 20: theme 1, page 4. That page
  // is not loaded.
  Json far = Refused({{"do", "tap"}, {"name", "Stage_300"}});
  EXPECT_NE(far["error"].get<std::string>().find("page 4 of theme 1"), std::string::npos) << far.dump();
  // Stage 39 is on the second loaded page, so its button exists but lies too high to be tapped.
  Json above = Refused({{"do", "tap"}, {"name", "Stage_39"}});
  EXPECT_NE(above["error"].get<std::string>().find("above the view"), std::string::npos) << above.dump();
  Do({{"do", "tap"}, {"name", "Stage_1"}});
  EXPECT_EQ(board::StageManager::StageNumber, 1);
}

// Every shipped page names only pictures the game draws and holds its own twenty stages.
TEST_F(WorldMapTest, ShippedPagesAreWholeAndNameOnlyWorldMapPictures) {
  auto* data = foundation::DataContainer::GetInstance();
  auto* sprites = data->GetComponent<foundation::SpriteContainer>();
  for (int t = 0; t < 5; ++t)
    for (int p = 0; p < 10; ++p) {
      SCOPED_TRACE("page " + std::to_string(t) + "_" + std::to_string(p));
      auto decos = data->LoadWorldMapDecoData(t, p);
      auto stages = data->LoadWorldMapStageData(t, p);
      ASSERT_TRUE(decos && stages);
      // The parallel lists must have equal lengths before the loops below go by index.
      EXPECT_TRUE(decos->ListsAgree() && stages->ListsAgree());
      EXPECT_GT(decos->Count(), 0);
      for (const std::string& name : decos->SpriteName) EXPECT_NE(sprites->GetWorldMapObjectImageOrNull(name), nullptr) << name;
      ASSERT_EQ(stages->Count(), 20);
      // Numbers run on without a break through slots, pages and themes: the last slot of theme 4,
      // page 9 is 800 + 180 + 19 + 1 = 1000.
      for (int i = 0; i < 20; ++i) EXPECT_EQ(stages->Stage_SortNumber[i], 200 * t + 20 * p + i + 1);
    }
}
