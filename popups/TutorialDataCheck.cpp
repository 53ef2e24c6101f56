/*
 * Judges a chapter in two passes and returns the first fault as text, or an empty string.
 * ChapterProblem reads only the chapter's own fields, while BoardProblem looks its cells up on the
 * board as it stands at the call and leaves the swap to IsMove. IsMove works out the colours as if
 * the two pieces had changed places, without moving anything, so a check leaves the board as it
 * was. ChapterProblem belongs first, because BoardProblem turns the direction into an offset
 * before IsMove tests it.
 */
#include "popups/TutorialDataCheck.h"

#include <optional>

#include "blocks/EID.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/TileManager.h"

namespace popups {

using board::CellPos;
using board::EDirection;
using board::ETutorialCondition;

namespace {

std::string CellText(CellPos p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }

bool IsSpecial(blocks::EID id) {
  return id == blocks::EID::HORIZONTAL || id == blocks::EID::VERTICAL || id == blocks::EID::RHOMBUS ||
         id == blocks::EID::X;
}

blocks::GameBlock* PieceAt(const board::TileManager& tiles, CellPos p) {
  board::GameTile* cell = tiles.GetTileOrNull(p);
  return cell ? cell->NormalBlock() : nullptr;
}

}  // namespace

std::string TutorialDataCheck::ChapterProblem(const TutorialChapter& chapter) {
  if (chapter.conditionCode < 0 || chapter.conditionCode > 2)
    return "condition " + std::to_string(chapter.conditionCode) + " is none of 0 (none), 1 (swap), 2 (touch)";
  if (chapter.condition == ETutorialCondition::NONE) return "condition NONE would never end the chapter";
  if (chapter.condition == ETutorialCondition::SWAP && !board::IsMainDirection(chapter.swapDirection))
    return "a swap chapter needs swapDirection 0 to 3, not " + std::to_string(static_cast<int>(chapter.swapDirection));
  return {};
}

std::string TutorialDataCheck::BoardProblem(const TutorialChapter& chapter, const board::TileManager& tiles) {
  for (CellPos p : chapter.highlightPosition)
    if (!tiles.GetTileOrNull(p)) return "highlight " + CellText(p) + " is not a cell of the board";
  if (chapter.condition != ETutorialCondition::SWAP) return {};
  const CellPos from = chapter.swapPosition;
  const CellPos to = from + board::OffsetOf(chapter.swapDirection);
  if (!tiles.GetTileOrNull(from)) return "swap " + CellText(from) + " is not a cell of the board";
  if (!tiles.GetTileOrNull(to))
    return "swap " + CellText(from) + " " + std::string(board::ToString(chapter.swapDirection)) +
           " leaves the board";
  if (!IsMove(tiles, from, chapter.swapDirection))
    return "swap " + CellText(from) + " " + std::string(board::ToString(chapter.swapDirection)) +
           " makes no match on the opening board";
  return {};
}

bool TutorialDataCheck::IsMove(const board::TileManager& tiles, CellPos from, EDirection dir) {
  if (!board::IsMainDirection(dir)) return false;
  const CellPos to = from + board::OffsetOf(dir);
  board::GameTile* a = tiles.GetTileOrNull(from);
  board::GameTile* b = tiles.GetTileOrNull(to);
  // The second cell is asked about the opposite direction, because its piece travels back toward
  // the first.
  if (!a || !b || !a->IsSwapAble(dir) || !b->IsSwapAble(board::Opposite(dir))) return false;
  blocks::GameBlock* pa = a->NormalBlock();
  blocks::GameBlock* pb = b->NormalBlock();
  if (!pa || !pb) return false;
  // One colour bomb is enough whatever its partner is, which is why IsSpecial leaves it out; the
  // other specials count only in pairs.
  if (pa->ID() == blocks::EID::COLOR_BOMB || pb->ID() == blocks::EID::COLOR_BOMB) return true;
  if (IsSpecial(pa->ID()) && IsSpecial(pb->ID())) return true;

  // The colours after the swap; a cell that cannot match has none.
  auto colourAt = [&](CellPos p) -> std::optional<blocks::EColor> {
    // Maps a cell to the one its piece comes from. With from (3,4) and to (4,4), asking for (4,4)
    // reads the piece at (3,4). Whether the cell can pop is still asked of the cell itself, since
    // only the pieces travel.
    CellPos source = p == from ? to : p == to ? from : p;
    board::GameTile* cell = tiles.GetTileOrNull(p);
    blocks::GameBlock* piece = PieceAt(tiles, source);
    if (!cell || !piece || !cell->IsPopAble()) return std::nullopt;
    // As in the match finder, any piece of a colour matches: glass, gift boxes, chameleons and
    // time bombs are matched as pieces of theirs.
    if (piece->Color() == blocks::EColor::NONE) return std::nullopt;
    return piece->Color();
  };
  auto lineThrough = [&](CellPos p, int dx, int dy) {
    auto c = colourAt(p);
    // Two empty optionals compare equal, so without this return the loops below would run on past
    // the board's edge and never end.
    if (!c) return false;
    int run = 1;
    // Counts outward both ways from p: two matching cells on one side and none on the other give 1
    // + 2 = 3, a match.
    for (int s = 1; colourAt({p.x + dx * s, p.y + dy * s}) == c; ++s) ++run;
    for (int s = 1; colourAt({p.x - dx * s, p.y - dy * s}) == c; ++s) ++run;
    return run >= 3;
  };
  // Either piece may complete the line, so both ends of the swap are tried.
  for (CellPos p : {from, to})
    if (lineThrough(p, 1, 0) || lineThrough(p, 0, 1)) return true;
  return false;
}

}  // namespace popups
