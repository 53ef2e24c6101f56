// The play scene's effects manager, as far as the board needs it today: the wait counters that
// hold a turn while effects run, and the motion constants every block moves by. The counters are
// static because effects outlive the objects that started them; the constants are fields so that
// a scene can tune them.
#pragma once

#include <vector>

#include "blocks/ECombine.h"
#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace presentation {

class AnimationManager : public engine::Component {
 public:
  // Effects holding the board; the turn waits while any counter is above 0.
  static int AnimCount;
  static int RainbowCount;
  static int FactionCount;
  static void Clear();
  // Moves on at every Clear. An effect that raised a counter before a reset must not lower the
  // counter of a newer effect: releases carry the generation they were raised in.
  static int Epoch();
  // Lower a counter by one, never below 0, and only when `epoch` (when given) is still the
  // current generation. True when the counter was lowered.
  static bool ReleaseAnim(int epoch = -1);
  static bool ReleaseRainbow(int epoch = -1);
  static bool ReleaseFaction(int epoch = -1);

  // The scene's manager, or null when the scene has none. Remembered, and inline: every falling
  // piece asks for its motion constants on every step, and a search walks the whole scene.
  static AnimationManager* GetInstance() {
    if (AnimationManager* m = cached_.Get()) return m;
    return FindInstance();
  }

  // Block motion, in board units and seconds.
  float dropStartSpeed = 5.f;   // a fall starts at this speed
  float dropAcc = 11.f;         // and gains this much per second
  float dropMaxSpeed = 8.f;     // up to this
  float movingRange = 0.1f;     // squared distance at which a fall snaps to its waypoint
  float swapSpeed = 0.2f;       // seconds of one swap move
  float createBlockTime = 0.1f; // seconds between two refills of the drop state

  // Parent of the blast visuals (the shake leaves it alone) and the four booster markers; the
  // scene sets them.
  engine::Handle<engine::GameObject> notShakingObj;
  engine::Handle<engine::GameObject> hammerObj, crossObj, circleObj, rainbowObj;

  // The visual of one special, or of a pair of specials, going off at a cell (world position);
  // see BombEffects, which draws them.
  void ShowBomb(blocks::EID id, blocks::EColor color, engine::Vec3 cell);
  void ShowBomb(blocks::ECombine combine, blocks::EColor color, engine::Vec3 cell, engine::Vec2 cellSize,
                const std::vector<engine::Vec3>& pairCells = {});
  // The big-bomb and double-rainbow bursts at a world position (clip events call them).
  void ShowDoubleRhombus(engine::Vec3 position);
  void ShowDoubleRainbowPop(engine::Vec3 position);
  // Booster markers: moved onto the cell and switched on. The caller has raised AnimCount; the
  // marker's clip lowers it and switches the marker off (without a marker it is lowered at once).
  void ShowHammer(engine::Vec3 cell) { ShowMarker(hammerObj, cell); }
  void ShowCross(engine::Vec3 cell) { ShowMarker(crossObj, cell); }
  void ShowCircle(engine::Vec3 cell) { ShowMarker(circleObj, cell); }
  void ShowRainbow(engine::Vec3 cell) { ShowMarker(rainbowObj, cell); }

  // The development key A shakes the board.
  void Update() override;

 private:
  static AnimationManager* FindInstance();
  static inline engine::Handle<AnimationManager> cached_;
  void ShowMarker(engine::Handle<engine::GameObject>& marker, engine::Vec3 cell);
};

}  // namespace presentation
