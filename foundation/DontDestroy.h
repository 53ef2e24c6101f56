// Keeps its object (and the object's root with every child) alive across scene loads. The player
// state, the game data, the language and the services are loaded once at boot, so their holders
// carry this; it is the game's only keep-alive mechanism.
#pragma once

#include "engine/core/Component.h"

namespace foundation {

class DontDestroy : public engine::Component {
 public:
  void Start() override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace foundation
