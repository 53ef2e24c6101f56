// The overlay sprite a rhombus or colour bomb carries over its piece (its glow), drawn with the
// pieces at 400 inside the board mask, or lifted to 1400 over the tutorial's dimming.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace presentation {

class DummyObject : public engine::Component {
 public:
  engine::Handle<engine::SpriteRenderer> dummyRenderer;

  void SetHighlight(bool value);
  void Clear();

  void OnEnable() override;
  // The board's and the blocks' messages: "SetHighlight" (0/1), "Clear".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
