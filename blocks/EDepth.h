// The layers of a board cell. A cell holds at most one block per layer, and the value doubles as
// the block's sprite sorting order, so higher layers draw on top. The names are read as text from
// the obstacle rules, so values and spellings are fixed.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace blocks {

enum class EDepth : int {
  TABLET = 100,
  FLOOR = 200,
  OVER_RAIL = 300,
  NORMAL = 400,
  TOP = 600,
  RELIC = 700,
  BARRICADE = 800,
  SPECIAL = 900,
};

struct EDepthName {
  EDepth depth;
  std::string_view name;
};

inline constexpr std::array<EDepthName, 8> kEDepthNames{{
    {EDepth::TABLET, "TABLET"},
    {EDepth::FLOOR, "FLOOR"},
    {EDepth::OVER_RAIL, "OVER_RAIL"},
    {EDepth::NORMAL, "NORMAL"},
    {EDepth::TOP, "TOP"},
    {EDepth::RELIC, "RELIC"},
    {EDepth::BARRICADE, "BARRICADE"},
    {EDepth::SPECIAL, "SPECIAL"},
}};

constexpr std::string_view ToString(EDepth d) {
  for (const auto& e : kEDepthNames)
    if (e.depth == d) return e.name;
  return {};
}

constexpr std::optional<EDepth> EDepthFromName(std::string_view name) {
  for (const auto& e : kEDepthNames)
    if (e.name == name) return e.depth;
  return std::nullopt;
}

}  // namespace blocks
