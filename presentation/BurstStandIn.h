// A play nobody sees makes no bursts: this stands in for one. A burst takes its particles' numbers
// from the visual stream at its first step, and the board's shake takes its own from the same
// stream, so the stand-in, made when the burst would have been, passes over exactly those numbers
// at the point of the frame where the burst would have taken them (its first Update, in the place
// a component made at that moment has), and then goes. Whether a template is a plain burst (one
// burst that plays once on waking, with nothing else on it that shows or holds the board) is read
// from its first copy, which is made for real. Bursts asked for before a stand-in has started share
// it: between their places in that step only other bursts take visual numbers, so every other
// taker still finds the stream where it found it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "presentation/Sight.h"

namespace presentation {

class BurstStandIn : public engine::Component {
 public:
  // The burst of `prefab` as `make` makes it; unseen, a stand-in instead once the template is
  // known to be a plain burst (then null: there is nothing to place or keep).
  template <class Make>
  static engine::GameObject* Show(const engine::PrefabRef* prefab, Make&& make) {
    if (Sight::Seen() || !prefab || !*prefab) return make();
    if (const int draws = KnownDraws(prefab->get()); draws >= 0) {
      StandIn(static_cast<uint32_t>(draws));
      return nullptr;
    }
    engine::GameObject* copy = make();
    Learn(*prefab, copy);
    return copy;
  }
  // A copy of the pool's template of that name (GetObjectForType), or its stand-in (null) as Show.
  static engine::GameObject* FromPool(const std::string& name, bool onlyPooled);
  // How many visual numbers a copy as it stands takes in its first step when it is a plain burst;
  // -1 when it is not one.
  static int PlainBurstDraws(const engine::GameObject& copy);

  bool WantsUpdate() const override { return true; }
  void Start() override { started_ = true; }
  void Update() override;

 private:
  // -1: not known, or not a plain burst.
  static int KnownDraws(const engine::Prefab* prefab);
  static void Learn(const engine::PrefabRef& prefab, const engine::GameObject* copy);
  static void StandIn(uint32_t draws);
  uint32_t draws_ = 0;
  bool started_ = false;
};

}  // namespace presentation
