// The game's first, empty scene: after a tenth of a second it loads the boot scene.
#pragma once

#include "engine/core/Component.h"

namespace scenes {

class LoadDummy : public engine::Component {
 public:
  static constexpr float kWait = 0.1f;
  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine LoadBoot();
};

}  // namespace scenes
