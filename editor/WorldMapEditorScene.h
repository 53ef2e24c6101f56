// The world-map page editor's scene, built in code: the page in a scroll view at its real size
// over the theme's background, with the theme and page buttons, the decoration catalogue, and
// the add, save and delete controls beside it.
#pragma once

namespace editor {

// Builds the scene's objects into the active scene (the registered builder calls it).
void BuildWorldMapEditorScene();

}  // namespace editor
