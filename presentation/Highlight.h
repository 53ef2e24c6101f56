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

  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
