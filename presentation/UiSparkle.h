// A short sparkle over an interface widget (a star reached, a move added, a piece collected):
// a bright spark that swells and fades in half a second, then removes itself. The board's
// particles live in the world, under the interface, so the display shows its own.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace presentation {

class UiSparkle : public engine::Component {
 public:
  static constexpr float kTime = 0.5f;
  // A sparkle centred on `widget` (an object with a RectTransform), drawn over it.
  static UiSparkle* Show(engine::GameObject* widget);

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run();
};

}  // namespace presentation
