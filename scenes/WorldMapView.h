// Builds the world map's objects in code, as the main scene shows them: a full-screen canvas
// with the scroll view, its content and the two page images, the templates of decorations,
// stage buttons and clouds, the current stage's highlight, the cloud over each theme border,
// the player's marker, the theme navigator with its fold-out panel, and the buttons that open
// the two stage lists.
#pragma once

#include "engine/core/GameObject.h"

namespace scenes {

class DynamicWorldMap;

// The page height of the shipped page files, in canvas units.
inline constexpr float kWorldMapPageHeight = 2400;

// Makes the map's canvas under `parent` (a root of the active scene when null) and returns the
// map, which lays itself out on its first frame.
DynamicWorldMap* BuildWorldMap(engine::GameObject* parent = nullptr);
// Adds the map to the main scene, under its canvas behind the top bar; once per process.
void AddWorldMapToMainScene();

}  // namespace scenes
