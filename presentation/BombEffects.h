// The blast visuals of specials and of pairs of specials: rockets along the blast's lines, the
// big bomb of two rhombus bombs and the two halves of the double colour bomb. Only the timing is
// fixed here (how long each clip runs and when the big bomb and the double rainbow let the board
// go again, which the blasts wait on); the pictures belong to the templates. The callers pass
// world positions, so that effects know nothing of cells and blocks.
#pragma once

#include <vector>

#include "blocks/ECombine.h"
#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace presentation {

class BombEffects {
 public:
  // Clip lengths in seconds.
  static constexpr float kRocketClip = 0.5f;
  static constexpr float kBigBombClip = 0.8f;           // "Bomb_Bomb" releases the board at its end
  static constexpr float kDoubleRainbowFlight = 1.6f;   // the halves meet; the master releases
  static constexpr float kDoubleRainbowLinger = 0.5f;   // then they stay this long
  static constexpr float kParticleClip = 1.0f;

  // One special going off at a cell. Changes no counter.
  static void ShowBomb(blocks::EID id, blocks::EColor color, engine::Vec3 cell);
  // A pair of specials (or a booster or bonus pairing) going off at a cell. `cellSize` places
  // the side rockets of the big pairings; `pairCells` are the swapped cells for the double
  // colour bomb (the first one leads), empty when no swap pair is set. Raises AnimCount for
  // BIG_RHOMBUS and RAINBOW_RAINBOW, and the effect lowers it again when it ends.
  static void ShowBomb(blocks::ECombine combine, blocks::EColor color, engine::Vec3 cell, engine::Vec2 cellSize,
                       const std::vector<engine::Vec3>& pairCells = {});

  // A fresh copy of a particle template at a position, removed when its clip ends; null without
  // the template.
  static engine::GameObject* ShowParticleAt(const char* templateName, engine::Vec3 position);

  // How many rockets the last ShowBomb placed (for the tests of the look).
  static int LastRocketCount();

  // The pool templates these effects and the colour-bomb and bonus flights fetch by name.
  static std::vector<engine::PrefabRef> EffectPrefabs();
};

}  // namespace presentation
