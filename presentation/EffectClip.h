// The timing of a one-shot effect clip: the object lives for its clip's length and, at a given
// moment of it, fires its release (the clip event that lowers a wait counter). The pictures of
// the clips come later; the board only relies on the timing and on the release firing exactly
// once, so a copy that is removed early (scene change) fires nothing and the scene's reset of
// the counters covers it.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace presentation {

class EffectClip : public engine::Component {
 public:
  // Runs the clip: `release` (may be empty) at `releaseAt` seconds, then the object leaves at
  // `length` seconds (handed back to the pool when a template bears its name, else destroyed).
  void Play(float length, float releaseAt = 0.f, std::function<void()> release = {});

  bool IsPlaying() const { return playing_; }
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Run(float length, float releaseAt);
  std::function<void()> release_;
  bool playing_ = false;
};

}  // namespace presentation
