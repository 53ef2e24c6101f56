// The little board a mini tutorial plays its demonstration on: five by five cells drawn with the
// game's own cell, piece and obstacle pictures, each cell holding a floor (gold, jam...), a piece
// and a cover (ice, jail...), plus walls, rails, tunnel marks and labels where a demonstration
// needs them. Its steps are routines the demonstration awaits one after another: pieces swap (or
// try to and slide back), pop with a sparkle, turn into a special, take a hit, fall or rise into
// the gaps with new pieces coming in from the edge, sweep a line, and send sparks from a colour
// bomb to its targets. Everything stays inside the board's rectangle.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/EDirection.h"
#include "board/Tile.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace popups {

class TutoDemoBoard : public engine::Component {
 public:
  static constexpr int kSize = 5;
  static constexpr float kCell = 110;
  static constexpr float kStep = 0.3f;  // seconds of one swap, pop or fall
  enum class Layer { Floor = 0, Piece = 1, Cover = 2 };

  // The picture of a piece letter: r y g b p o, or "" for anything else.
  static std::string PieceSprite(char letter);
  // "block.<id>.<COLOUR>.<hp>" for a colour letter (or NONE for any other).
  static std::string Block(const std::string& id, char colour = '-', int hp = 1);

  // Makes the cells (once) and empties them.
  void Build();
  // Rows of piece letters from the top ('.' leaves the cell without a piece); the refill takes
  // its pieces from `refill` in turn.
  void Lay(const std::vector<std::string>& rows, const std::string& refill = "rgbyp");
  void Set(board::CellPos cell, Layer layer, const std::string& sprite);
  std::string Get(board::CellPos cell, Layer layer) const;
  // A mark on the cell background (walls, rails, tunnels, targets, arrows), moved off the cell's
  // centre by `offset` (a wall lies on the cell's edge).
  void Mark(board::CellPos cell, const std::string& sprite, engine::Vec2 offset = {});
  engine::ui::UIText* LabelOf(board::CellPos cell);
  void SetLabel(board::CellPos cell, const std::string& text);

  engine::Routine Swap(board::CellPos a, board::CellPos b, bool refused = false);
  engine::Routine Pop(std::vector<board::CellPos> cells, Layer layer = Layer::Piece);
  // The layer shakes and shows `next` ("" breaks it with a pop).
  engine::Routine Hit(board::CellPos cell, Layer layer, std::string next);
  engine::Routine Become(board::CellPos cell, std::string sprite, Layer layer = Layer::Piece);
  // Pieces move toward `gravity` into empty cells; new ones come in from the far edge.
  engine::Routine Fall(board::EDirection gravity = board::EDirection::DOWN);
  // A spark sweeps along a row or column through the cell (a line special going off), from
  // place `first` to place `last` of the line, popping the pieces it passes.
  engine::Routine Sweep(board::CellPos through, bool row, int first = 0, int last = kSize - 1);
  // A chain of sparks runs from the cell to each target in turn (a colour bomb's bolts).
  engine::Routine Bolts(board::CellPos from, std::vector<board::CellPos> targets);
  // The pieces of the listed cells move one place along the list (a conveyor, a gear's ring).
  engine::Routine Carry(std::vector<board::CellPos> ring);

  // Where a cell's centre is in the board's units.
  static engine::Vec2 CentreOf(board::CellPos cell);
  // An image without a picture would draw as a plain square: only pictured ones are shown.
  void LateUpdate() override { ShowPictured(); }

  // How many steps have run on this board (tests follow the demonstrations with it).
  int StepsRun() const { return steps_; }

 private:
  struct Cell {
    engine::Handle<engine::ui::UIImage> back, mark;
    std::array<engine::Handle<engine::ui::UIImage>, 3> layers{};
    engine::Handle<engine::ui::UIText> label;
  };
  Cell* At(board::CellPos p);
  const Cell* At(board::CellPos p) const;
  engine::ui::UIImage* Image(board::CellPos p, Layer layer) const;
  engine::ui::UIImage* Spark(engine::Vec2 at);
  void Place(engine::ui::UIImage* image, engine::Vec2 at, float scale, float alpha);
  void ShowPictured();

  bool built_ = false;
  std::array<Cell, kSize * kSize> cells_{};
  std::vector<engine::Handle<engine::ui::UIImage>> sparks_;
  std::string refill_;
  size_t refillNext_ = 0;
  int steps_ = 0;
};

}  // namespace popups
