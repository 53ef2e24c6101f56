// Lets the board name the picture of a marker or an overlay by message ("SetSprite" with the
// sprite's name), so that the board does not depend on how the template draws it.
#pragma once

#include "engine/core/Component.h"

namespace presentation {

class SpriteMessageTarget : public engine::Component {
 public:
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
