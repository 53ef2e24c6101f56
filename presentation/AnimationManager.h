// The play scene's effects manager, as far as the board needs it today: the wait counters that
// hold a turn while effects run, and the motion constants every block moves by. The counters are
// static because effects outlive the objects that started them; the constants are fields so that
// a scene can tune them.
#pragma once

#include "engine/core/Component.h"

namespace presentation {

class AnimationManager : public engine::Component {
 public:
  // Effects holding the board; the turn waits while any counter is above 0.
  static int AnimCount;
  static int RainbowCount;
  static int FactionCount;
  static void Clear();

  // The scene's manager, or null when the scene has none.
  static AnimationManager* GetInstance();

  // Block motion, in board units and seconds.
  float dropStartSpeed = 5.f;   // a fall starts at this speed
  float dropAcc = 11.f;         // and gains this much per second
  float dropMaxSpeed = 8.f;     // up to this
  float movingRange = 0.1f;     // squared distance at which a fall snaps to its waypoint
  float swapSpeed = 0.2f;       // seconds of one swap move
  float createBlockTime = 0.1f; // seconds between two refills of the drop state

  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
