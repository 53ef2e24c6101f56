// The gravity and match passes read the board through a flat picture instead of asking each cell;
// a play is only the same play if every answer of the picture is the cell's own. Boards with
// walls, tunnels, holes, ladders, upward gravity and two sub-maps fall step by step with pieces
// knocked out, and at every step each cell and piece is asked both ways: once right after the
// picture is read, and again after the fall check has marked pieces (which the picture reads
// live).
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
      if (step % 2 == 0) {
        std::vector<blocks::NormalBlock*> plain;
        for (blocks::GameBlock* b : Blocks()->Blocks())
          if (auto* n = dynamic_cast<blocks::NormalBlock*>(b); n && n->GetTile()) plain.push_back(n);
        for (int k = 0; k < 6 && !plain.empty(); ++k) {
          const size_t at = rng() % plain.size();
          plain[at]->Destroy();
          plain.erase(plain.begin() + static_cast<long>(at));
        }
      }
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
