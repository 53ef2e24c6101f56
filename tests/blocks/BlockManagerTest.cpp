// The block manager's tables and factory, the block base's motion, drag and highlight, on a real
// play scene.
#include <set>

#include "blocks/EItem.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "foundation/SpriteContainer.h"
#include "presentation/AnimationManager.h"
#include "tests/board/BoardFixture.h"

using blocks::BlockManager;
using blocks::EBlockKind;
using blocks::ECombine;
using blocks::EColor;
using blocks::EID;
using blocks::EItem;
using blocks::GameBlock;
using board::EDirection;

using BlockManagerTest = BoardTest;

// Seven kinds, each paired with itself and with those after it, give 7 * 8 / 2 = 28 pairs. The set
// drops equal keys, so its size matches the pair count only if no two pairs share a key.
// GetCombine looks pairings up by this key, and a clash would give one pair the other's effect.
TEST(BlockIdentityTest, ItemSumsNameEveryPairOnce) {
  const std::vector<EItem> kinds = {EItem::HORIZONTAL_BOMB, EItem::VERTICAL_BOMB, EItem::RHOMBUS_BOMB, EItem::X_BOMB,
                                    EItem::COLOR_BOMB,      EItem::FISH,          EItem::NONE};
  std::set<int> sums;
  int pairs = 0;
  for (size_t i = 0; i < kinds.size(); ++i)
    for (size_t j = i; j < kinds.size(); ++j, ++pairs) sums.insert(blocks::PairKey(kinds[i], kinds[j]));
  EXPECT_EQ(static_cast<int>(sums.size()), pairs);
  EXPECT_EQ(blocks::PairKey(EItem::HORIZONTAL_BOMB, EItem::VERTICAL_BOMB), 5);
  EXPECT_EQ(blocks::PairKey(EItem::COLOR_BOMB, EItem::NONE), 4352);
  EXPECT_EQ(blocks::ItemOf(EID::NORMAL), EItem::NONE);
  EXPECT_EQ(blocks::IdOf(EItem::RHOMBUS_BOMB), EID::RHOMBUS);
}

TEST(BlockIdentityTest, DragDirectionNeedsMoreThanTheRange) {
  struct Case {
    float dx, dy;
    EDirection dir;
  };
  // The range must be exceeded, not just met: 0.5 gives NONE and 0.51 gives RIGHT. The x axis is
  // tried first, so (0.6, 0.9) is RIGHT even though y moved further. Each axis is measured by
  // itself: (0.3, 0.5) is about 0.58 long, yet gives NONE.
  const std::vector<Case> cases = {
      {0.5f, 0, EDirection::NONE},   {0.51f, 0, EDirection::RIGHT}, {-0.5f, 0, EDirection::NONE},
      {-0.51f, 0, EDirection::LEFT}, {0, 0.51f, EDirection::UP},    {0, -0.51f, EDirection::DOWN},
      {0.6f, 0.9f, EDirection::RIGHT}, {-0.6f, -0.9f, EDirection::LEFT}, {0.3f, 0.5f, EDirection::NONE},
  };
  for (const auto& c : cases) EXPECT_EQ(GameBlock::ChooseDragDirection(c.dx, c.dy, 0.5f), c.dir) << c.dx << "," << c.dy;
}

TEST_F(BlockManagerTest, TablesAreFilledOnceAndAnswerKindsAndSizes) {
  LoadStage(1);
  auto* bm = Blocks();
  // Loading the stage has already filled the tables, so the two further Init calls must leave the
  // count at 16.
  const size_t pairs = bm->Combines().size();
  EXPECT_EQ(pairs, 16u);
  bm->Init();
  bm->Init();
  EXPECT_EQ(bm->Combines().size(), pairs);
  EXPECT_EQ(bm->GetBlockKind(EID::GOLD), EBlockKind::NONE);
  EXPECT_EQ(bm->GetBlockKind(EID::FISH), EBlockKind::BOMB);
  EXPECT_EQ(bm->GetBlockKind(EID::BIG_SIDE), EBlockKind::OBSTACLE);
  EXPECT_EQ(bm->GetBigObjSize(EID::GEAR), (blocks::BigSize{3, 3}));
  // A size of {0, 0} does not mean that the id has no big object: the tablet has this size and
  // GetBigObject still finds one for it.
  EXPECT_EQ(bm->GetBigObjSize(EID::TABLET), (blocks::BigSize{0, 0}));
  engine::GameObject* tablet = bm->GetBigObject(EID::TABLET);
  ASSERT_NE(tablet, nullptr);
  EXPECT_EQ(tablet->name(), "Tablet22");
  EXPECT_EQ(bm->GetCombine(blocks::PairKey(EItem::COLOR_BOMB, EItem::COLOR_BOMB)), ECombine::RAINBOW_RAINBOW);
  // A key that no pairing uses answers NONE.
  EXPECT_EQ(bm->GetCombine(3), ECombine::NONE);
}

// The picture lookup keeps the scene's container between pieces; a second container, one switched
// off or one destroyed must each change the answer as a fresh search would.
TEST_F(BlockManagerTest, BlockPicturesFollowTheSceneContainerAsItChanges) {
  LoadStage(1);
  auto* bm = Blocks();
  auto* shipped = engine::Runtime::Get().FindObjectOfType<foundation::SpriteContainer>();
  ASSERT_NE(shipped, nullptr);
  const std::string shippedName = bm->GetBlockSprite(EID::NORMAL, EColor::RED, 1);
  ASSERT_FALSE(shippedName.empty());
  ASSERT_NE(shippedName, "test.red");

  engine::GameObject* other = engine::GameObject::Create("OtherPictures");
  auto* mine = other->AddComponent<foundation::SpriteContainer>();
  mine->list = {{EID::NORMAL, {{EColor::RED, {{"test.red"}}}}}};
  struct Case {
    bool shippedOn, mineOn;
    std::string expected;
  };
  // The cases run in order on one manager, so each lookup starts with the container the one before
  // it kept. In the third case that is the other container, still alive and switched on, so
  // checking only that the kept one is usable would give the wrong picture.
  const std::vector<Case> cases = {
      {true, true, shippedName},  // the first one made is found first
      {false, true, "test.red"},  // the shipped one switched off
      {true, true, shippedName},  // switched on again: the other one is no longer the answer
      {true, false, shippedName},
      {false, true, "test.red"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    shipped->gameObject().SetActive(cases[i].shippedOn);
    other->SetActive(cases[i].mineOn);
    EXPECT_EQ(bm->GetBlockSprite(EID::NORMAL, EColor::RED, 1), cases[i].expected) << "case " << i;
  }
  shipped->gameObject().SetActive(true);
  // The last case left the lookup holding this container, so the next answer has to come from a
  // new search and not from the destroyed one.
  engine::GameObject::Destroy(other);
  engine::Runtime::Get().Step();
  EXPECT_EQ(bm->GetBlockSprite(EID::NORMAL, EColor::RED, 1), shippedName);
}

TEST_F(BlockManagerTest, ClearedBlocksAreReusedAndTheirOldHandlesGoDead) {
  LoadStage(1);
  auto* bm = Blocks();
  const size_t before = bm->BlockCount();
  for (EID id : {EID::NORMAL, EID::BOX}) {
    SCOPED_TRACE(std::string(blocks::ToString(id)));
    GameBlock* a = bm->GetGameBlockOrNull(id);
    ASSERT_NE(a, nullptr);
    // The handle is taken before Clear and checked again after the same object has been handed out
    // anew. It must stay dead then as well, or code that kept it would act on a block that now has
    // another role.
    engine::Handle<GameBlock> old(a);
    engine::GameObject* obj = &a->gameObject();
    a->Clear();
    EXPECT_FALSE(old.IsAlive());
    // The cleared block goes back to the pool and is not destroyed, so its pointer can still be
    // read here.
    EXPECT_EQ(a->ID(), EID::NONE);
    GameBlock* b = bm->GetGameBlockOrNull(id);
    EXPECT_EQ(&b->gameObject(), obj) << "the pooled copy is reused, not left to pile up";
    EXPECT_FALSE(old.IsAlive());
    b->Clear();
  }
  EXPECT_EQ(bm->BlockCount(), before);
}

TEST_F(BlockManagerTest, EveryBlockOwnsItsRules) {
  LoadStage(11);
  auto boxes = Blocks()->GetBlocksToUseID(EID::BOX);
  ASSERT_GE(boxes.size(), 2u);
  // Changes one box only. If the rules were shared, the write would reach the other box and the
  // container's data, and with it the boxes made later.
  boxes[0]->MutableProperty().popProperty.Break = false;
  EXPECT_TRUE(boxes[1]->Property().popProperty.Break);
  EXPECT_TRUE(foundation::DataContainer::GetInstance()->GetObstacleDataOrNULL(EID::BOX)->popProperty.Break);
}

TEST_F(BlockManagerTest, AFallAcceleratesAcrossCellsAndSnapsOntoTheLast) {
  LoadStage(1);
  // Empty the column below (0,2) so its piece falls three cells.
  for (int y = 3; y <= 5; ++y) {
    GameBlock* b = Cell(0, y)->NormalBlock();
    // The cell lets go of the block before Clear, because a cleared block can be handed out again
    // and must not still be held here.
    Cell(0, y)->RemoveBlock(b);
    b->Clear();
  }
  GameBlock* p = Cell(0, 2)->NormalBlock();
  float lastSpeed = 0;
  bool accelerated = false;
  for (int step = 0; step < 3; ++step) {
    // The tile is read afresh each round because Drop passes the piece to the next cell: (0, 2),
    // (0, 3), (0, 4), then (0, 5).
    board::GameTile* from = p->GetTile();
    from->Drop();
    engine::Runtime::Get().Step();
    if (p->Speed() > lastSpeed) accelerated = true;
    lastSpeed = p->Speed();
  }
  // The piece belongs to its last cell as soon as the third drop is made, while it is still moving
  // on screen. The position is therefore compared only after the motion has ended.
  EXPECT_EQ(p->GetTile(), Cell(0, 5));
  EXPECT_TRUE(accelerated);
  EXPECT_TRUE(StepUntil([&] { return !p->IsDropMoving(); }));
  // The condition is never true, so this just runs on to the limit and gives the piece time to
  // snap into place.
  StepUntil([] { return false; }, 2);
  EXPECT_EQ(p->transform().position(), Cell(0, 5)->GetPosition());
}

TEST_F(BlockManagerTest, ADragThroughThePointerSwapsOnlyPastTheRange) {
  LoadStage(1);
  auto* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  // The short drag comes first: it leaves the board as it was, so the long one starts from the
  // same piece at (4, 4).
  for (float reach : {0.4f, 0.6f}) {
    SCOPED_TRACE(reach);
    GameBlock* mine = Cell(4, 4)->NormalBlock();
    engine::Vec3 start = mine->transform().position();
    // The pointer works in screen coordinates while the reach is in world units, so each point
    // goes through the camera.
    auto screen = [&](engine::Vec3 w) { engine::Vec3 s = cam->WorldToScreenPoint(w); return engine::Vec2{s.x, s.y}; };
    engine::Input::PointerDown(screen(start));
    engine::Runtime::Get().Step();
    engine::Input::PointerMove(screen(start + engine::Vec3{reach, 0, 0}));
    engine::Runtime::Get().Step();
    engine::Input::PointerUp(screen(start + engine::Vec3{reach, 0, 0}));
    // Returns at once after the short drag, which starts no swap.
    StepUntil([] { return Blocks()->SwapCount() == 0; });
    const bool swapped = Cell(5, 4)->NormalBlock() == mine;
    EXPECT_EQ(swapped, reach > 0.5f);
    if (swapped) {
      EXPECT_TRUE(Blocks()->IsSwapEnd());
      Blocks()->ClearSwapBlock();
    }
  }
}

namespace {
// Records the highlight messages an overlay receives.
struct OverlayProbe : engine::Component {
  // Starts at -1, which is neither on (1) nor off (0), so a message that never came cannot pass
  // for one.
  int last = -1;
  // Returns true only for the message it handles. std::get throws if SetHighlight ever carries
  // something other than an int.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
    if (name != "SetHighlight") return false;
    last = std::get<int>(arg);
    return true;
  }
};
}  // namespace

TEST_F(BlockManagerTest, HighlightOffReturnsTheBlockAndItsOverlays) {
  LoadStage(1);
  GameBlock* b = Cell(2, 2)->NormalBlock();
  auto* dummy = engine::GameObject::Create("Dummy", &b->gameObject());
  auto* probe = dummy->AddComponent<OverlayProbe>();
  b->dummyObject = dummy;
  b->SetHighlight(true);
  EXPECT_EQ(b->SortingOrder(), 1400);
  EXPECT_EQ(probe->last, 1);
  // The manager is not told which block to reset, so it has to find the highlighted one itself.
  // The order drops by the 1000 that the highlight added, from 1400 back to 400.
  Blocks()->HighlightOff();
  EXPECT_EQ(b->SortingOrder(), 400);
  EXPECT_EQ(probe->last, 0);
}

TEST_F(BlockManagerTest, SwapBookkeepingAndReverse) {
  LoadStage(1);
  auto* bm = Blocks();
  EXPECT_FALSE(bm->IsSwapEnd());
  GameBlock* a = Cell(3, 3)->NormalBlock();
  GameBlock* b = Cell(3, 4)->NormalBlock();
  // Both blocks count as moving, hence 2, and the count falls to 0 when they have landed.
  // IsSwapEnd needs a landed pair as well as a zero count: it is false before the first swap, when
  // the count is also zero.
  Cell(3, 3)->Swap(EDirection::DOWN);
  EXPECT_EQ(bm->SwapCount(), 2);
  EXPECT_FALSE(bm->IsSwapEnd());
  Cell(3, 3)->Swap(EDirection::DOWN);  // the cell is still marked: nothing
  EXPECT_EQ(bm->SwapCount(), 2);
  StepUntil([&] { return bm->SwapCount() == 0; });
  EXPECT_TRUE(bm->IsSwapEnd());
  EXPECT_EQ(bm->GetFirstBlock(), a);
  EXPECT_EQ(Cell(3, 4)->NormalBlock(), a);
  // Reversing uses up the remembered pair. IsSwapEnd is false from here on, and a second call
  // finds nothing to reverse.
  bm->ReverseSwap();
  EXPECT_FALSE(bm->IsSwapEnd());
  StepUntil([&] { return bm->SwapCount() == 0; });
  EXPECT_EQ(Cell(3, 3)->NormalBlock(), a);
  EXPECT_EQ(Cell(3, 4)->NormalBlock(), b);
  bm->ReverseSwap();  // no pair: nothing
  EXPECT_EQ(bm->SwapCount(), 0);
}

// A test play in the editor clears the board and starts again: nothing of the old play may act
// in the new one.
TEST_F(BlockManagerTest, ClearLeavesNoBrokenBoxOpenGiftQueuedSpecialOrMatchMark) {
  LoadStage(1);
  auto* bm = Blocks();
  auto* box = engine::GameObject::Create("Box")->AddComponent<blocks::BigObject>();
  bm->AddRainbowBox(box);
  bm->AddOpenBox(Cell(0, 0), board::BlockInfo(EID::RHOMBUS, blocks::EColor::RED, 1, 0));
  bm->itemList.push_back(blocks::ItemInfo{});
  // Checked before Clear so that the false below is known to come from Clear and not from a box
  // that was never registered.
  ASSERT_TRUE(bm->IsRainbowBoxBroken());
  bm->Clear();
  EXPECT_FALSE(bm->IsRainbowBoxBroken());
  EXPECT_TRUE(bm->openBoxList.empty());
  EXPECT_TRUE(bm->itemList.empty());
}

TEST_F(BlockManagerTest, TakingBlocksOffTheListKeepsTheRestInOrderAndSkipsBlocksGoneAnotherWay) {
  LoadStage(1);
  auto* bm = Blocks();
  // A copy of the list, kept in step by hand as the expected result.
  std::vector<GameBlock*> left = bm->Blocks();
  // One block is destroyed and 50 are removed, so more than 60 at the start leaves at least 10 and
  // the picks below never run out.
  ASSERT_GT(left.size(), 60u);
  // A block whose object is destroyed outright never leaves the list itself.
  GameBlock* destroyed = left[5];
  engine::GameObject::Destroy(&destroyed->gameObject());
  left.erase(left.begin() + 5);
  // Enough removals, from the front, middle and back, to cross every clearing-out of gone entries.
  for (int i = 0; i < 50; ++i) {
    // Takes turns by the remainder of i: 0 picks the front, 1 the middle and 2 the last entry.
    const size_t at = i % 3 == 0 ? 0 : i % 3 == 1 ? left.size() / 2 : left.size() - 1;
    bm->RemoveBlockFromList(left[at]);
    left.erase(left.begin() + static_cast<long>(at));
    // Compares the whole list after every removal, so a lost block, a changed order or the return
    // of the destroyed block shows at the step that caused it.
    ASSERT_EQ(bm->Blocks(), left) << "after removal " << i;
  }
}
