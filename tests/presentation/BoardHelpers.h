// Reading the board from the driver's dump, and finding a swap that makes a given line.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"

struct SwapMove {
  int x = 0, y = 0;
  std::string dir;
};

// The plain pieces' colours by cell ("" where there is none), from the dump's "board" section.
inline std::vector<std::vector<std::string>> PieceColours(const engine::Json& board) {
  const int w = board.value("width", 9), h = board.value("height", 9);
  std::vector<std::vector<std::string>> grid(static_cast<size_t>(h), std::vector<std::string>(static_cast<size_t>(w)));
  for (const auto& c : board["cells"]) {
    const int x = c["x"].get<int>(), y = c["y"].get<int>();
    if (x < 0 || y < 0 || x >= w || y >= h) continue;
    const auto& stack = c["blocks"];
    if (stack.size() == 1 && stack[0]["id"] == "NORMAL") grid[static_cast<size_t>(y)][static_cast<size_t>(x)] = stack[0]["color"];
  }
  return grid;
}

// The longest line through (x, y) of its colour, across and down.
inline int RunAt(const std::vector<std::vector<std::string>>& g, int x, int y, bool across) {
  const std::string& c = g[static_cast<size_t>(y)][static_cast<size_t>(x)];
  if (c.empty()) return 0;
  const int h = static_cast<int>(g.size()), w = static_cast<int>(g[0].size());
  auto at = [&](int i, int j) { return i >= 0 && j >= 0 && i < w && j < h && g[static_cast<size_t>(j)][static_cast<size_t>(i)] == c; };
  int n = 1;
  for (int k = 1; across ? at(x + k, y) : at(x, y + k); ++k) ++n;
  for (int k = 1; across ? at(x - k, y) : at(x, y - k); ++k) ++n;
  return n;
}

// A swap within the 9 by 9 window after which exactly one line forms, of `colour` and exactly
// three long.
inline std::optional<SwapMove> FindPlainThree(const engine::Json& board, const std::string& colour) {
  auto g = PieceColours(board);
  const int h = static_cast<int>(g.size()), w = static_cast<int>(g[0].size());
  for (int y = 0; y < h && y < 9; ++y)
    for (int x = 0; x < w && x < 9; ++x)
      for (int d = 0; d < 2; ++d) {
        const int x2 = x + (d == 0), y2 = y + (d == 1);
        if (x2 >= 9 || y2 >= 9) continue;
        auto& a = g[static_cast<size_t>(y)][static_cast<size_t>(x)];
        auto& b = g[static_cast<size_t>(y2)][static_cast<size_t>(x2)];
        if (a.empty() || b.empty() || a == b) continue;
        std::swap(a, b);
        int lines = 0, good = 0;
        for (auto [i, j] : {std::pair{x, y}, std::pair{x2, y2}})
          for (bool across : {true, false}) {
            const int n = RunAt(g, i, j, across);
            if (n < 3) continue;
            ++lines;
            if (n == 3 && g[static_cast<size_t>(j)][static_cast<size_t>(i)] == colour) ++good;
          }
        std::swap(a, b);
        if (lines == 1 && good == 1) return SwapMove{x, y, d == 0 ? "RIGHT" : "DOWN"};
      }
  return std::nullopt;
}
