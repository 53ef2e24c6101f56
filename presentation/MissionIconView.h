// Shows a flying mission icon's picture: the flight names its sprite, and this puts it on the
// icon's renderer when it changes (once per flight, not every frame's work).
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace presentation {

class MissionIconView : public engine::Component {
 public:
  void LateUpdate() override;

 private:
  std::string shown_;
};

}  // namespace presentation
