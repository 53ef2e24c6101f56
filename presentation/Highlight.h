// Lifts a group of sprites above the tutorial's dimming: each renderer's first recorded order is
// kept as an offset over the group's depth, and the lift adds 1000 and frees it from the board
// mask; dropping the lift puts it back at depth + offset, inside the mask.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace presentation {

class Highlight : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SpriteRenderer>> targetRenderers;
  int depth = 400;  // the EDepth layer the group sits on
  std::vector<int> correctList;

  // Records the renderers' orders, once.
  void Init();
  void SetHighlight(bool value);

  // The board's and the blocks' messages: "HighlightInit", "SetHighlight" (0/1).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<Highlight>(*this); }
  // Its renderers are parts of its own object tree.
  void Relink(const engine::CloneMap& map) override;
};

}  // namespace presentation
