// Wires the game together at start: options into the engine (profile folder, assets, seed), the
// kept objects that hold the player state and game data, the scenes, and every subsystem's
// driver verbs. The executable and the end-to-end tests both start the game through it.
#pragma once

#include "app/AppOptions.h"

// Returns false when the options cannot be applied (a message was printed).
bool SetUpGame(const AppOptions& options);
// The set-up of a process that forks stage processes from itself (the batch auto-play test): a
// new player's state kept in memory, and the services started at once, as their first frame
// would start them, so that no stage process starts them again in its first play. A game that
// runs scenes itself keeps SetUpGame: a script may still set the device's clock or network
// before the services start.
bool SetUpGameForStageProcesses(const AppOptions& options);
// Runs the chosen mode; the process exit code.
int RunGame(const AppOptions& options);
