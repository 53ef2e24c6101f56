// What the player sees of the board through the driver: the pictures over the cells of big
// objects, the particles and floating score of a match, the hint outline, the gravity arrows
// and the booster markers, each read back from the "render", "effects" and "ui_stage" dumps.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/ObstacleDriver.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/PlayerData.h"
#include "presentation/CameraWork.h"
#include "tests/presentation/GravityArrowCheck.h"
#include "presentation/GameUI.h"
#include "tests/presentation/PresentationFixture.h"

using engine::Json;

namespace {

class BoardSeenTest : public PresentationTest {
 protected:
  void SetUp() override {
    PresentationTest::SetUp();
    RegisterObstacleDriver();
  }
  void Idle() { Do({{"do", "until"}, {"state", "WAITUSERINPUT"}, {"timeout", 30}}); }
  Json Section(const char* name) { return Do({{"do", "dump"}, {"what", Json::array({name})}})[name]; }
  int Live(const char* templateName) { return Section("effects")["live"].value(templateName, 0); }
  std::vector<std::string> PicturesAt(int x, int y) {
    const Json render = Section("render");
    for (const Json& c : render["cells"])
      if (c["x"].get<int>() == x && c["y"].get<int>() == y) return c["pictures"].get<std::vector<std::string>>();
    ADD_FAILURE() << "no cell (" << x << "," << y << ") in the render dump";
    return {};
  }
  static bool HasPrefix(const std::vector<std::string>& pictures, const std::string& prefix) {
    for (const auto& p : pictures)
      if (p.rfind(prefix, 0) == 0) return true;
    return false;
  }
  // The hint's swap, made by the player's drag.
  void SwapTheHint() {
    auto hint = blocks::BlockManager::GetInstance()->HintCheck();
    ASSERT_TRUE(hint.has_value());
    const board::CellPos at = hint->moveBlock.Get()->GetTile()->Matrix();
    Do({{"do", "swap"}, {"x", at.x}, {"y", at.y}, {"dir", std::string(ToString(hint->moveBlockDirection))}});
  }
};

TEST_F(BoardSeenTest, EveryCellOfABigObjectOrAConveyorShowsIt) {
  struct Case {
    int stage, x, y, size;
    const char* picture;
  };
  const Case cases[] = {{80, 3, 5, 2, "big.BIG_SIDE.NONE."},
                        {83, 3, 5, 2, "big.BIG_SIDE_COLOR.NONE"},
                        {86, 3, 5, 2, "big.BIG_SIDE_DIRECTION.NONE"},
                        {90, 3, 3, 3, "gear.ring"},
                        {94, 2, 6, 1, "cell.rail.LEFT_RIGHT"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    Load(c.stage);
    Idle();
    for (int dy = 0; dy < c.size; ++dy)
      for (int dx = 0; dx < c.size; ++dx)
        EXPECT_TRUE(HasPrefix(PicturesAt(c.x + dx, c.y + dy), c.picture)) << "cell +" << dx << ",+" << dy;
    EXPECT_FALSE(HasPrefix(PicturesAt(0, 0), c.picture)) << "a cell away from the object";
  }
}

TEST_F(BoardSeenTest, AMissionIconIsThePictureItsPiecesShowOnTheBoard) {
  // A box of two hits and turn boxes: their top-stage catalogue icons look unlike the board.
  for (int stage : {41, 47}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Load(stage);
    Idle();
    auto* hud = engine::Runtime::Get().FindObjectOfType<presentation::GameUI>();
    ASSERT_NE(hud, nullptr);
    const std::string icon = hud->missionImages()[0];
    ASSERT_FALSE(icon.empty());
    bool onBoard = false;
    const Json render = Section("render");
    for (const Json& c : render["cells"])
      for (const Json& p : c["pictures"]) onBoard = onBoard || p.get<std::string>() == icon;
    EXPECT_TRUE(onBoard) << icon;
  }
}

// Glass or a colour box placed with no colour matches no gem, so the board must not show it as
// the first colour's: every one shows the picture of its own colour, none its own.
TEST_F(BoardSeenTest, AColourObstacleOfNoColourIsNotDrawnAsAColouredOne) {
  std::vector<std::string> missing;
  const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) {
    if (line.find("not in the sprite library") != std::string::npos) missing.push_back(line);
  });
  Load(9990);
  Idle();
  const struct {
    int x, y;
    blocks::EID id;
    bool placedWithoutColour;
  } cases[] = {{1, 2, blocks::EID::GLASS_COLOR, true},
               {2, 2, blocks::EID::GLASS_COLOR, true},
               {4, 2, blocks::EID::GLASS_COLOR, false},
               {6, 2, blocks::EID::BOX_COLOR, true},
               {7, 2, blocks::EID::BOX_COLOR, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("cell " + std::to_string(c.x) + "," + std::to_string(c.y));
    const board::GameTile* cell = board::TileManager::GetInstance()->GetTileOrNull({c.x, c.y});
    ASSERT_NE(cell, nullptr);
    const blocks::GameBlock* block = cell->NormalBlock();
    ASSERT_TRUE(block && block->ID() == c.id);
    // The set-up may recolour a coloured one out of a ready match, but gives none a colour.
    EXPECT_EQ(block->Color() == blocks::EColor::NONE, c.placedWithoutColour);
    const std::string id = "block." + std::string(ToString(c.id)) + ".";
    const std::string picture = id + std::string(ToString(block->Color())) + "." + std::to_string(block->HP());
    const std::vector<std::string> seen = PicturesAt(c.x, c.y);
    EXPECT_NE(std::find(seen.begin(), seen.end(), picture), seen.end()) << picture;
    for (const std::string& p : seen)
      if (p.rfind(id, 0) == 0) EXPECT_EQ(p, picture);
  }
  engine::Log::RemoveSink(sink);
  EXPECT_TRUE(missing.empty()) << missing.front();
}

// A void cell is a hole in the board: no floor picture at all, rather than one the pictures lack.
TEST_F(BoardSeenTest, AVoidCellShowsNoFloor) {
  std::vector<std::string> missing;
  const int sink = engine::Log::AddSink([&](engine::LogLevel, const std::string& line) {
    if (line.find("not in the sprite library") != std::string::npos) missing.push_back(line);
  });
  Load(3);  // its corners are void
  Idle();
  EXPECT_EQ(board::TileManager::GetInstance()->GetTileOrNull({0, 0})->TileKind(), board::ETileKind::VOID);
  // The board's border may line it; a floor may not.
  for (const std::string& p : PicturesAt(0, 0))
    EXPECT_TRUE(p.rfind("cell.edge.", 0) == 0 || p.rfind("cell.corner.", 0) == 0) << p;
  engine::Log::RemoveSink(sink);
  EXPECT_TRUE(missing.empty()) << missing.front();
}

// The pool hands out copies by template name: a second template of a name is never handed out
// and only fills the scene with copies of the wrong thing.
TEST_F(BoardSeenTest, EveryTemplateOfThePlayScenesPoolHasANameOfItsOwn) {
  Load(1);
  Idle();
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  ASSERT_NE(pool, nullptr);
  std::map<std::string, int> names;
  for (const auto& t : pool->_objectTemplates)
    if (t) ++names[t->name];
  EXPECT_GT(names.count("ScoreText"), 0u);
  for (const auto& [name, n] : names) EXPECT_EQ(n, 1) << name;
}

TEST_F(BoardSeenTest, AScoringMatchShowsParticlesAndARisingScore) {
  Load(1);
  Idle();
  EXPECT_EQ(Section("render")["particles"], 0);
  SwapTheHint();
  bool particles = false, score = false;
  for (int i = 0; i < 90 && !(particles && score); ++i) {
    Frames(1);
    particles = particles || Section("render")["particles"].get<int>() > 0;
    score = score || Live("ScoreText") > 0;
  }
  EXPECT_TRUE(particles);
  EXPECT_TRUE(score);
}

TEST_F(BoardSeenTest, AnIdleBoardOutlinesItsHintAndASwapTakesTheOutlineAway) {
  Load(1);
  Idle();
  EXPECT_EQ(Live("HintParticle"), 0);
  Do({{"do", "seconds"}, {"s", 4}});
  EXPECT_GT(Live("HintParticle"), 0);
  SwapTheHint();
  Frames(2);
  EXPECT_EQ(Live("HintParticle"), 0);
}

TEST_F(BoardSeenTest, TheSetUpRunsGravityArrowsOnlyWhereSomethingFallsOtherThanDown) {
  for (auto [stage, arrows] : {std::pair{142, true}, {1, false}}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Load(stage);
    int seen = 0;
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      seen = std::max(seen, Live("GravityObj"));
    }
    EXPECT_EQ(seen > 0, arrows);
  }
}

// A crate loses a quarter per hit; where one is gone its broken frame shows, never what looks
// like an open cell inside the crate.
TEST_F(BoardSeenTest, ACrateThatLostAQuarterStillShowsOverAllFourOfItsCells) {
  Load(80);
  Idle();
  bool lost = false;
  for (int move = 0; move < 10 && !lost; ++move) {
    SwapTheHint();
    Idle();
    const auto topLeft = PicturesAt(3, 5);
    lost = std::find(topLeft.begin(), topLeft.end(), "big.BIG_SIDE.NONE.0") == topLeft.end();
    if (!HasPrefix(PicturesAt(4, 6), "big.")) break;  // the whole crate is gone
  }
  ASSERT_TRUE(lost) << "the crate's first quarter was never knocked off";
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const auto pictures = PicturesAt(3 + dx, 5 + dy);
      EXPECT_TRUE(HasPrefix(pictures, "big.BIG_SIDE.NONE")) << "cell +" << dx << ",+" << dy;
      ASSERT_FALSE(pictures.empty());
      EXPECT_EQ(pictures.front().rfind("cell.", 0), 0u) << "the cell's floor lies under the crate";
    }
}

// The gravity arrows tell the way down without passing for specials: faint, under the pieces'
// layer, inside the board, and gone a moment after their trail has run.
TEST_F(BoardSeenTest, GravityArrowsLieFaintUnderThePiecesAndFadeAway) {
  Load(71);
  Idle();
  int seen = 0;
  // The set-up shows the trail at once, the idle board every 7 s.
  for (int i = 0; i < 8 * 60 && seen == 0; ++i) {
    Frames(1);
    seen += CheckGravityArrows();
  }
  ASSERT_GT(seen, 0);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    CheckGravityArrows();
  }
  Do({{"do", "seconds"}, {"s", 2.5}});
  EXPECT_EQ(Live("GravityObj"), 0) << "every arrow has faded and gone";
}

TEST_F(BoardSeenTest, ABoosterShowsItsMarkerWhileItActsAndSpendsOnlyOnTheTap) {
  Load(1);
  Idle();
  Do({{"do", "booster"}, {"item", "HAMMER"}});
  Json ui = Section("ui_stage");
  EXPECT_EQ(ui["items"][0], "3") << "picking spends nothing";
  EXPECT_EQ(ui["outline"], 0);
  EXPECT_EQ(Live("HammerMarker"), 0);
  Do({{"do", "tapcell"}, {"x", 4}, {"y", 4}});
  EXPECT_EQ(Live("HammerMarker"), 1);
  ui = Section("ui_stage");
  EXPECT_EQ(ui["items"][0], "2");
  EXPECT_EQ(ui["outline"], -1);
  // The booster holds the board in the idle state; its marker's clip lasts well under a second.
  Do({{"do", "seconds"}, {"s", 1.5}});
  EXPECT_EQ(Live("HammerMarker"), 0) << "its clip switched it off";
}

TEST_F(BoardSeenTest, ABoosterWithNoneLeftOffersToBuyOnce) {
  Load(1);
  Idle();
  foundation::PlayerData::GetInstance()->SetItemCross(0);
  Do({{"do", "booster"}, {"item", "CROSS"}});
  int offers = 0;
  const Json requests = Section("requests");
  for (const Json& r : requests) offers += r.get<std::string>() == "ClickBuyItem(1)";
  EXPECT_EQ(offers, 1);
  EXPECT_EQ(Section("ui_stage")["outline"], -1);
}

TEST_F(BoardSeenTest, TheBoardFrameRunsAroundTheShownWindowOnly) {
  // Stage 1 is one sub-map; 66 and 74 lay two side by side and show the first, whose cells come
  // partly from copies made past the pool's first board.
  for (int stage : {1, 66, 74}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    Load(stage);
    Idle();
    // The opening tour of a multi-map stage glides back to the first sub-map.
    for (int i = 0; i < 600 && presentation::CameraWork::IsMoving; ++i) Frames(1);
    ASSERT_FALSE(presentation::CameraWork::IsMoving);
    auto* tiles = board::TileManager::GetInstance();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(tiles && cam);
    const float halfWidth = cam->orthographicSize * engine::Device::ScreenWidth() / engine::Device::ScreenHeight();
    const float camX = cam->transform().position().x;
    const board::CellPos lt = tiles->preViewMap_leftTopTile_matrix;
    int pieces = 0, rights = 0, made = 0;
    for (const auto& h : tiles->Tiles()) {
      board::GameTile* cell = h.Get();
      if (!cell) continue;
      for (int i = 0; i < cell->transform().childCount(); ++i) {
        engine::GameObject& line = cell->transform().GetChild(i)->gameObject();
        const std::string& name = line.name();
        if (name.rfind("Line", 0) != 0 && name.rfind("Corner", 0) != 0) continue;
        ++made;
        if (!line.activeSelf()) continue;
        ++pieces;
        rights += name == "LineRight" ? 1 : 0;
        const board::CellPos m = cell->Matrix();
        EXPECT_TRUE(m.x >= lt.x && m.x < lt.x + 9 && m.y >= lt.y && m.y < lt.y + 9)
            << name << " of cell " << m.x << "," << m.y << " outside the shown window";
        // A piece fills the cell beyond the edge it lines; its band is drawn against that edge.
        const float edge = std::abs(line.transform().position().x - camX) - tiles->TileSize().x / 2;
        EXPECT_LE(edge, halfWidth) << name << " of " << m.x << "," << m.y;
      }
    }
    EXPECT_GT(pieces, 0);
    EXPECT_EQ(rights, 9) << "the right edge is framed on every row";
    // A piece is made only for a side once shown: on a board of one window nothing has been
    // hidden yet, so a piece switched off was made for nothing (every cell of every play).
    if (stage == 1) EXPECT_EQ(made, pieces) << "frame pieces made that were never shown";
  }
}

}  // namespace
