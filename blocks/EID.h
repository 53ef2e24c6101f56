// The id of every piece, special, obstacle and board object. Ids are stored as numbers in stage
// files and by name in the obstacle rules, so both the values and the spellings are fixed: never
// renumber or rename one. Values 28 to 31 are unused.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace blocks {

enum class EID : int {
  NONE = -1,
  NORMAL = 0,
  HORIZONTAL = 1,
  VERTICAL = 2,
  RHOMBUS = 3,
  X = 4,
  COLOR_BOMB = 5,
  FISH = 6,
  BLANK = 7,
  BOX = 8,
  OAK = 9,
  GOLD = 10,
  JAM = 11,
  ICE = 12,
  BOX_COLOR = 13,
  GLASS_COLOR = 14,
  SPECIAL_TILE = 15,
  BIG_SIDE = 16,
  BIG_SIDE_COLOR = 17,
  BIG_SIDE_DIRECTION = 18,
  LAVA = 19,
  JAIL = 20,
  TIMEBOMB_ICE = 21,
  TIMEBOMB_LAVA = 22,
  BANDAGE = 23,
  GIFTBOX = 24,
  DROP_RELIC1 = 25,
  DROP_RELIC2 = 26,
  TARGET_RELIC = 27,
  TABLET_FLOOR = 32,
  BARRICADE = 33,
  TUNNEL_ENTRANCE = 34,
  TUNNEL_EXIT = 35,
  CHAMELEON = 36,
  RAIL = 37,
  SHIELD = 38,
  RELIC_IN_INVISIBLE_BOX = 39,
  INVISIBLE_BOX = 40,
  GEAR = 41,
  GEAR_CORE = 42,
  TABLET = 43,
  DROP_RELIC3 = 44,
  ACTINIARIA = 45,
  CLAM = 46,
  RAIL_COVER = 47,
  METAL_BOX = 48,
  TURN_BOX = 49,
  FIZZ = 50,
  DOUBLE = 51,
  CONNECTION = 52,
  CREATOR_LAVA = 53,
  CREATOR_BOMB = 54,
  METAL_OAK = 55,
  FACTION = 56,
};

struct EIDName {
  EID id;
  std::string_view name;
};

// Every id with its spelling, in value order.
inline constexpr std::array<EIDName, 54> kEIDNames{{
    {EID::NONE, "NONE"},
    {EID::NORMAL, "NORMAL"},
    {EID::HORIZONTAL, "HORIZONTAL"},
    {EID::VERTICAL, "VERTICAL"},
    {EID::RHOMBUS, "RHOMBUS"},
    {EID::X, "X"},
    {EID::COLOR_BOMB, "COLOR_BOMB"},
    {EID::FISH, "FISH"},
    {EID::BLANK, "BLANK"},
    {EID::BOX, "BOX"},
    {EID::OAK, "OAK"},
    {EID::GOLD, "GOLD"},
    {EID::JAM, "JAM"},
    {EID::ICE, "ICE"},
    {EID::BOX_COLOR, "BOX_COLOR"},
    {EID::GLASS_COLOR, "GLASS_COLOR"},
    {EID::SPECIAL_TILE, "SPECIAL_TILE"},
    {EID::BIG_SIDE, "BIG_SIDE"},
    {EID::BIG_SIDE_COLOR, "BIG_SIDE_COLOR"},
    {EID::BIG_SIDE_DIRECTION, "BIG_SIDE_DIRECTION"},
    {EID::LAVA, "LAVA"},
    {EID::JAIL, "JAIL"},
    {EID::TIMEBOMB_ICE, "TIMEBOMB_ICE"},
    {EID::TIMEBOMB_LAVA, "TIMEBOMB_LAVA"},
    {EID::BANDAGE, "BANDAGE"},
    {EID::GIFTBOX, "GIFTBOX"},
    {EID::DROP_RELIC1, "DROP_RELIC1"},
    {EID::DROP_RELIC2, "DROP_RELIC2"},
    {EID::TARGET_RELIC, "TARGET_RELIC"},
    {EID::TABLET_FLOOR, "TABLET_FLOOR"},
    {EID::BARRICADE, "BARRICADE"},
    {EID::TUNNEL_ENTRANCE, "TUNNEL_ENTRANCE"},
    {EID::TUNNEL_EXIT, "TUNNEL_EXIT"},
    {EID::CHAMELEON, "CHAMELEON"},
    {EID::RAIL, "RAIL"},
    {EID::SHIELD, "SHIELD"},
    {EID::RELIC_IN_INVISIBLE_BOX, "RELIC_IN_INVISIBLE_BOX"},
    {EID::INVISIBLE_BOX, "INVISIBLE_BOX"},
    {EID::GEAR, "GEAR"},
    {EID::GEAR_CORE, "GEAR_CORE"},
    {EID::TABLET, "TABLET"},
    {EID::DROP_RELIC3, "DROP_RELIC3"},
    {EID::ACTINIARIA, "ACTINIARIA"},
    {EID::CLAM, "CLAM"},
    {EID::RAIL_COVER, "RAIL_COVER"},
    {EID::METAL_BOX, "METAL_BOX"},
    {EID::TURN_BOX, "TURN_BOX"},
    {EID::FIZZ, "FIZZ"},
    {EID::DOUBLE, "DOUBLE"},
    {EID::CONNECTION, "CONNECTION"},
    {EID::CREATOR_LAVA, "CREATOR_LAVA"},
    {EID::CREATOR_BOMB, "CREATOR_BOMB"},
    {EID::METAL_OAK, "METAL_OAK"},
    {EID::FACTION, "FACTION"},
}};

// The spelling of an id; empty for a number that names no id.
constexpr std::string_view ToString(EID id) {
  for (const auto& e : kEIDNames)
    if (e.id == id) return e.name;
  return {};
}

// The id spelled exactly so, or nothing.
constexpr std::optional<EID> EIDFromName(std::string_view name) {
  for (const auto& e : kEIDNames)
    if (e.name == name) return e.id;
  return std::nullopt;
}

// Whether a stored number names an id (NONE included).
constexpr bool IsEID(int value) {
  for (const auto& e : kEIDNames)
    if (static_cast<int>(e.id) == value) return true;
  return false;
}

}  // namespace blocks
