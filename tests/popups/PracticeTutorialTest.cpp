// The practice tutorial played through the driver as a player plays it: every shipped tutorial
// walked to its end (only the chapter's swap is taken, none during a touch chapter, any after the
// end, and the swap does to the stage's new mechanic what a lesson shows), the skip button, the
// refusal of faulty chapters, the first idle report, the touch debounce, and what each chapter
// shows.
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "StageFlowFixture.h"
#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/RailOnMatrix.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/DataContainer.h"
#include "popups/TutorialController.h"
#include "popups/TutorialDataCheck.h"
#include "popups/TutorialHand.h"

namespace {

using board::CellPos;
using board::EDirection;
using board::ETutorialCondition;
using engine::Driver;
using engine::Json;
using popups::TutorialChapter;
using popups::TutorialController;

// The mechanics each stage introduces, as the stage table of assets/MapData/README.md names them
// in its "new" column (stage -> names in backticks).
std::map<int, std::set<std::string>> Introductions() {
  std::ifstream in(GQ_SOURCE_DIR "/assets/MapData/README.md");
  std::map<int, std::set<std::string>> out;
  std::string line;
  int column = -1;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, '|');) cells.push_back(cell);
    if (line.rfind("| stage |", 0) == 0) {
      for (size_t i = 0; i < cells.size(); ++i)
        if (cells[i] == " new ") column = static_cast<int>(i);
      continue;
    }
    if (column < 0 || line.size() < 3 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2])) ||
        static_cast<int>(cells.size()) <= column)
      continue;
    std::set<std::string>& names = out[std::stoi(cells[1])];
    const std::string& text = cells[static_cast<size_t>(column)];
    for (size_t open = text.find('`'); open != std::string::npos; open = text.find('`', open + 1)) {
      const size_t close = text.find('`', open + 1);
      if (close == std::string::npos) break;
      names.insert(text.substr(open + 1, close - open - 1));
      open = close;
    }
  }
  return out;
}

// Mechanics whose lesson shows them moving (falling, turning, carrying) rather than being hit,
// spreading, changing or being made: where they stand is part of what the swap must change, and
// for a gear or a conveyor that is where the pieces they carry stand.
const std::set<std::string> kMovers = {"METAL_OAK", "DROP_RELIC1", "DROP_RELIC2", "GEAR", "RAIL"};

// What a lesson's swap must change: every block of the named mechanics with its colour, hit points,
// extra value and hit rules (and its cell for a mechanic that moves), what is left of its missions
// and of its crates, and the pieces on the cells of a gear or a conveyor.
int CountOf(blocks::EID id) {
  auto* bm = blocks::BlockManager::GetInstance();
  return bm ? static_cast<int>(bm->GetBlocksToUseID(id).size()) : 0;
}

std::multiset<std::string> MechanicState(const std::set<std::string>& names) {
  std::multiset<std::string> out;
  auto* board = board::TileManager::GetInstance();
  if (!board) return out;
  bool moves = false;
  for (const auto& n : names) moves = moves || kMovers.count(n) > 0;
  std::set<std::pair<int, int>> carriers;
  if (names.count("RAIL"))
    for (const auto& [obj, rail] : board->rails) carriers.insert({rail.matrix.x, rail.matrix.y});
  for (const auto& h : board->Tiles()) {
    board::GameTile* cell = h.Get();
    if (!cell) continue;
    const CellPos at = cell->Matrix();
    for (blocks::GameBlock* b : cell->Blocks()) {
      const std::string id(blocks::ToString(b->ID()));
      if (id == "GEAR" && names.count("GEAR")) carriers.insert({at.x, at.y});
      if (!names.count(id)) continue;
      const auto& pop = b->Property().popProperty;
      std::ostringstream key;
      key << id << " " << blocks::ToString(b->Color()) << " hp" << b->HP() << " etc" << b->ETC() << " pop"
          << pop.SidePop << pop.SideColorPop << pop.ColorPop << pop.BombPop << pop.Break;
      if (moves) key << " at " << at.x << "," << at.y;
      out.insert(key.str());
    }
  }
  // A sea anemone is never worn down: each hit counts for its mission instead.
  const Json missions = Driver::Get().ExecuteJson({{"do", "dump"}, {"what", "missions"}})["missions"];
  for (const Json& m : missions)
    if (names.count(m["id"].get<std::string>())) out.insert("mission " + m.dump());
  if (names.count("BIG_SIDE") || names.count("BIG_SIDE_COLOR") || names.count("BIG_SIDE_DIRECTION")) {
    const Json obstacles = Driver::Get().ExecuteJson({{"do", "dump"}, {"what", "obstacles"}})["obstacles"];
    for (const Json& big : obstacles["bigObjects"]) out.insert("crate " + big.dump());
  }
  for (const auto& [x, y] : carriers)
    if (board::GameTile* cell = board->GetTileOrNull({x, y}))
      if (blocks::GameBlock* piece = cell->NormalBlock())
        out.insert("carried " + std::to_string(x) + "," + std::to_string(y) + " " +
                   std::string(blocks::ToString(piece->Color())));
  return out;
}

class PracticeTutorialTest : public StageFlowTest {
 protected:
  // Answers as they come (a refused swap is an answer too).
  Json Do(const Json& cmd) { return Driver::Get().ExecuteJson(cmd); }
  Json Practice() { return Do({{"do", "dump"}})["practice"]; }
  int Moves() { return Do({{"do", "dump"}})["moves"].get<int>(); }
  void Idle() {
    Json r = Do({{"do", "until"}, {"state", "WAITUSERINPUT"}});
    if (!r["ok"].get<bool>()) {
      Json d = Do({{"do", "dump"}});
      FAIL() << r.dump() << "\n" << d["missions"].dump() << d["moves"].dump() << d["score"].dump() << d["counters"].dump() << "\n" << d["effects"].dump() << "\n" << d["log"].dump();
    }
  }
  static std::string State() {
    const char* name = board::LogicManager::GetInstance()->GetStateName();
    return name ? name : "";
  }
  // A swap's move resolves: the idle board is left, and reached again unless the stage is won.
  // Answers whether it was won.
  bool Resolve() {
    Driver::RunUntil([] { return State() != "WAITUSERINPUT"; }, 1.f);
    Driver::RunUntil([] { return State() == "WAITUSERINPUT" || State() == "VICTORY_BOMB" || State() == "BONUS_BOMB"; },
                     15.f);
    if (State() != "WAITUSERINPUT") return true;
    Idle();
    return false;
  }
  // Opens a stage and lets it settle on its idle board (the first idle report is made).
  void Open(int stage, int seed = 11) {
    // A fixed deal, so that no cascade of the refill wins a stage before its tutorial is through.
    Do({{"do", "seed"}, {"value", seed}});
    ASSERT_TRUE(Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", stage}})["ok"].get<bool>());
    Idle();
    Do({{"do", "frames"}, {"n", 5}});
  }
  // The curtain or the mission guide starts the tutorial.
  void Start() { board::StageManager::GetInstance()->TutorialStart(); }
  TutorialController* Controller() {
    return dynamic_cast<TutorialController*>(board::StageManager::GetInstance()->tutorialController);
  }
  Json Swap(CellPos p, EDirection d) {
    return Do({{"do", "swap"}, {"x", p.x}, {"y", p.y}, {"dir", std::string(board::ToString(d))}});
  }
  // A move of the board's own hint, or nullopt.
  std::optional<std::pair<CellPos, EDirection>> HintMove() {
    auto hint = blocks::BlockManager::GetInstance()->HintCheck();
    if (!hint || !hint->moveBlock.Get() || !hint->moveBlock.Get()->GetTile()) return std::nullopt;
    return std::make_pair(hint->moveBlock.Get()->GetTile()->Matrix(), hint->moveBlockDirection);
  }
  // Some swap on the board other than `allowed` (the reverse of the allowed one is as good as any).
  std::pair<CellPos, EDirection> OtherSwap(CellPos allowed, EDirection dir) {
    return {allowed + board::OffsetOf(dir), board::Opposite(dir)};
  }
};

TEST_F(PracticeTutorialTest, EveryShippedTutorialPassesItsChecksAndWalksToItsEndThroughItsStage) {
  auto* data = foundation::DataContainer::GetInstance();
  ASSERT_NE(data, nullptr);
  const auto introductions = Introductions();
  int walked = 0, reacted = 0;
  for (int stage = 1; stage <= board::StageManager::TotalStage(); ++stage) {
    if (data->GetTutorialNumber(stage) == -1) continue;
    SCOPED_TRACE("stage " + std::to_string(stage));
    Open(stage);
    Start();
    Json p = Practice();
    ASSERT_TRUE(p["active"].get<bool>()) << p.dump();
    const int count = p["chapters"].get<int>();
    ASSERT_GT(count, 0);
    bool won = false;
    for (int chapter = 0; chapter < count; ++chapter) {
      p = Practice();
      ASSERT_EQ(p["chapter"], chapter) << p.dump();
      const int before = Moves();
      if (p["condition"] == "TOUCH") {
        Do({{"do", "seconds"}, {"s", 0.6}});
        // Every other touch chapter is ended by a drag on the board, which is refused as a swap.
        auto hint = HintMove();
        if (hint && chapter % 2 == 0) {
          EXPECT_FALSE(Swap(hint->first, hint->second)["swapped"].get<bool>());
          EXPECT_EQ(Moves(), before) << "a swap was taken during a touch chapter";
        } else {
          ASSERT_TRUE(Do({{"do", "tap"}, {"name", "TutorialTouch"}})["ok"].get<bool>());
        }
      } else {
        ASSERT_EQ(p["condition"], "SWAP");
        const CellPos at{p["swap"]["x"].get<int>(), p["swap"]["y"].get<int>()};
        const EDirection dir = *board::EDirectionFromName(p["swap"]["dir"].get<std::string>());
        auto [otherAt, otherDir] = OtherSwap(at, dir);
        EXPECT_FALSE(Swap(otherAt, otherDir)["swapped"].get<bool>()) << "another swap was taken";
        EXPECT_EQ(Moves(), before);
        const auto named = introductions.count(stage) ? introductions.at(stage) : std::set<std::string>{};
        const auto was = MechanicState(named);
        const int lavaBefore = CountOf(blocks::EID::LAVA);
        ASSERT_TRUE(Swap(at, dir)["swapped"].get<bool>()) << "the chapter's own swap was refused";
        won = Resolve();
        EXPECT_EQ(Moves(), before - 1) << "the chapter's swap made no match";
        // The lesson's move does something to the mechanic the stage brings in: breaks, spreads,
        // changes, makes or moves it (stage 1 brings in nothing but the match itself).
        if (named.count("CREATOR_LAVA") && lavaBefore == 0) {
          // A lava maker hit in a move seeds no lava after it, as it does on a board without any.
          EXPECT_EQ(CountOf(blocks::EID::LAVA), 0) << "the lava maker was not held back by the swap";
          if (CountOf(blocks::EID::LAVA) == 0) ++reacted;
        } else if (!named.empty()) {
          const auto now = MechanicState(named);
          EXPECT_NE(was, now) << "the swap of chapter " << chapter + 1 << " left "
                              << ::testing::PrintToString(named) << " as it was";
          if (was != now) ++reacted;
        }
        if (won) {
          // The lesson's last move may win the stage; the win ends the tutorial.
          ASSERT_EQ(chapter + 1, count) << "the stage was won with chapters left";
          break;
        }
      }
      Do({{"do", "frames"}, {"n", 2}});
    }
    p = Practice();
    EXPECT_FALSE(p["active"].get<bool>()) << p.dump();
    EXPECT_EQ(p["condition"], "NONE");
    ++walked;
    if (won) continue;
    // After the last chapter any move is taken.
    Do({{"do", "seconds"}, {"s", 0.6}});
    Idle();
    auto hint = HintMove();
    ASSERT_TRUE(hint.has_value());
    const int before = Moves();
    EXPECT_TRUE(Swap(hint->first, hint->second)["swapped"].get<bool>());
    Do({{"do", "seconds"}, {"s", 0.5}});
    EXPECT_EQ(Moves(), before - 1);
  }
  EXPECT_GE(walked, 12);
  EXPECT_GE(reacted, 30);
}

// The pieces a lesson's swap needs are fixed, and whatever the deal around them the opening board's
// passes leave them so: every lesson starts (a swap that makes no match refuses its tutorial).
TEST_F(PracticeTutorialTest, EveryLessonStartsWhateverTheDealAroundItsPieces) {
  auto* data = foundation::DataContainer::GetInstance();
  ASSERT_NE(data, nullptr);
  for (int seed : {1, 2, 3, 23}) {
    for (int stage = 1; stage <= board::StageManager::TotalStage(); ++stage) {
      if (data->GetTutorialNumber(stage) == -1) continue;
      SCOPED_TRACE("stage " + std::to_string(stage) + ", deal " + std::to_string(seed));
      Open(stage, seed);
      Start();
      EXPECT_TRUE(Practice()["active"].get<bool>()) << Do({{"do", "dump"}, {"what", "log"}}).dump();
    }
  }
}

TEST_F(PracticeTutorialTest, TheSkipButtonEndsTheTutorialAndFreesTheBoard) {
  Open(1);
  Start();
  ASSERT_TRUE(Practice()["active"].get<bool>());
  ASSERT_TRUE(Do({{"do", "tap"}, {"name", "TutorialSkip"}})["ok"].get<bool>());
  Json p = Practice();
  EXPECT_FALSE(p["active"].get<bool>());
  EXPECT_FALSE(p["dim"].get<bool>());
  EXPECT_FALSE(p["hand"].get<bool>());
  EXPECT_TRUE(p["highlights"].empty());
  auto hint = HintMove();
  ASSERT_TRUE(hint.has_value());
  const int before = Moves();
  EXPECT_TRUE(Swap(hint->first, hint->second)["swapped"].get<bool>());
  Do({{"do", "seconds"}, {"s", 0.5}});
  EXPECT_EQ(Moves(), before - 1);
  // The boosters hidden for the tutorial are back.
  EXPECT_NE(engine::GameObject::Find("BoosterHammer"), nullptr);
}

// Faulty chapters are refused against the opening board of stage 1, whose fixed reds make
// (4,5) UP a match.
TEST_F(PracticeTutorialTest, FaultyChaptersAreRefused) {
  Open(1);
  auto* tiles = board::TileManager::GetInstance();
  ASSERT_NE(tiles, nullptr);
  auto chapter = [](int condition, CellPos swap, EDirection dir, std::vector<CellPos> cells = {}) {
    TutorialChapter c;
    c.conditionCode = condition;
    c.condition = condition >= 0 && condition <= 2 ? static_cast<ETutorialCondition>(condition) : ETutorialCondition::NONE;
    c.swapPosition = swap;
    c.swapDirection = dir;
    c.highlightPosition = std::move(cells);
    return c;
  };
  const struct {
    const char* what;
    TutorialChapter c;
    const char* problem;  // a word the refusal must name; "" for a sound chapter
  } cases[] = {
      {"the shipped swap", chapter(1, {4, 5}, EDirection::UP, {{3, 4}, {4, 5}}), ""},
      {"a touch chapter", chapter(2, {0, 0}, EDirection::NONE, {{0, 0}, {8, 8}}), ""},
      {"condition NONE", chapter(0, {0, 0}, EDirection::NONE), "never end"},
      {"an unknown condition", chapter(7, {0, 0}, EDirection::NONE), "condition 7"},
      {"a swap without direction", chapter(1, {4, 5}, EDirection::NONE), "swapDirection"},
      {"a swap off the board", chapter(1, {9, 4}, EDirection::UP), "not a cell"},
      {"a swap leaving the board", chapter(1, {8, 4}, EDirection::RIGHT), "leaves the board"},
      {"a swap that makes no match", chapter(1, {4, 5}, EDirection::DOWN), "no match"},
      {"a highlight outside the board", chapter(2, {0, 0}, EDirection::NONE, {{3, 9}}), "highlight (3,9)"},
  };
  for (const auto& tc : cases) {
    std::string problem = popups::TutorialDataCheck::ChapterProblem(tc.c);
    if (problem.empty()) problem = popups::TutorialDataCheck::BoardProblem(tc.c, *tiles);
    if (std::string(tc.problem).empty()) {
      EXPECT_EQ(problem, "") << tc.what;
    } else {
      EXPECT_NE(problem.find(tc.problem), std::string::npos) << tc.what << ": " << problem;
    }
  }
}

TEST_F(PracticeTutorialTest, ARefusedTutorialIsLoggedByFileAndChapterAndLeavesTheStageFree) {
  Open(1);
  TutorialController* t = Controller();
  ASSERT_NE(t, nullptr);
  t->chapters[1].swapDirection = EDirection::DOWN;  // (4,5) DOWN lines nothing up
  engine::Log::TakeRecent();
  Start();
  const Json log = engine::Log::TakeRecent();
  EXPECT_NE(log.dump().find("PTutoData/TUTO0001: chapter 2: swap (4,5) DOWN makes no match"), std::string::npos)
      << log.dump();
  EXPECT_FALSE(Practice()["active"].get<bool>());
  EXPECT_FALSE(board::StageManager::GetInstance()->TutorialCheck());
  EXPECT_TRUE(board::StageManager::GetInstance()->IsSwapAbleInTuto({0, 0}, EDirection::UP));
}

TutorialChapter Plain(ETutorialCondition condition, std::string term = "TUTO_0001_1") {
  TutorialChapter c;
  c.condition = condition;
  c.conditionCode = static_cast<int>(condition);
  c.explanation = std::move(term);
  c.swapPosition = {4, 5};
  c.swapDirection = condition == ETutorialCondition::SWAP ? EDirection::UP : EDirection::NONE;
  return c;
}

// The first idle report of a stage only ends the first turn; a swap chapter waits for the next.
TEST_F(PracticeTutorialTest, TheFirstSwapReportOfAStageOnlyEndsTheFirstTurn) {
  Open(1);
  TutorialController* t = Controller();
  EXPECT_FALSE(t->isFirstTurn) << "the opening idle board was not reported";
  t->isFirstTurn = true;  // as on a controller started before the first idle board
  t->chapters = {Plain(ETutorialCondition::SWAP), Plain(ETutorialCondition::TOUCH)};
  Start();
  auto* stage = board::StageManager::GetInstance();
  stage->TutorialConditionClear(ETutorialCondition::SWAP);
  EXPECT_EQ(Practice()["chapter"], 0);
  EXPECT_FALSE(t->isFirstTurn);
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  EXPECT_EQ(Practice()["chapter"], 0) << "a touch ended a swap chapter";
  stage->TutorialConditionClear(ETutorialCondition::SWAP);
  EXPECT_EQ(Practice()["chapter"], 1);
  EXPECT_EQ(Practice()["condition"], "TOUCH");
}

// A drag held over many frames reports a touch in each; it ends one chapter, and the next only
// once half a second has passed. A tap on the dimming shares the same wait.
TEST_F(PracticeTutorialTest, TouchesWithinHalfASecondEndOneChapter) {
  Open(1);
  TutorialController* t = Controller();
  t->chapters = {Plain(ETutorialCondition::TOUCH), Plain(ETutorialCondition::TOUCH), Plain(ETutorialCondition::TOUCH),
                 Plain(ETutorialCondition::TOUCH)};
  Start();
  auto* stage = board::StageManager::GetInstance();
  for (int frame = 0; frame < 20; ++frame) {  // a third of a second of dragging
    stage->TutorialConditionClear(ETutorialCondition::TOUCH);
    Do({{"do", "frames"}, {"n", 1}});
  }
  EXPECT_EQ(Practice()["chapter"], 1);
  Do({{"do", "tap"}, {"name", "TutorialTouch"}});
  EXPECT_EQ(Practice()["chapter"], 1) << "a tap within the wait ended a chapter";
  Do({{"do", "seconds"}, {"s", 0.5}});
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  stage->TutorialConditionClear(ETutorialCondition::TOUCH);
  EXPECT_EQ(Practice()["chapter"], 2);
  Do({{"do", "seconds"}, {"s", 0.5}});
  Do({{"do", "tap"}, {"name", "TutorialTouch"}});
  EXPECT_EQ(Practice()["chapter"], 3);
}

// What each chapter shows: the text box unless its term is "null", the character when asked or
// when the box sits low, the hand (sliding only with a direction), the dimming and the lit cells.
TEST_F(PracticeTutorialTest, EachChapterShowsWhatItAsksFor) {
  Open(1);
  TutorialController* t = Controller();
  TutorialChapter silent = Plain(ETutorialCondition::TOUCH, "null");
  TutorialChapter low = Plain(ETutorialCondition::TOUCH);
  low.isTextboxDown = true;
  TutorialChapter pointing = Plain(ETutorialCondition::TOUCH);
  pointing.isShowHand = true;
  pointing.isDarkBackground = true;
  pointing.highlightPosition = {{3, 4}, {4, 4}};
  TutorialChapter swap = Plain(ETutorialCondition::SWAP);
  swap.isShowHand = true;
  swap.isShowCharacter = true;
  t->chapters = {silent, low, pointing, swap};
  const struct {
    bool text, character, hand, dim;
    size_t lit;
    const char* handDirection;
  } expected[] = {{false, false, false, false, 0, ""},
                  {true, true, false, false, 0, ""},
                  {true, false, true, true, 2, ""},
                  {true, true, true, false, 0, "Up"}};
  Start();
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE("chapter " + std::to_string(i));
    ASSERT_EQ(Practice()["chapter"], static_cast<int>(i));
    EXPECT_EQ(t->TextShown(), expected[i].text);
    EXPECT_EQ(t->CharacterShown(), expected[i].character);
    EXPECT_EQ(t->HandShown(), expected[i].hand);
    EXPECT_EQ(t->DimShown(), expected[i].dim);
    EXPECT_EQ(t->LitCells().size(), expected[i].lit);
    if (expected[i].hand) {
      EXPECT_EQ(t->hand.Get()->Direction(), expected[i].handDirection);
    }
    // Lit cells are drawn above the dimming, and only while lit.
    for (CellPos p : t->LitCells())
      EXPECT_GE(board::TileManager::GetInstance()->GetTileOrNull(p)->NormalBlock()->SortingOrder(), 1400);
    if (i < 3) {
      Do({{"do", "seconds"}, {"s", 0.6}});
      t->OnTouchDimming();
    }
  }
  EXPECT_LT(board::TileManager::GetInstance()->GetTileOrNull({3, 4})->NormalBlock()->SortingOrder(), 1000);
  // The pause popup hides the hand and gives it back.
  auto* stage = board::StageManager::GetInstance();
  stage->SetHandStatusExternal(false);
  EXPECT_FALSE(t->HandShown());
  stage->SetHandStatusExternal(true);
  EXPECT_TRUE(t->HandShown());
  // A move starting hides the hand, the dimming, the box and the character.
  stage->HideHand();
  EXPECT_FALSE(t->HandShown());
  EXPECT_FALSE(t->TextShown());
  EXPECT_FALSE(t->CharacterShown());
}

}  // namespace
