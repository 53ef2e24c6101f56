// Fades a branch of the interface away when the stage is won: asked with the message
// "ClearFade", it stops taking presses at once, lowers its canvas group's alpha to nothing over
// `seconds` and then switches the branch off, so the boosters melt away instead of vanishing
// under the clear ceremony.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace presentation {

class UiFade : public engine::Component {
 public:
  float seconds = 0.4f;

  bool Fading() const { return fading_; }

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // Switched on again (a new stage) it shows whole.
  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run();
  bool fading_ = false;
};

}  // namespace presentation
