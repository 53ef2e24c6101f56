// Headless auto-play: the game plays a stage by itself (the idle board makes the hinted move) a
// number of times and reports each play and a summary as JSON lines, to measure how hard a
// stage is and to prove that every turn comes to an end.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

// How one auto-played play ended.
struct AutoPlayResult {
  bool cleared = false;
  bool ended = false;
  bool stalled = false;
  int movesLeft = 0;
  int score = 0;
  int stars = 0;
  int moves = 0;
  double gameSeconds = 0;
  std::string stalledState;
  std::string held;  // what held the board, for a stall
};

// One play of `stage` dealt from `seed`, with the play scene loaded afresh and the hinted move
// taken each turn; the caller sets the auto mode.
AutoPlayResult PlayStageOnce(int stage, uint64_t seed);

// Plays `stage` `plays` times from `seed` (play i uses seed + i). Each play loads the play scene
// with auto mode on and runs until the stage is cleared or failed; a continue offer is declined.
// A play whose turn state does not change for 60 s of game time ends as failed and stalled.
// Returns 0.
int RunAutoPlay(int stage, int plays, uint64_t seed, std::ostream& out);
