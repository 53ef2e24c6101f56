// Headless auto-play: the game plays a stage by itself (the idle board makes the hinted move) a
// number of times and reports each play and a summary as JSON lines, to measure how hard a
// stage is and to prove that every turn comes to an end.
#pragma once

#include <cstdint>
#include <iosfwd>

// Plays `stage` `plays` times from `seed` (play i uses seed + i). Each play loads the play scene
// with auto mode on and runs until the stage is cleared or failed; a continue offer is declined.
// A play whose turn state does not change for 60 s of game time ends as failed and stalled.
// Returns 0.
int RunAutoPlay(int stage, int plays, uint64_t seed, std::ostream& out);
