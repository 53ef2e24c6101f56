/*
 * Keeps the visual random stream in step when bursts are not made. Show looks up what Learn read
 * from a template's first copy; for a plain burst StandIn books the draws on a component, whose
 * Update takes them from the stream and then destroys it.
 */
#include "presentation/BurstStandIn.h"

#include <unordered_map>

#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/EffectClip.h"
#include "presentation/ParticleUnit.h"

namespace presentation {

namespace {

struct Known {
  engine::PrefabRef keep;  // holds the key's template alive, so its address is never another's
  int draws = -1;
};

std::unordered_map<const engine::Prefab*, Known>& KnownTemplates() {
  static std::unordered_map<const engine::Prefab*, Known> known;
  return known;
}

engine::Handle<engine::GameObject> holder;
engine::Handle<BurstStandIn> latest;  // the last stand-in made

}  // namespace

// Accepts an active, childless copy whose components are one particle system plus, at most,
// ParticleUnit and EffectClip. The system must be enabled, play on enable, not loop and emit
// nothing over time, since its opening draws would otherwise not be the whole cost.
int BurstStandIn::PlainBurstDraws(const engine::GameObject& copy) {
  if (!copy.activeInHierarchy() || !copy.children().empty()) return -1;
  const engine::ParticleSystem* burst = nullptr;
  for (const auto& c : copy.components()) {
    if (const auto* ps = dynamic_cast<const engine::ParticleSystem*>(c.get())) {
      if (burst) return -1;
      burst = ps;
    } else if (!dynamic_cast<const ParticleUnit*>(c.get()) && !dynamic_cast<const EffectClip*>(c.get())) {
      return -1;
    }
  }
  if (!burst || !burst->enabled() || !burst->playOnEnable || burst->loop || burst->emissionRate > 0) return -1;
  return static_cast<int>(burst->OpeningDraws());
}

engine::GameObject* BurstStandIn::FromPool(const std::string& name, bool onlyPooled) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool) return nullptr;
  auto make = [&] { return pool->GetObjectForType(name, onlyPooled); };
  if (Sight::Seen()) return make();
  const engine::PrefabRef* prefab = pool->TemplateOf(name);
  return prefab ? Show(prefab, make) : nullptr;
}

int BurstStandIn::KnownDraws(const engine::Prefab* prefab) {
  const auto& known = KnownTemplates();
  const auto it = known.find(prefab);
  return it == known.end() ? -1 : it->second.draws;
}

// A null copy is stored as -1, the same answer as for an unknown template, so the next request
// makes a real copy and learns again.
void BurstStandIn::Learn(const engine::PrefabRef& prefab, const engine::GameObject* copy) {
  auto& known = KnownTemplates();
  // Templates made for one scene go with it: those only this table holds are let go.
  if (known.size() >= 256)
    std::erase_if(known, [](const auto& entry) { return entry.second.keep.use_count() == 1; });
  known[prefab.get()] = {prefab, copy ? PlainBurstDraws(*copy) : -1};
}

void BurstStandIn::StandIn(uint32_t draws) {
  // Requests of 12 and 8 draws before the first Start share one component holding 20. After Start
  // its draws may already be taken, so a new one is made.
  if (BurstStandIn* last = latest.Get(); last && !last->started_) {
    last->draws_ += draws;
    return;
  }
  engine::GameObject* at = holder.Get();
  if (!at) {
    at = engine::GameObject::Create("BurstStandIns");
    holder = at;
  }
  BurstStandIn* made = at->AddComponent<BurstStandIn>();
  made->draws_ = draws;
  latest = made;
}

void BurstStandIn::Update() {
  engine::RandomStream& visual = engine::Random::Visual();
  // The values are dropped; taking them is what advances the stream.
  for (uint32_t i = 0; i < draws_; ++i) visual.NextU32();
  draws_ = 0;
  engine::GameObject::Destroy(this);
}

}  // namespace presentation
