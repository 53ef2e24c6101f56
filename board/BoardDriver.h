// The board as the scripted driver reaches it: "load" with a stage number opens the play scene
// on that stage, "swap" drags a piece with the pointer as a finger would, and the dump shows
// every cell with its kind, drop direction and block stack.
#pragma once

#include "engine/core/Json.h"

void RegisterBoardDriver();

namespace board {

// The dump's "board" section: null when the scene has no board.
engine::Json DumpBoard();

}  // namespace board
