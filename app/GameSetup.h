// Wires the game together at start: options into the engine (profile folder, assets, seed), the
// kept objects that hold the player state and game data, the scenes, and every subsystem's
// driver verbs. The executable and the end-to-end tests both start the game through it.
#pragma once

#include "app/AppOptions.h"

// Returns false when the options cannot be applied (a message was printed).
bool SetUpGame(const AppOptions& options);
// Runs the chosen mode; the process exit code.
int RunGame(const AppOptions& options);
