// The templates the play scene's effects are copied from, drawn with the game's painted
// pictures: rockets, the big bomb, the double colour bomb's halves and strokes, the colour-bomb
// aura and bolts, the bonus missile, the mission icon, the floating score, the time-bomb label,
// the bombs' overlays and every particle. Each carries the animator of its clip contract (see
// assets/anim/CLIPS.md) and the event targets its clips call.
#pragma once

#include <vector>

#include "blocks/EColor.h"
#include "blocks/EDepth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace presentation {

class ParticleManager;

// The gravity arrows lie over the floor obstacles and under the pieces.
inline constexpr int kGravityArrowOrder = static_cast<int>(blocks::EDepth::NORMAL) - 10;

// The pool templates, in the order the pool should look them up.
std::vector<engine::PrefabRef> PresentationPrefabs();
// The tint of a piece colour (white for NONE), for effects of that colour.
engine::Color PieceTint(blocks::EColor color);
// A one-shot burst of sparks of that tint that removes itself.
engine::PrefabRef BurstPrefab(const char* name, engine::Color tint, int count, float size, float speed);
// Fills the particle manager's table and templates.
void FillParticleTable(ParticleManager& manager);
// A booster marker (scene object, switched off): hammer, cross, circle or rainbow.
engine::GameObject* MakeBoosterMarker(const char* controller, const char* sprite, engine::GameObject* parent);

}  // namespace presentation
