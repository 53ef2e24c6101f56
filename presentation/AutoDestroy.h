// Removes an effect copy after a lifetime drawn when it first shows, between minTime and
// maxTime (minTime alone when it is the larger), so that a burst of copies does not vanish in
// one frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace presentation {

class AutoDestroy : public engine::Component {
 public:
  float minTime = 0.5f;
  float maxTime = 1.f;
  float destroyTime = 0;

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Expire(float seconds);
};

}  // namespace presentation
