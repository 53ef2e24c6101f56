// The state hook that slides spreading lava into its cell. Entering the spread state, the piece
// jumps 0.8 back toward the side it spreads from, one order under its neighbours, and over the
// state it slides home; leaving, it takes its order back and the direction flags are cleared.
// The slide's two keys are rewritten at every entry, so a piece that spreads again does not keep
// the keys of its earlier slide.
#pragma once

#include "engine/anim/StateHook.h"
#include "engine/core/Object.h"

namespace engine {
class SpriteRenderer;
}

namespace presentation {

class LavaController : public engine::StateHook {
 public:
  // The slide: (time 0, from) to (time `length` s, to), flat at both ends, read at the state's
  // normalised time (so a state of other than 1 s arrives early or stops short).
  struct Slide {
    bool alongY = false;
    float from = 0, to = 0, length = 1;
    int keyCount = 0;
    float Evaluate(float t) const;
  };
  const Slide& slide() const { return slide_; }

  void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
  void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

 private:
  Slide slide_;
  engine::Handle<engine::SpriteRenderer> sprite_;
};

}  // namespace presentation
