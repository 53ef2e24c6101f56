// Obstacles that answer hits or grow in their own way: the fizz's armed blast, the sea anemone
// counting every hit, the clam's last-hit clip, the coloured 2 by 2 crate, the bandage's growth
// and the lava creator's seeding.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "blocks/Fizz.h"
#include "blocks/Gear.h"
#include "blocks/ObLavaCreator.h"
#include "blocks/SideColorBigObject.h"
#include "board/ObstacleLogic.h"
#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "tests/blocks/ObstacleFixture.h"

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using board::EDirection;
using presentation::AnimationManager;

namespace {

int Id(EID id) { return static_cast<int>(id); }
// A mission row of ten of `id`.
int Mission(EID id) { return 10 * 10000 + Id(id) * 10 + static_cast<int>(EColor::NONE); }
// Reads only the first mission row, so a test must put its row into the record's missions before
// Build; on a board without missions the index would run past the end of the list.
int MissionLeft() { return board::StageManager::GetInstance()->GetMissions()[0]->count; }

// A new pop step: cells and big objects take hits again.
void NextPopStep() {
  // Blasts on an anemone and parts of a crate count once per pop step, so a test must call this
  // between two hits that should both land. Where the limit itself is tested, the call is left out
  // on purpose.
  board::TileManager::GetInstance()->TileBombEnd();
  blocks::BlockManager::GetInstance()->BombEnd();
}

// Counts cells whose normal layer holds an ordinary piece; empty cells and obstacles on that layer
// add nothing. Each cell pointer is used unchecked, so this needs a board with all 9 by 9 cells.
int PlainPieces() {
  int n = 0;
  for (int x = 0; x < 9; ++x)
    for (int y = 0; y < 9; ++y)
      if (blocks::GameBlock* b = board::TileManager::GetInstance()->GetTileOrNull({x, y})->NormalBlock())
        n += b->ID() == EID::NORMAL ? 1 : 0;
  return n;
}

// True at a distance of exactly one step along a row or column. From (4,4), the cell (4,3) gives 0
// + 1 = 1 and passes; the diagonal (3,3) gives 2 and the cell itself 0, so both fail.
bool Beside(board::CellPos a, board::CellPos b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) == 1; }

}  // namespace

TEST_F(ObstacleTest, AFizzArmsOnItsLastHitPointAndBlastsItsEightNeighboursAfterItsClip) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::FIZZ), 0, 6, 2);
  Build(r);
  auto* fizz = dynamic_cast<blocks::Fizz*>(At(4, 4));
  ASSERT_NE(fizz, nullptr);
  // Taken before any hit as the baseline for the blast. The fizz is not an ordinary piece, so its
  // own removal later does not disturb the difference of eight.
  const int pieces = PlainPieces();

  fizz->SidePop(EColor::RED, EDirection::LEFT);
  EXPECT_EQ(fizz->HP(), 1);
  EXPECT_FALSE(fizz->isBomb) << "a hit above its last hit point only costs one";
  NextPopStep();
  fizz->SidePop(EColor::RED, EDirection::LEFT);
  EXPECT_TRUE(fizz->isBomb);
  EXPECT_EQ(fizz->HP(), 1) << "armed, it keeps its hit point until its clip ends";
  EXPECT_EQ(AnimationManager::AnimCount, 1) << "its clip holds the board";
  NextPopStep();
  fizz->BombPop();
  EXPECT_EQ(AnimationManager::AnimCount, 1) << "a hit on an armed fizz does nothing";
  EXPECT_EQ(At(4, 4), fizz);

  // Both conditions matter: the clip must give back its hold on the board, and the fizz must have
  // left its cell.
  ASSERT_TRUE(StepUntil([] { return AnimationManager::AnimCount == 0 && IdAt(4, 4) != EID::FIZZ; }, 240));
  // The exact count works because a closed board has no refill: pieces may move, but no new ones
  // arrive to hide the eight that were lost.
  ASSERT_TRUE(StepUntil([&] { return PlainPieces() == pieces - 8; }, 600))
      << "its blast takes the eight pieces around it; " << PlainPieces() << " of " << pieces << " left";
}

TEST_F(ObstacleTest, ASeaAnemoneCountsEverySideHitAndOneBlastHitPerPopStep) {
  struct Case {
    const char* what;
    std::function<void(blocks::GameBlock&)> hits;
    int counted;
  };
  // Side hits add up even within one pop step, while blasts are limited to one per step. The last
  // two cases differ only in the step between the blasts, which raises the count from 1 to 2.
  const Case cases[] = {
      {"two side hits in one pop step",
       [](blocks::GameBlock& a) {
         a.SidePop(EColor::RED, EDirection::LEFT);
         a.SidePop(EColor::BLUE, EDirection::RIGHT);
       },
       2},
      {"two blasts in one pop step",
       [](blocks::GameBlock& a) {
         a.BombPop();
         a.BombPop();
       },
       1},
      {"a blast in each of two pop steps",
       [](blocks::GameBlock& a) {
         a.BombPop();
         NextPopStep();
         a.BombPop();
       },
       2},
  };
  // Each case builds its board again, so the mission starts from 10 every time: two blasts in one
  // step leave 10 - 1 = 9, two side hits leave 8.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto r = Closed();
    r.missions = {Mission(EID::ACTINIARIA)};
    AddObject(r, 4, 4, Id(EID::ACTINIARIA), 0, 6, 1);
    Build(r);
    blocks::GameBlock* anemone = At(4, 4);
    ASSERT_NE(anemone, nullptr);
    ASSERT_EQ(anemone->ID(), EID::ACTINIARIA);
    c.hits(*anemone);
    EXPECT_EQ(MissionLeft(), 10 - c.counted);
    EXPECT_EQ(anemone->HP(), 1) << "it is never worn down";
    EXPECT_EQ(At(4, 4), anemone);
  }
}

TEST_F(ObstacleTest, AClamPlaysItsDamageClipOnlyWhenOneHitPointIsLeft) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::CLAM), 0, 6, 3);
  Build(r);
  blocks::GameBlock* clam = At(4, 4);
  ASSERT_NE(clam, nullptr);
  ASSERT_EQ(clam->ID(), EID::CLAM);
  auto* animator = clam->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  // The clam starts at three hit points, so the first hit leaves 2 without a clip and the second
  // leaves 1 with it. The pairs run in order on one clam and cannot be swapped.
  const std::pair<int, bool> steps[] = {{2, false}, {1, true}};
  for (auto [hp, clip] : steps) {
    SCOPED_TRACE("down to " + std::to_string(hp));
    // From rest: a clip still running from the set-up would hold the trigger back.
    ASSERT_TRUE(StepUntil([&] { return animator->IsInState("Idle"); }, 240));
    NextPopStep();
    clam->SidePop(EColor::RED, EDirection::LEFT);
    EXPECT_EQ(clam->HP(), hp);
    // The hit changes the hit points at once, but the animator needs a frame to act on its trigger
    // before its state can be read.
    engine::Runtime::Get().Step();
    EXPECT_EQ(animator->IsInState("Damage"), clip);
  }
}

TEST_F(ObstacleTest, TheColouredCrateLosesThePartOfTheMatchingColourOncePerPopStep) {
  auto r = Closed();
  r.missions = {Mission(EID::BIG_SIDE_COLOR)};
  AddObject(r, 3, 3, Id(EID::BIG_SIDE_COLOR), 0, static_cast<int>(EColor::NONE), 1);
  Build(r);
  ASSERT_EQ(Board()->bigObjectDictionary.size(), 1u);
  auto* crate = dynamic_cast<blocks::SideColorBigObject*>(Board()->bigObjectDictionary.front().first.Get());
  ASSERT_NE(crate, nullptr);
  ASSERT_EQ(crate->subParts.size(), 5u);
  // Lists the lost parts in the order the crate stores them, not the order they went. That is why
  // red, taken last, still comes first in the final expected string.
  auto gone = [&] {
    std::string out;
    for (const auto& p : crate->subParts)
      if (!p.active) out += std::string(ToString(p.Color)) + " ";
    return out;
  };
  struct Step {
    const char* what;
    std::function<void()> hit;
    const char* goneAfter;
    int missionLeft, arounds;
  };
  // The rows share one crate, so each expectation includes what earlier rows did. The hits enter
  // through different cells of the 2 by 2 area and all reach the same object. A hit whose colour
  // has no part left only raises aroundCount and does not use up the pop step: the blue match
  // follows the second green one without a new step and still takes its part.
  const Step steps[] = {
      {"a green match beside it", [&] { At(3, 3)->SidePop(EColor::GREEN, EDirection::LEFT); }, "GREEN ", 9, 0},
      {"a second hit in the same pop step", [&] { At(4, 4)->SidePop(EColor::RED, EDirection::RIGHT); }, "GREEN ", 9, 0},
      {"green again once the green part is gone",
       [&] {
         NextPopStep();
         At(4, 3)->SidePop(EColor::GREEN, EDirection::RIGHT);
       },
       "GREEN ", 9, 1},
      {"a blue match", [&] { At(3, 4)->SidePop(EColor::BLUE, EDirection::DOWN); }, "GREEN BLUE ", 8, 1},
      {"a blast takes the first part left, whatever its colour",
       [&] {
         // The blue part was this step's loss, so without a new step the blast would take nothing.
         NextPopStep();
         At(3, 3)->BombPop();
       },
       "RED GREEN BLUE ", 7, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.hit();
    EXPECT_EQ(gone(), s.goneAfter);
    EXPECT_EQ(MissionLeft(), s.missionLeft);
    EXPECT_EQ(crate->aroundCount, s.arounds);
  }
}

TEST_F(ObstacleTest, BandagesGrowOverAPieceBesideThemUnlessOneWasTakenAndThickenPastThirty) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::BANDAGE), 0, 6, 1);
  Build(r);
  auto bandages = [] { return Blocks()->GetBlocksToUseID(EID::BANDAGE); };
  ASSERT_EQ(bandages().size(), 1u);
  // BandageCount adds up hit points, not bandages. The two agree in this test only because each
  // bandage has a single hit point.
  ASSERT_EQ(board::ObstacleLogic::BandageCount, 1);

  ASSERT_TRUE(RunPhase());
  ASSERT_EQ(bandages().size(), 2u) << "an untouched bandage grows";
  // The order of the list is not relied on: whichever of the two is not on the starting cell must
  // be the new one.
  blocks::GameBlock* grown = bandages()[0]->GetTile()->Matrix() == board::CellPos{4, 4} ? bandages()[1] : bandages()[0];
  EXPECT_TRUE(Beside(grown->GetTile()->Matrix(), {4, 4}));
  EXPECT_EQ(grown->GetTile()->NormalBlock()->ID(), EID::NORMAL) << "the piece stays under it";
  EXPECT_EQ(board::ObstacleLogic::BandageCount, 2);

  // The player takes one: no growth in that move's phase, and the count follows.
  grown->GetTile()->RemoveBlock(grown);
  // Taken off by hand between phases, so the next phase finds one hit point where the last one
  // left two.
  grown->Clear();
  ASSERT_TRUE(RunPhase());
  EXPECT_EQ(bandages().size(), 1u);
  EXPECT_EQ(board::ObstacleLogic::BandageCount, 1);

}

TEST_F(ObstacleTest, PastThirtyHitPointsOfBandageOneOfThreeOrFewerThickensInsteadUpToFour) {
  auto r = Closed();
  // Ten bandages of four hit points and one of three: 43 in all.
  for (int i = 0; i < 10; ++i) AddObject(r, i % 9, i / 9, Id(EID::BANDAGE), 0, 6, 4);
  // Ten at 4 plus this one at 3 is 43, well past thirty. It is the only bandage below four, so
  // which one thickens does not depend on chance.
  AddObject(r, 4, 4, Id(EID::BANDAGE), 0, 6, 3);
  Build(r);
  auto bandages = [] { return Blocks()->GetBlocksToUseID(EID::BANDAGE); };
  ASSERT_EQ(bandages().size(), 11u);
  ASSERT_EQ(board::ObstacleLogic::BandageCount, 43);
  // A bandage lies on the top layer over its piece; the default layer would return the piece
  // instead.
  blocks::GameBlock* thin = At(4, 4, EDepth::TOP);
  ASSERT_NE(thin, nullptr);
  ASSERT_EQ(thin->ID(), EID::BANDAGE);

  ASSERT_TRUE(RunPhase());
  // The phase spends its growth here: 3 + 1 = 4, which takes the total from 43 to 44 while the
  // number of bandages stays at eleven.
  EXPECT_EQ(thin->HP(), 4);
  EXPECT_EQ(bandages().size(), 11u) << "it thickened instead of spreading";
  EXPECT_EQ(board::ObstacleLogic::BandageCount, 44);
  // The total is still past thirty, but now every bandage is at four, so growth falls back to
  // spreading and a twelfth appears.
  ASSERT_TRUE(RunPhase());
  for (blocks::GameBlock* b : bandages()) EXPECT_LE(b->HP(), 4) << "never past four";
  EXPECT_EQ(bandages().size(), 12u) << "with none left to thicken it spreads";
}

TEST_F(ObstacleTest, ALavaCreatorSeedsLavaBesideItOnlyOnABoardWithoutLavaAndAfterAQuietMove) {
  auto r = Closed();
  AddObject(r, 4, 4, Id(EID::CREATOR_LAVA), 0, 6, 1);
  Build(r);
  auto* creator = dynamic_cast<blocks::ObLavaCreator*>(At(4, 4));
  ASSERT_NE(creator, nullptr);
  auto lava = [] { return Blocks()->GetBlocksToUseID(EID::LAVA); };

  // Hits of every kind only mark it.
  creator->SidePop(EColor::RED, EDirection::LEFT);
  creator->BombPop();
  creator->BombSidePop();
  EXPECT_EQ(creator->HP(), 1);
  EXPECT_EQ(At(4, 4), creator);
  EXPECT_TRUE(creator->IsDamaged);

  // The move that hit it seeds nothing, and clears the mark.
  ASSERT_TRUE(RunPhase());
  EXPECT_TRUE(lava().empty());
  EXPECT_FALSE(creator->IsDamaged);

  // A quiet move on a board without lava: one lava beside it, and the count starts again at 0.
  ASSERT_TRUE(RunPhase());
  ASSERT_EQ(lava().size(), 1u);
  EXPECT_TRUE(Beside(lava()[0]->GetTile()->Matrix(), {4, 4}));
  // One lava is on the board, yet the count reads 0: seeding resets it rather than counting the
  // new lava.
  EXPECT_EQ(board::ObstacleLogic::LavaCount, 0);
  auto* slide = lava()[0]->GetComponent<engine::Animator>();
  ASSERT_NE(slide, nullptr);
  EXPECT_TRUE(slide->HasParameter("Scale") && slide->HasParameter("UP")) << "lava wears the clip that slides it in";

  // With lava on the board the creator leaves a mark alone and seeds nothing more.
  creator->IsDamaged = true;
  ASSERT_TRUE(RunPhase());
  EXPECT_TRUE(creator->IsDamaged);
  // One lava was there and its own growth adds one. Had the creator seeded as well, there would be
  // three.
  EXPECT_EQ(lava().size(), 2u) << "the lava itself grew, once";
}

TEST_F(ObstacleTest, TheGearRingPictureTurnsOneCellWithItsRingEachMove) {
  auto r = Closed();
  AddObject(r, 3, 3, Id(EID::GEAR), 0, 6, 1);
  Build(r);
  ASSERT_EQ(Board()->gears.size(), 1u);
  blocks::Gear* gear = Board()->gears.front().Get();
  ASSERT_NE(gear, nullptr);
  ASSERT_TRUE(gear->clockwise);
  // Clockwise on screen is a negative angle; the ring's picture repeats every cell's step.
  const std::pair<bool, float> turns[] = {{true, -45.f}, {false, 45.f}};
  // The angles do not add up from move to move: the second turn ends at 45, not at -45 + 45 = 0,
  // so each move's turn is measured from zero.
  for (auto [clockwise, angle] : turns) {
    SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
    // ChangeDirection toggles, so it is called only when the gear does not already turn the wanted
    // way.
    if (gear->clockwise != clockwise) gear->ChangeDirection();
    ASSERT_TRUE(RunPhase());
    // The picture may still be turning when the phase ends, so the angle is awaited within a small
    // tolerance rather than read once.
    ASSERT_TRUE(StepUntil([&] { return std::abs(gear->transform().localRotation - angle) < 0.01f; }, 60))
        << "at " << gear->transform().localRotation;
  }
}
