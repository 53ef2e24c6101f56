/*
 * Creates effects at a given position, either from a table searched by id, colour and hp or from a
 * fixed template. ShowParticle takes the NORMAL id's effects by name from BurstStandIn and sends
 * the other ids through FindParticle to Spawn. A missing template gives a null result, so callers
 * must check what they get.
 */
#include "presentation/ParticleManager.h"

#include <array>
#include <string>

#include "engine/core/Runtime.h"
#include "presentation/BurstStandIn.h"

namespace presentation {

using blocks::EColor;
using blocks::EID;

engine::GameObject* ParticleManager::Spawn(const engine::PrefabRef& prefab, engine::Vec3 position,
                                           engine::GameObject* parent) {
  if (!prefab) return nullptr;
  // Creation and placing sit in one lambda because both paths below need the same copy in the same
  // place.
  auto make = [&] {
    engine::GameObject* obj = engine::GameObject::Instantiate(prefab, parent);
    if (obj) obj->transform().SetPosition(position);
    return obj;
  };
  // Under a parent switched off, a copy would not wake to play: only the real one does the same.
  if (parent && !parent->activeInHierarchy()) return make();
  return BurstStandIn::Show(&prefab, make);
}

engine::PrefabRef ParticleManager::FindParticle(EID id, EColor color, int hp) const {
  // A negative hp must stop here: cast to size_t it would become a huge index.
  if (hp < 0 || !particles) return nullptr;
  for (const auto& row : *particles) {
    if (row.id != id) continue;
    for (const auto& entry : row.particleColors) {
      // A colour whose list is too short passes the search on to the next entry or row.
      if (entry.color != color || static_cast<size_t>(hp) >= entry.particleObj.size()) continue;
      // With hp 2, a list of two prefabs was passed over and the first matching list of three or
      // more gives its third. An empty slot found here ends the search too, and Spawn then returns
      // null.
      return entry.particleObj[static_cast<size_t>(hp)];
    }
  }
  return nullptr;
}

engine::GameObject* ParticleManager::ShowParticle(EID id, EColor color, int hp, engine::Vec3 position) {
  // These effects use neither hp nor the table, so they show even when no table is set.
  if (id == EID::NORMAL) {
    // Named once: plain pieces break by the dozen.
    static const std::array<std::string, 7> kGleams = [] {
      std::array<std::string, 7> names;
      for (size_t c = 0; c < names.size(); ++c) names[c] = "Particle_Gleam" + std::to_string(c);
      return names;
    }();
    // Colour 3 uses the cached "Particle_Gleam3"; a value outside 0 to 6 would leave the array, so
    // its name is built on the spot.
    const int c = static_cast<int>(color);
    engine::GameObject* obj =
        c >= 0 && c < static_cast<int>(kGleams.size())
            ? BurstStandIn::FromPool(kGleams[static_cast<size_t>(c)], true)
            : BurstStandIn::FromPool("Particle_Gleam" + std::to_string(c), true);
    if (obj) obj->transform().SetPosition(position);
    return obj;
  }
  return Spawn(FindParticle(id, color, hp), position, particleTransform.Get());
}

engine::GameObject* ParticleManager::CreateParticles(engine::Vec3 p, board::EDirection direction) {
  if (!hintParticle) return nullptr;
  engine::GameObject* obj = engine::GameObject::Instantiate(hintParticle, particleTransform.Get());
  if (!obj) return nullptr;
  engine::Transform& t = obj->transform();
  // The hint moves 0.4 toward the direction and turns with it, UP being the unturned pose: LEFT at
  // (1, 2) lands at (0.6, 2), turned by 90. Another direction keeps the position and rotation the
  // copy came with.
  switch (direction) {
    case board::EDirection::UP: t.SetPosition({p.x, p.y + 0.4f, p.z}); t.localRotation = 0; break;
    case board::EDirection::LEFT: t.SetPosition({p.x - 0.4f, p.y, p.z}); t.localRotation = 90; break;
    case board::EDirection::RIGHT: t.SetPosition({p.x + 0.4f, p.y, p.z}); t.localRotation = -90; break;
    case board::EDirection::DOWN: t.SetPosition({p.x, p.y - 0.4f, p.z}); t.localRotation = 180; break;
    default: break;
  }
  return obj;
}

void ParticleManager::DestroyParticle(engine::GameObject* obj) {
  if (obj) engine::GameObject::Destroy(obj);
}

engine::GameObject* ParticleManager::CreateStarPartice(engine::Vec3 position) {
  return Spawn(scoreStarParticle, position, nullptr);
}

engine::GameObject* ParticleManager::CreateActiveTimeIcePartice(engine::Vec3 position) {
  return Spawn(activeTimeBombIce, position, nullptr);
}

// Like the two above it passes no parent, so a switched-off particleTransform has no effect on it.
engine::GameObject* ParticleManager::CreateActiveTimeLavaPartice(engine::Vec3 position) {
  return Spawn(activeTimeBombLava, position, nullptr);
}

}  // namespace presentation
