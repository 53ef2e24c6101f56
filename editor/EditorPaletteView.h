// The editor's palette and stage panels on screen, beside the board: the objects, cell kinds and
// drop directions to paint with, the colours and hit points offered for the chosen object, the
// rail, tablet and spawn-table options, the moves and colour count, the missions, the refill
// rows, the sub-maps with their order and the view, stage navigation, save and base map, and
// the line that tells the designer what happened. Rebuilt from the editor whenever it changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace editor {

class EditorEngine;

class EditorPaletteView : public engine::Component {
 public:
  void Start() override;
  void Update() override;
  void LateUpdate() override;

 private:
  void Rebuild();
  void BuildPalette(engine::GameObject* root, EditorEngine& e);
  void BuildOptions(engine::GameObject* root, EditorEngine& e);
  void BuildStagePanels(engine::GameObject* root, EditorEngine& e);
  // A button whose click changes the editor; the view is redrawn after it.
  engine::GameObject* Button(const std::string& name, engine::GameObject* parent, engine::Vec2 topLeft,
                             engine::Vec2 size, const std::string& label, std::function<void()> fn,
                             const std::string& sprite = "", bool selected = false);

  engine::Handle<engine::GameObject> root_;
  uint64_t shownVersion_ = 0;
  std::string lastSignature_;
  bool dirty_ = true;
};

}  // namespace editor
