// The editor reached as the designer reaches it: taps and drags on the scene's own controls
// through the real pointer routing, from the stage list to a saved stage.
#include <filesystem>

#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiDriver.h"
#include "tests/editor/EditorFixture.h"

using engine::Json;

namespace {

TEST_F(EditorTest, AStageIsPickedPaintedWithThePointerAndSavedThroughTheControls) {
  engine::ui::RegisterUiDriver();
  Do({{"do", "load"}, {"scene", "EditorStageSelectScene"}});
  Do({{"do", "tap"}, {"name", "Stage_5"}});
  Do({{"do", "frames"}, {"n", 3}});
  ASSERT_EQ(Editor()["stage"], 5);

  Do({{"do", "tap"}, {"name", "Palette_BOX"}});
  Do({{"do", "frames"}, {"n", 2}});
  // A drag from cell (1,1) two cells to the right paints the three cells it passes.
  auto* canvas = engine::Runtime::Get().FindObjectOfType<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  const float cell = 95.f * canvas->scaleFactor();
  Do({{"do", "drag"}, {"from", "EditCell_10"}, {"dx", 2 * cell}, {"dy", 0}, {"frames", 8}});
  Json ed = Editor();
  EXPECT_EQ(Blocks(ed, 1, 1), "BOX:1");
  EXPECT_EQ(Blocks(ed, 2, 1), "BOX:1");
  EXPECT_EQ(Blocks(ed, 3, 1), "BOX:1");
  // A tap is a press and a release: it paints the cell once.
  Do({{"do", "tap"}, {"name", "Tile_VOID"}});
  Do({{"do", "frames"}, {"n", 2}});
  Do({{"do", "tap"}, {"name", "EditCell_80"}});
  EXPECT_EQ(CellAt(Editor(), 8, 8)["kind"], "VOID");
  Do({{"do", "tap"}, {"name", "MovesPlus"}});
  Do({{"do", "frames"}, {"n", 2}});
  const int moves = Editor()["moves"];
  Do({{"do", "tap"}, {"name", "Save"}});
  Do({{"do", "frames"}, {"n", 2}});
  foundation::StageMapData saved;
  ASSERT_TRUE(foundation::DataContainer::ReadStageText(SavedText(5), "0005.json", saved));
  EXPECT_EQ(saved.moveCount, moves);
  EXPECT_EQ(saved.TileAt(8, 8) % 10, 1);
}

}  // namespace
