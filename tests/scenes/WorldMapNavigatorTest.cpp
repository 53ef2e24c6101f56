// The theme navigator: which themes are locked for a stored level, the stars out of 600 with the
// gauge, and the fold-out panel's button.
#include "WorldMapFixture.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

#include "scenes/WorldMapNavigator.h"
#include "scenes/WorldMapNavigatorManager.h"

// A theme holds 200 stages and opens once the stored level reaches 200 times its index: 199 leaves
// theme 1 locked, 200 opens it, and 850 is past the 800 that theme 4 needs.
TEST_F(WorldMapTest, NavigatorLocksThemesAheadOfThePlayerAndTotalsTheirStars) {
  struct Case {
    int present;
    std::vector<bool> locked;
  } cases[] = {
      {0, {false, true, true, true, true}},
      {199, {false, true, true, true, true}},
      {200, {false, false, true, true, true}},
      {850, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("present level " + std::to_string(c.present));
    FreshStart();
    std::map<int, int> stars;
    // Stored stars count whatever the level is, so theme 1 reads 600 even while locked. Theme 0
    // stays at 2 at level 850, because cleared stages without a record add nothing to the total.
    for (int s = 201; s <= 400; ++s) stars[s] = 3;  // theme 1 perfect
    stars[5] = 2;
    scenes::DynamicWorldMap& map = Open(c.present, stars);
    auto entries = map.worldMapNavigatorManager.Get()->Entries();
    ASSERT_EQ(entries.size(), 5u);
    for (int t = 0; t < 5; ++t) EXPECT_EQ(entries[t]->Locked(), c.locked[t]) << "theme " << t;
    EXPECT_EQ(entries[1]->themeStarCountText.Get()->text, "600/600");
    EXPECT_FLOAT_EQ(entries[1]->starBarGauge.Get()->fillAmount(), 1.f);
    EXPECT_EQ(entries[0]->themeStarCountText.Get()->text, "2/600");
  }
}

TEST_F(WorldMapTest, NavigatorButtonFoldsThePanelOutAndAnEntryJumps) {
  Open(45);
  EXPECT_FALSE(Map()["navigatorOpen"]);
  Do({{"do", "tap"}, {"name", "NavigatorButton"}});
  EXPECT_TRUE(Map()["navigatorOpen"]);
  Frames(1);
  auto* panelAnimator = engine::GameObject::Find("NavigatorPanel")->GetComponent<engine::Animator>();
  ASSERT_NE(panelAnimator, nullptr);
  EXPECT_TRUE(panelAnimator->IsInState("Click")) << "the panel folds out with its clip";
  Do({{"do", "tap"}, {"name", "WorldMapTheme_2"}});
  Frames(1);
  // Button finds only stages on loaded pages, so an object here shows that the view moved. Theme 2
  // starts at 2 * 200 + 1 = 401.
  EXPECT_TRUE(Button(401).is_object()) << "a locked theme can be jumped to, at its first stage";
  EXPECT_EQ(Button(401)["state"], "locked");
}
