// Boards drawn as text for the matching, special and hint tests. Letters are fixed pieces
// (R Y G B P O by colour), digits are specials (1 HORIZONTAL, 2 VERTICAL, 3 RHOMBUS, 4 X, 5
// colour bomb), 'x' is a box, 'J' a purple piece on jam, 'j' a purple piece in a jail and '.' a
// filler piece. Fillers tile four colours in 2 by 2 squares, a pattern with no match and no
// move, so only the drawn pieces can make either.
#pragma once

#include <string>
#include <vector>

#include "blocks/GameBlock.h"
#include "blocks/NormalBlock.h"
#include "tests/board/BoardFixture.h"

class MatchBoardTest : public BoardTest {
 protected:
  static int ColourOf(char c) {
    const std::string letters = "RYGBPO";
    auto i = letters.find(c);
    return i == std::string::npos ? -1 : static_cast<int>(i);
  }

  // Nine rows of nine; every cell NORMAL falling DOWN, no START or END (nothing falls).
  void Draw(const std::vector<std::string>& rows, std::vector<int> tiles = {}, std::vector<int> missions = {}) {
    foundation::StageMapData r = PlainRecord();
    if (!missions.empty()) r.missions = missions;
    r.basicBlocks = {1000000, 1000001, 1000002, 1000003, 1000004, 1000005};
    r.tiles = tiles.empty() ? std::vector<int>(81, 30) : tiles;
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 9; ++x) {
        const char c = y < static_cast<int>(rows.size()) && x < static_cast<int>(rows[y].size()) ? rows[y][x] : '.';
        if (r.tiles[y * 9 + x] % 10 == 1) continue;  // VOID
        if (c == 'x') AddObject(r, x, y, static_cast<int>(blocks::EID::BOX), 0, 6, 1);
        else if (c == 'J') {
          AddObject(r, x, y, static_cast<int>(blocks::EID::JAM), 0, 6, 1);
          AddObject(r, x, y, 0, 0, ColourOf('P'), 1);
        }
        else if (c == 'j') {
          AddObject(r, x, y, static_cast<int>(blocks::EID::JAIL), 0, 6, 1);
          AddObject(r, x, y, 0, 0, ColourOf('P'), 1);
        }
        else if (c >= '1' && c <= '5') AddObject(r, x, y, c - '0', 0, 4, 1);
        else if (c == '_') continue;  // left to the random fill
        else AddObject(r, x, y, 0, 0, c == '.' ? 2 * (x % 2) + (y % 2) : ColourOf(c), 1);
      }
    LoadRecord(r);
  }

  static blocks::GameBlock* Piece(int x, int y) {
    auto* cell = Cell(x, y);
    return cell ? cell->NormalBlock() : nullptr;
  }
  static void Remove(int x, int y) {
    if (auto* b = dynamic_cast<blocks::NormalBlock*>(Piece(x, y))) b->Destroy();
  }
};
