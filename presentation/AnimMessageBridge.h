// Lets the board and the blocks drive a template's animator without knowing it has one: they
// send "AnimTrigger:<name>", "AnimBool:<name>" (argument 0 or 1) and "AnimInt:<name>" (an int)
// to the object, and this sets
// the parameter when the object's controller has it. A template without that parameter ignores
// the message, so a block can ask for a clip its look does not have.
#pragma once

#include "engine/core/Component.h"

namespace presentation {

class AnimMessageBridge : public engine::Component {
 public:
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AnimMessageBridge>(*this); }
};

}  // namespace presentation
