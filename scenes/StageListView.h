// Builds the main scene's two stage lists beside the world map: the grid list and the row
// list, each a full-screen panel with its scroll bar and a close button, opened from two buttons
// on the map. A list lays itself out when first opened and re-reads the player's progress on
// every later opening.
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

class DynamicScrollList;
class DynamicScrollList_Bramwick;

struct StageLists {
  DynamicScrollList* grid = nullptr;
  DynamicScrollList_Bramwick* rows = nullptr;
};

// The panels go under `parent` (a root of the active scene when null); the open buttons under
// `buttons` (the world map's canvas).
StageLists BuildStageLists(engine::GameObject* parent, engine::GameObject* buttons);

}  // namespace scenes
