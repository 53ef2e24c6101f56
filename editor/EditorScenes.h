// The stage editor's two scenes, "EditorStageSelectScene" and "PC_EditorScene", built in code,
// and the scripted driver's "edit" verb and "editor" dump section.
#pragma once

namespace editor {

void RegisterEditorScenes();
void RegisterEditorDriver();

}  // namespace editor
