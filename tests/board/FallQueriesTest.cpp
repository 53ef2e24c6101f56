// The gravity and match passes read the board through a flat picture instead of asking each cell;
// a play is only the same play if every answer of the picture is the cell's own. Boards with
// walls, tunnels, holes, ladders, upward gravity and two sub-maps fall step by step with pieces
// knocked out, and at every step each cell and piece is asked both ways: once right after the
// picture is read, and again after the fall check has marked pieces (which the picture reads
// live). The picture reads stacks again only after writes they depend on, and the drop step and
// the fall check skip work on its word: each write is made between two readings to show it is
// seen.
#include <random>

#include "blocks/NormalBlock.h"
#include "board/FallQueries.h"
#include "tests/board/BoardFixture.h"

using board::FallQueries;
using board::GameTile;

namespace {

struct Seen {
  int takes = 0, falls = 0, maybe = 0;
};

// Every cell question the picture answers, against the cell; `fresh` adds the piece questions
// that are only kept until marks change.
void ExpectCellAnswers(FallQueries& q, Seen& seen, bool fresh) {
  auto* tiles = board::TileManager::GetInstance();
  for (const auto& h : tiles->Tiles()) {
    GameTile* cell = h.Get();
    if (!cell) continue;
    const int i = q.Slot(cell);
    ASSERT_GE(i, 0) << "a board cell outside the picture";
    SCOPED_TRACE(testing::Message() << "cell (" << cell->Matrix().x << "," << cell->Matrix().y << ")");
    EXPECT_EQ(q.CellAt(i), cell);
    EXPECT_EQ(q.TakesAt(i), cell->IsDroppedAble());
    EXPECT_EQ(q.FallsInPlaceAt(i), cell->IsDropAble(board::EDirection::NONE));
    EXPECT_EQ(q.FallsOnPathAt(i), cell->IsDropAble(cell->DropDirection()));
    EXPECT_EQ(q.PieceAt(i), cell->NormalBlock());
    EXPECT_EQ(q.PopAble(cell), cell->IsPopAble());
    EXPECT_EQ(q.Reaches(cell, *tiles), tiles->DropReaches(cell));
    const int next = q.NextAt(i);
    EXPECT_EQ(next < 0 ? nullptr : q.CellAt(next), tiles->GetNextTileOrNull(cell));
    const int previous = q.PreviousAt(i);
    EXPECT_EQ(previous < 0 ? nullptr : q.CellAt(previous), tiles->GetPreviousTileOrNull(cell));
    EXPECT_EQ(q.ReachedAt(i), tiles->DropReaches(cell));
    GameTile* onward = cell->GetConnectTileOrNull(cell->DropDirection());
    if (onward && onward->TileKind() == board::ETileKind::START) onward = nullptr;
    const int onwardAt = q.OnwardAt(i);
    EXPECT_EQ(onwardAt < 0 ? nullptr : q.CellAt(onwardAt), onward);
    const int landing = q.LandingAt(i);
    EXPECT_EQ(landing < 0 ? nullptr : q.CellAt(landing), tiles->LandingOf(cell));
    for (board::EDirection side : {board::EDirection::LEFT, board::EDirection::RIGHT}) {
      const int s = q.SideAt(i, side);
      EXPECT_EQ(s < 0 ? nullptr : q.CellAt(s),
                cell->GetConnectTileOrNull(board::TileManager::SideTarget(cell->DropDirection(), side)));
    }
    seen.takes += cell->IsDroppedAble();
    seen.falls += cell->IsDropAble(cell->DropDirection());
  }
  if (!fresh) return;
  for (blocks::GameBlock* b : blocks::BlockManager::GetInstance()->Blocks()) {
    const bool maybe = b->IsDropAbleMaybe();
    EXPECT_EQ(q.MaybeFalls(b), maybe) << "block " << static_cast<int>(b->ID());
    EXPECT_EQ(q.CanFallNow(b), b->IsDropAble() && b->GetTile() && b->GetTile()->IsDropAble(b->GetTile()->DropDirection()));
    seen.maybe += maybe;
  }
}

// Knocks `count` plain pieces picked at random off the board, so that the board falls.
void KnockOut(std::mt19937& rng, int count) {
  std::vector<blocks::NormalBlock*> plain;
  for (blocks::GameBlock* b : blocks::BlockManager::GetInstance()->Blocks())
    if (auto* n = dynamic_cast<blocks::NormalBlock*>(b); n && n->GetTile()) plain.push_back(n);
  for (int k = 0; k < count && !plain.empty(); ++k) {
    const size_t at = rng() % plain.size();
    plain[at]->Destroy();
    plain.erase(plain.begin() + static_cast<long>(at));
  }
}

}  // namespace

TEST_F(BoardTest, TheFlatPictureAnswersAsEveryCellDoesWhileTheBoardFalls) {
  struct Case {
    int stage;
    const char* shape;
  };
  const Case cases[] = {{1, "plain"},          {45, "obstacles"},         {69, "walls, tunnels and holes"},
                        {71, "upward gravity"}, {72, "ladders"},           {74, "two sub-maps"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << " (" << c.shape << ")");
    LoadStage(c.stage);
    ASSERT_TRUE(Board()->IsBuilt());
    std::mt19937 rng(static_cast<unsigned>(c.stage));
    FallQueries q;
    Seen seen;
    for (int step = 0; step < 30 && !HasFailure(); ++step) {
      if (step % 2 == 0) KnockOut(rng, 6);
      q.Refresh(Board());
      ExpectCellAnswers(q, seen, true);
      Board()->DropCheck();
      ExpectCellAnswers(q, seen, false);
      Board()->Drop();
      Blocks()->EndDrop();
      q.Refresh(Board());
      ExpectCellAnswers(q, seen, true);
      Board()->CreateBlock();
      for (int f = 0; f < 3; ++f) engine::Runtime::Get().Step();
    }
    // The boards did fall: pieces could go, cells could take them, pieces were on their way.
    EXPECT_GT(seen.takes, 0);
    EXPECT_GT(seen.falls, 0);
    EXPECT_GT(seen.maybe, 0);
  }
}

namespace {

// What every cell of the board answers, in board order.
std::vector<int> LiveAnswers() {
  std::vector<int> out;
  for (const auto& h : board::TileManager::GetInstance()->Tiles()) {
    GameTile* cell = h.Get();
    if (!cell) continue;
    out.insert(out.end(), {cell->IsDroppedAble(), cell->IsDropAble(board::EDirection::NONE),
                           cell->IsDropAble(cell->DropDirection()), cell->IsPopAble(),
                           cell->NormalBlock() ? static_cast<int>(cell->NormalBlock()->ID()) : -1});
  }
  return out;
}

}  // namespace

// The picture reads the stacks again only after a write they depend on: each write here changes
// some cell's answer between two Refreshes, and the second Refresh must see it.
TEST_F(BoardTest, TheFlatPictureSeesEveryWriteItsStacksDependOn) {
  using blocks::GameBlock;
  struct Case {
    const char* write;
    void (*before)(GameTile* cell, GameBlock* piece);  // before the first Refresh
    void (*apply)(GameTile* cell, GameBlock* piece);
  };
  auto nothing = [](GameTile*, GameBlock*) {};
  const Case cases[] = {
      {"a piece leaves its cell", nothing, [](GameTile* c, GameBlock* p) { c->RemoveBlock(p); }},
      {"a piece joins a cell", [](GameTile* c, GameBlock* p) { c->RemoveBlock(p); },
       [](GameTile* c, GameBlock* p) { c->AddBlock(p); }},
      // Past the length of the log of written cells, which the picture then cannot go by.
      {"a piece leaves its cell long before the next reading", nothing,
       [](GameTile* c, GameBlock* p) {
         c->RemoveBlock(p);
         GameTile* other = board::TileManager::GetInstance()->GetTileOrNull({0, 0});
         GameBlock* q = other->NormalBlock();
         for (int k = 0; k < 5000; ++k) {
           other->RemoveBlock(q);
           other->AddBlock(q);
         }
       }},
      {"a piece goes back to the pool", nothing, [](GameTile*, GameBlock* p) { p->Clear(); }},
      {"a piece is destroyed", nothing, [](GameTile*, GameBlock* p) { engine::GameObject::Destroy(&p->gameObject()); }},
      {"a piece takes new rules",  nothing,
       [](GameTile*, GameBlock* p) {
         blocks::BlockProperty rules = p->Property();
         rules.moveProperty.Drop = false;
         p->SetProperty(&rules);
       }},
      {"a piece's rules change in place", nothing,
       [](GameTile*, GameBlock* p) { p->MutableProperty().moveProperty.AnotherDrop = false; }},
      {"a piece starts moving", nothing, [](GameTile* c, GameBlock* p) { p->MoveShuffle(c); }},
      {"a moving piece stops", [](GameTile* c, GameBlock* p) { p->MoveShuffle(c); },
       [](GameTile*, GameBlock*) {
         for (int f = 0; f < 30; ++f) engine::Runtime::Get().Step();
       }},
      {"a piece starts falling", nothing, [](GameTile* c, GameBlock* p) { p->SetStartTile(c); }},
      {"a cell goes", nothing, [](GameTile* c, GameBlock*) { engine::GameObject::Destroy(c); }},
      {"a falling piece lands", [](GameTile* c, GameBlock* p) { p->SetStartTile(c); },
       [](GameTile*, GameBlock*) {
         for (int f = 0; f < 30; ++f) engine::Runtime::Get().Step();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    LoadStage(1);
    GameTile* cell = Cell(4, 4);
    ASSERT_NE(cell, nullptr);
    GameBlock* piece = cell->NormalBlock();
    ASSERT_NE(piece, nullptr);
    c.before(cell, piece);
    FallQueries q;
    q.Refresh(Board());
    const std::vector<int> before = LiveAnswers();
    c.apply(cell, piece);
    ASSERT_NE(LiveAnswers(), before) << "the write changes no answer, so it shows nothing";
    q.Refresh(Board());
    Seen seen;
    ExpectCellAnswers(q, seen, true);
  }
}

// The drop step trusts the picture for cells it says stay put while it writes stacks itself: a
// write made after Refresh must never leave a cell that would move reported as staying put.
TEST_F(BoardTest, TheDropStepAsksACellItselfOnceAWriteMayHaveFreedIt) {
  using blocks::GameBlock;
  struct Case {
    const char* write;
    void (*before)(GameTile* cell, GameTile* below);  // before Refresh
    void (*apply)(GameTile* cell, GameTile* below);
  };
  auto withRules = [](GameBlock* b, bool drop) {
    blocks::BlockProperty rules = b->Property();
    rules.moveProperty.Drop = drop;
    b->SetProperty(&rules);
  };
  static auto setRules = +withRules;
  const Case cases[] = {
      {"the piece below leaves its cell", [](GameTile*, GameTile*) {},
       [](GameTile*, GameTile* below) { below->RemoveBlock(below->NormalBlock()); }},
      {"the piece below is destroyed", [](GameTile*, GameTile*) {},
       [](GameTile*, GameTile* below) { engine::GameObject::Destroy(&below->NormalBlock()->gameObject()); }},
      {"a piece comes back to a cell over an empty one",
       [](GameTile* cell, GameTile* below) {
         below->RemoveBlock(below->NormalBlock());
         cell->RemoveBlock(cell->NormalBlock());
       },
       [](GameTile* cell, GameTile*) {
         for (GameBlock* b : blocks::BlockManager::GetInstance()->Blocks())
           if (b->GetTile() == cell && b->Property().depth == blocks::EDepth::NORMAL) cell->AddBlock(b);
       }},
      {"a held piece over an empty cell may fall again",
       [](GameTile* cell, GameTile* below) {
         below->RemoveBlock(below->NormalBlock());
         setRules(cell->NormalBlock(), false);
       },
       [](GameTile* cell, GameTile*) { setRules(cell->NormalBlock(), true); }},
      {"a piece is marked to slide", [](GameTile*, GameTile*) {},
       [](GameTile* cell, GameTile*) {
         cell->IsSideDrop = true;
         cell->SideDropDirection = board::EDirection::DOWN_LEFT;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    LoadStage(1);
    GameTile* cell = Cell(4, 4);
    GameTile* below = Cell(4, 5);
    ASSERT_TRUE(cell && below && cell->NormalBlock() && below->NormalBlock());
    ASSERT_EQ(Board()->GetNextTileOrNull(cell), below);
    c.before(cell, below);
    FallQueries q;
    q.Refresh(Board());
    const FallQueries::Since since = FallQueries::Now();
    q.BeginStep(since);
    c.apply(cell, below);
    q.NoteStepWrites();
    auto moves = [](const GameTile* t) {
      return t->IsDropAble(board::EDirection::NONE) && (t->IsSideDrop || t->IsDropAble(t->DropDirection()));
    };
    ASSERT_TRUE(moves(cell)) << "the write frees no piece, so it shows nothing";
    for (const auto& h : Board()->Tiles()) {
      GameTile* t = h.Get();
      const int i = q.Slot(t);
      ASSERT_GE(i, 0);
      SCOPED_TRACE(testing::Message() << "cell (" << t->Matrix().x << "," << t->Matrix().y << ")");
      if (q.StaysPut(i, since)) EXPECT_FALSE(moves(t));
      // While nothing retires and no rules change, the step's own record of its writes answers
      // as the cells do; a cell it sends straight on has no tunnel and no slide to take instead.
      if (!FallQueries::Holds(since)) continue;
      const FallQueries::Goes goes = q.InStep(i);
      EXPECT_EQ(goes == FallQueries::Goes::kNo, q.StaysPut(i, since));
      if (goes == FallQueries::Goes::kStraight)
        EXPECT_TRUE(moves(t) && !t->IsSideDrop && !t->ExitTile() && t->IsDropAble(t->DropDirection()));
    }
    cell->IsSideDrop = false;
  }
}

namespace {

// Every mark the fall check may set, in board and registry order.
std::vector<int> FallMarks() {
  std::vector<int> out;
  for (const auto& h : board::TileManager::GetInstance()->Tiles())
    if (const GameTile* c = h.Get())
      out.insert(out.end(), {c->IsSideDrop, static_cast<int>(c->SideDropDirection), c->IsDroppedBlock});
  for (const blocks::GameBlock* b : blocks::BlockManager::GetInstance()->Blocks()) out.push_back(b->IsDropped);
  return out;
}

}  // namespace

// The fall check stops early once its passes found nothing to mark, on the grounds that a pass
// marking nothing writes nothing: a check that answers no must leave every mark as it was.
TEST_F(BoardTest, AFallCheckThatMarksNothingWritesNothing) {
  for (const int stage : {1, 45, 69, 71, 72, 74}) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    LoadStage(stage);
    std::mt19937 rng(static_cast<unsigned>(stage));
    int no = 0, yes = 0;
    for (int step = 0; step < 40 && !HasFailure(); ++step) {
      if (step % 8 == 0) KnockOut(rng, 4);
      const std::vector<int> before = FallMarks();
      if (Board()->DropCheck()) {
        ++yes;
        Board()->Drop();
      } else {
        ++no;
        EXPECT_EQ(FallMarks(), before) << "step " << step;
      }
      Blocks()->EndDrop();
      if (step % 2 == 0) Board()->CreateBlock();
      for (int f = 0; f < 3; ++f) engine::Runtime::Get().Step();
    }
    EXPECT_GT(no, 0);
    EXPECT_GT(yes, 0);
  }
}
