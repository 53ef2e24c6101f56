// Spawns the small effects of the play scene: the break particle of every block, obstacle and
// blast, the hint arrow beside a hinted block, the star burst on the score bar and the moves
// display, and the bursts of going-off time bombs. Plain pieces take their colour's gleam from
// the pool (reused, since they break by the dozen); everything else comes from the table by id,
// colour and hit points. Nothing here holds the turn: effects remove themselves.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/EDirection.h"
#include "engine/core/Component.h"
#include "foundation/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace presentation {

struct ParticleColorMatrix {
  blocks::EColor color = blocks::EColor::NONE;
  std::vector<engine::PrefabRef> particleObj;  // by hit points: entry 0 for hp 0, ...
};

struct ParticlePrefab {
  std::string name;
  blocks::EID id = blocks::EID::NONE;
  std::vector<ParticleColorMatrix> particleColors;
};

class ParticleManager : public Singleton<ParticleManager> {
 public:

  engine::Handle<engine::GameObject> particleTransform;
  // The table by id, colour and hit points, searched in order. The same for every play scene,
  // so it is made once a process and shared (FillParticleTable).
  using Table = std::vector<ParticlePrefab>;
  std::shared_ptr<const Table> particles;
  engine::PrefabRef hintParticle;
  engine::PrefabRef scoreStarParticle;
  engine::PrefabRef activeTimeBombIce;
  engine::PrefabRef activeTimeBombLava;

  // The break particle of a block at a world position; null when nothing matched.
  engine::GameObject* ShowParticle(blocks::EID id, blocks::EColor color, int hp, engine::Vec3 position);
  // The template ShowParticle would copy for a non-plain id (null when none matches).
  engine::PrefabRef FindParticle(blocks::EID id, blocks::EColor color, int hp) const;
  // The hint arrow 0.4 from the block toward the side, pointing that way.
  engine::GameObject* CreateParticles(engine::Vec3 blockPosition, board::EDirection direction);
  void DestroyParticle(engine::GameObject* obj);
  engine::GameObject* CreateStarPartice(engine::Vec3 position);
  engine::GameObject* CreateActiveTimeIcePartice(engine::Vec3 position);
  engine::GameObject* CreateActiveTimeLavaPartice(engine::Vec3 position);
  engine::GameObject* CreateActiveTimeIcePartice(float x, float y, float z) { return CreateActiveTimeIcePartice({x, y, z}); }
  engine::GameObject* CreateActiveTimeLavaPartice(float x, float y, float z) { return CreateActiveTimeLavaPartice({x, y, z}); }

  bool WantsUpdate() const override { return false; }

 private:
  engine::GameObject* Spawn(const engine::PrefabRef& prefab, engine::Vec3 position, engine::GameObject* parent);
};

}  // namespace presentation
