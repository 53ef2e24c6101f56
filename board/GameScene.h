// The play scene, built in code: the camera with its framing, the turn machine, the in-stage
// display, the play manager, the board, the block manager, the stage rules, the effects counters
// and the object pool with every template the board, the blocks and the mission flights fetch.
// The app registers it once at start.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

namespace foundation {
class StageMapData;
}

void RegisterGameScene();

namespace board {

// The pool templates the board itself fetches: cells, markers, walls, big objects, overlays.
std::vector<engine::PrefabRef> BoardPrefabs();
// Builds the play scene's objects into the active scene (the registered builder calls it;
// tests call it directly to get a play scene without loading one).
void BuildGameScene();
// The same without the play manager: the managers, the camera and the pool, with no turn
// machine to start. Tests and tools lay boards out on it with SetUpBoardFrom.
void BuildBoardObjects();
// Sets a board up from the record (null: an empty board) the way the stage set-up does, but
// exactly as laid out (no opening passes), then lets it take swaps.
void SetUpBoardFrom(const foundation::StageMapData* record);

}  // namespace board
