#include "popups/TutoDemos.h"

#include <sstream>
#include <string>
#include <vector>

#include "popups/TutoAnimController.h"
#include "popups/TutoDemoBoard.h"
#include "engine/ui/UIText.h"

namespace popups {

using board::CellPos;
using board::EDirection;
using Layer = TutoDemoBoard::Layer;
using engine::WaitSeconds;

namespace {

// A calm board without a match; each demonstration puts its own pieces over it.
const std::vector<std::string> kCalm = {"gbypg", "ypgby", "bgybp", "pybgy", "gbpyb"};

// Cells written "x,y x,y ..." (the compiler cannot keep braced lists in a routine's frame).
std::vector<CellPos> At(const char* spec) {
  std::vector<CellPos> out;
  std::istringstream in(spec);
  int x = 0, y = 0;
  char comma = 0;
  while (in >> x >> comma >> y) out.push_back({x, y});
  return out;
}

// The rows with pieces put over them, written "cx,y ..." (a colour letter and a cell).
std::vector<std::string> With(std::vector<std::string> rows, const char* spec) {
  std::istringstream in(spec);
  char colour = 0, comma = 0;
  int x = 0, y = 0;
  while (in >> colour >> x >> comma >> y) rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = colour;
  return rows;
}

// Three reds on row 2 once (2,3) moves up: (0,2) (1,2) and the mover.
std::vector<std::string> ThreeOnRow2() { return With(kCalm, "r0,2 r1,2 r2,3"); }
const std::vector<CellPos> kRow2Match = At("0,2 1,2 2,2");

// Swap (2,3) up and pop the three reds of row 2.
engine::Routine MatchRow2(TutoDemoBoard& b) {
  co_await b.Swap({2, 3}, {2, 2});
  co_await b.Pop(kRow2Match);
}

// Three reds on row 2 beside an obstacle at (3,2) hit by the match.
engine::Routine BesideObstacle(TutoDemoBoard& b, std::string obstacle, std::string after) {
  b.Lay(ThreeOnRow2());
  b.Set({3, 2}, Layer::Piece, obstacle);
  co_await WaitSeconds(0.6f);
  co_await MatchRow2(b);
  co_await b.Hit({3, 2}, Layer::Piece, after);
  co_await b.Fall();
}

// Three reds on row 2 over a floor or under a cover that the match breaks.
engine::Routine UnderMatch(TutoDemoBoard& b, Layer layer, std::string sprite) {
  b.Lay(ThreeOnRow2());
  for (CellPos p : kRow2Match) b.Set(p, layer, sprite);
  co_await WaitSeconds(0.6f);
  co_await b.Swap({2, 3}, {2, 2});
  if (layer == Layer::Cover)
    for (CellPos p : kRow2Match) co_await b.Hit(p, Layer::Cover, "");
  co_await b.Pop(kRow2Match);
  if (layer == Layer::Floor)
    for (CellPos p : kRow2Match) co_await b.Hit(p, Layer::Floor, "");
  co_await b.Fall();
}

std::vector<CellPos> AllOf(const TutoDemoBoard& b, char colour) {
  std::vector<CellPos> out;
  const std::string sprite = TutoDemoBoard::PieceSprite(colour);
  for (int y = 0; y < TutoDemoBoard::kSize; ++y)
    for (int x = 0; x < TutoDemoBoard::kSize; ++x)
      if (b.Get({x, y}, Layer::Piece) == sprite) out.push_back({x, y});
  return out;
}

std::vector<CellPos> Around(CellPos c) {
  std::vector<CellPos> out;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      CellPos p{c.x + dx, c.y + dy};
      if (p.x >= 0 && p.y >= 0 && p.x < TutoDemoBoard::kSize && p.y < TutoDemoBoard::kSize) out.push_back(p);
    }
  return out;
}

// The eight cells around (2,2), clockwise from the top left.
const std::vector<CellPos> kRing = At("1,1 2,1 3,1 3,2 3,3 2,3 1,3 1,2");

// A match on the top row, above what the demonstration watches, so nothing below it falls.
engine::Routine MatchRow0(TutoDemoBoard& b) {
  co_await b.Swap({4, 1}, {4, 0});
  co_await b.Pop(At("2,0 3,0 4,0"));
  co_await b.Fall();
}
std::vector<std::string> ThreeOnRow0() { return With(kCalm, "r2,0 r3,0 r4,1"); }

}  // namespace

engine::Routine TutoDemos::Play(int num, TutoDemoBoard& b, TutoAnimController& c) {
  const std::string none;
  switch (num) {
    case 0:  // three in a row
      b.Lay(ThreeOnRow2());
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      break;
    case 1:  // four in a row: a line special, which clears its column
      b.Lay(With(ThreeOnRow2(), "r3,2 p4,2"));
      co_await WaitSeconds(0.6f);
      co_await b.Swap({2, 3}, {2, 2});
      co_await b.Pop(At("0,2 1,2 3,2"));
      co_await b.Become({2, 2}, TutoDemoBoard::Block("VERTICAL", 'r'));
      co_await b.Fall();
      co_await WaitSeconds(0.4f);
      co_await b.Sweep({2, 2}, false);
      co_await b.Fall();
      break;
    case 2:  // five in an L: the diamond, which blasts around it
      b.Lay(With(kCalm, "r0,0 r0,1 g0,2 r1,2 r2,2 r0,3"));
      co_await WaitSeconds(0.6f);
      co_await b.Swap({0, 3}, {0, 2});
      co_await b.Pop(At("0,0 0,1 1,2 2,2"));
      co_await b.Become({0, 2}, TutoDemoBoard::Block("RHOMBUS", 'r'));
      co_await b.Fall();
      co_await WaitSeconds(0.4f);
      co_await b.Pop(Around({0, 2}));
      co_await b.Fall();
      break;
    case 3:  // five in a T: the X special, which clears its diagonals
      b.Lay(With(kCalm, "r1,1 r0,2 g1,2 r2,2 r1,3 r1,4"));
      co_await WaitSeconds(0.6f);
      co_await b.Swap({1, 1}, {1, 2});
      co_await b.Pop(At("0,2 2,2 1,3 1,4"));
      co_await b.Become({1, 2}, TutoDemoBoard::Block("X", 'r'));
      co_await b.Fall();
      co_await WaitSeconds(0.4f);
      co_await b.Pop(At("1,2 0,1 2,1 0,3 2,3 3,0 3,4"));
      co_await b.Fall();
      break;
    case 4: {  // five in a line: the colour bomb, which takes every piece of the colour it meets
      b.Lay(With(ThreeOnRow2(), "r3,2 r4,2"));
      co_await WaitSeconds(0.6f);
      co_await b.Swap({2, 3}, {2, 2});
      co_await b.Pop(At("0,2 1,2 3,2 4,2"));
      co_await b.Become({2, 2}, TutoDemoBoard::Block("COLOR_BOMB"));
      co_await b.Fall();
      co_await WaitSeconds(0.4f);
      const char met = b.Get({2, 3}, Layer::Piece) == TutoDemoBoard::PieceSprite('b') ? 'b' : 'g';
      b.Set({2, 3}, Layer::Piece, TutoDemoBoard::PieceSprite(met));
      co_await b.Swap({2, 2}, {2, 3});
      std::vector<CellPos> targets = AllOf(b, met);
      co_await b.Bolts({2, 3}, targets);
      co_await b.Pop(At("2,3"));
      co_await b.Fall();
      break;
    }
    case 5:  // two specials swapped together go off as one
      b.Lay(kCalm);
      b.Set({1, 2}, Layer::Piece, TutoDemoBoard::Block("HORIZONTAL", 'r'));
      b.Set({2, 2}, Layer::Piece, TutoDemoBoard::Block("VERTICAL", 'b'));
      co_await WaitSeconds(0.6f);
      co_await b.Swap({1, 2}, {2, 2});
      co_await b.Sweep({2, 2}, true);
      co_await b.Sweep({2, 2}, false);
      co_await b.Fall();
      break;
    case 6: co_await UnderMatch(b, Layer::Floor, TutoDemoBoard::Block("GOLD")); break;
    case 7: co_await BesideObstacle(b, TutoDemoBoard::Block("OAK", '-', 2), TutoDemoBoard::Block("OAK")); break;
    case 8:  // a relic falls to its target and is collected there
      b.Lay(With(kCalm, "r2,2 r2,3 r3,4 p2,4"));
      b.Set({2, 1}, Layer::Piece, TutoDemoBoard::Block("DROP_RELIC1"));
      b.Mark({2, 4}, "cell.relic_target");
      co_await WaitSeconds(0.6f);
      co_await b.Swap({3, 4}, {2, 4});
      co_await b.Pop(At("2,2 2,3 2,4"));
      co_await b.Fall();
      co_await b.Pop(At("2,4"));
      co_await b.Fall();
      break;
    case 9: co_await BesideObstacle(b, TutoDemoBoard::Block("BOX"), none); break;
    case 10: co_await UnderMatch(b, Layer::Floor, TutoDemoBoard::Block("TABLET_FLOOR")); break;
    case 11:  // jam spreads over the cells of a match made through it
      b.Lay(ThreeOnRow2());
      b.Set({0, 2}, Layer::Floor, TutoDemoBoard::Block("JAM"));
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Become({1, 2}, TutoDemoBoard::Block("JAM"), Layer::Floor);
      co_await b.Become({2, 2}, TutoDemoBoard::Block("JAM"), Layer::Floor);
      co_await b.Fall();
      break;
    case 12:  // a shield stops a line blast and takes the hit
      b.Lay(With(kCalm, "r1,3 r2,2"));
      b.Set({0, 2}, Layer::Piece, TutoDemoBoard::Block("HORIZONTAL", 'r'));
      b.Set({3, 2}, Layer::Piece, TutoDemoBoard::Block("SHIELD", '-', 2));
      co_await WaitSeconds(0.6f);
      co_await b.Swap({1, 3}, {1, 2});
      co_await b.Sweep({0, 2}, true, 0, 2);
      co_await b.Hit({3, 2}, Layer::Piece, TutoDemoBoard::Block("SHIELD"));
      co_await b.Fall();
      break;
    case 13: co_await BesideObstacle(b, TutoDemoBoard::Block("TURN_BOX", 'r', 2), TutoDemoBoard::Block("TURN_BOX", 'r')); break;
    case 14:  // a wall between two cells: no swap across it
      b.Lay(With(ThreeOnRow2(), "r3,2"));
      b.Mark({2, 3}, "cell.barricade.H", {0, TutoDemoBoard::kCell / 2});
      co_await WaitSeconds(0.6f);
      co_await b.Swap({2, 3}, {2, 2}, true);
      co_await WaitSeconds(0.3f);
      co_await b.Swap({3, 2}, {2, 2});
      co_await b.Pop(kRow2Match);
      co_await b.Fall();
      break;
    case 15:  // a fizz bursts over its neighbours
      b.Lay(ThreeOnRow2());
      b.Set({3, 2}, Layer::Piece, TutoDemoBoard::Block("FIZZ"));
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Hit({3, 2}, Layer::Piece, none);
      co_await b.Pop(At("3,1 4,2 3,3"));
      co_await b.Fall();
      break;
    case 16: co_await BesideObstacle(b, TutoDemoBoard::Block("RELIC_IN_INVISIBLE_BOX"), TutoDemoBoard::Block("DROP_RELIC2")); break;
    case 17:  // where the arrows point up, pieces rise into the gaps
      b.Lay(ThreeOnRow2());
      for (int y = 0; y < TutoDemoBoard::kSize; ++y)
        for (int x = 0; x < TutoDemoBoard::kSize; ++x) b.Mark({x, y}, "cell.gravity.UP");
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall(EDirection::UP);
      break;
    case 18: co_await UnderMatch(b, Layer::Cover, TutoDemoBoard::Block("JAIL")); break;
    case 19:  // a bomb creator takes hits and then makes a bomb beside it
      co_await BesideObstacle(b, TutoDemoBoard::Block("CREATOR_BOMB", '-', 2), TutoDemoBoard::Block("CREATOR_BOMB"));
      co_await b.Become({4, 2}, TutoDemoBoard::Block("RHOMBUS", 'p'));
      break;
    case 20:  // what falls into a tunnel comes out of its exit
      b.Lay(ThreeOnRow2());
      b.Mark({2, 1}, "cell.tunnel_exit");
      b.Mark({2, 0}, "cell.tunnel_entrance");
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      break;
    case 21: co_await BesideObstacle(b, TutoDemoBoard::Block("ACTINIARIA"), none); break;
    case 22: {  // a conveyor carries its pieces along after each move
      b.Lay(ThreeOnRow2());
      std::vector<CellPos> belt;
      for (int x = 0; x < TutoDemoBoard::kSize; ++x) {
        belt.push_back({x, 4});
        b.Mark({x, 4}, "cell.rail.LEFT_RIGHT");
      }
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      co_await b.Carry(belt);
      break;
    }
    case 23: co_await BesideObstacle(b, TutoDemoBoard::Block("CLAM", '-', 3), TutoDemoBoard::Block("CLAM", '-', 2)); break;
    case 24: co_await UnderMatch(b, Layer::Cover, TutoDemoBoard::Block("ICE")); break;
    case 25:  // a gift box opens into a special
      co_await BesideObstacle(b, TutoDemoBoard::Block("GIFTBOX"), TutoDemoBoard::Block("GIFTBOX"));
      co_await b.Become({3, 2}, TutoDemoBoard::Block("X", 'y'));
      break;
    case 26:  // a bandage grows over a piece when no move touches it
      b.Lay(ThreeOnRow2());
      b.Set({4, 0}, Layer::Cover, TutoDemoBoard::Block("BANDAGE"));
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      co_await b.Become({4, 1}, TutoDemoBoard::Block("BANDAGE"), Layer::Cover);
      break;
    case 27:  // a double block heals unless it is hit again
      co_await BesideObstacle(b, TutoDemoBoard::Block("DOUBLE", '-', 2), TutoDemoBoard::Block("DOUBLE"));
      co_await WaitSeconds(0.4f);
      co_await b.Become({3, 2}, TutoDemoBoard::Block("DOUBLE", '-', 2));
      break;
    case 28:  // a chameleon takes another colour after every move
      b.Lay(ThreeOnRow2());
      b.Set({4, 0}, Layer::Piece, TutoDemoBoard::Block("CHAMELEON", 'y'));
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      co_await b.Become({4, 0}, TutoDemoBoard::Block("CHAMELEON", 'b'));
      break;
    case 29: co_await BesideObstacle(b, TutoDemoBoard::Block("BOX_COLOR", 'r'), none); break;
    case 30:  // lava left alone spreads over a piece
      b.Lay(ThreeOnRow2());
      b.Set({4, 4}, Layer::Piece, TutoDemoBoard::Block("LAVA"));
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      co_await b.Become({3, 4}, TutoDemoBoard::Block("LAVA"));
      break;
    case 31:  // an ice time bomb counts down with every move
      b.Lay(ThreeOnRow2());
      b.Set({4, 3}, Layer::Piece, TutoDemoBoard::Block("TIMEBOMB_ICE", 'b'));
      c.TimeBombText = b.LabelOf({4, 3});
      c.TimeBombStart();
      co_await WaitSeconds(0.6f);
      co_await MatchRow2(b);
      co_await b.Fall();
      c.TimeBombUpdate();
      break;
    case 32: co_await BesideObstacle(b, TutoDemoBoard::Block("GLASS_COLOR", 'r', 2), TutoDemoBoard::Block("GLASS_COLOR", 'r')); break;
    case 33:
    case 34: {  // a gear turns the pieces of its ring after each move, either way
      b.Lay(ThreeOnRow0());
      b.Set({2, 2}, Layer::Piece, num == 33 ? "gear.core.CW" : "gear.core.CCW");
      for (CellPos p : kRing) b.Mark(p, "cell.special_tile");
      co_await WaitSeconds(0.6f);
      co_await MatchRow0(b);
      std::vector<CellPos> ring = kRing;
      if (num == 34) ring.assign(kRing.rbegin(), kRing.rend());
      co_await b.Carry(ring);
      break;
    }
    default: co_return;
  }
  co_await WaitSeconds(1.2f);
}

}  // namespace popups
