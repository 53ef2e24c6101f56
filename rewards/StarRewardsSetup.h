// Wires the rewards that stars pay for (the premium ticket, the star chests and the saving box)
// into the game: their popup templates, their buttons on the world map, their part of the clear
// result, the boot's start of the ticket season, and their keys of the driver's "rewards" dump.
#pragma once

namespace rewards {

class StarRewardsSetup {
 public:
  // Once per process; later calls add nothing.
  static void Register();
  // The kept object of the ticket model, its season started on the game's clock; at start, and
  // again by the boot.
  static void CreateKeptObjects();
};

}  // namespace rewards
