// Removes a particle copy a fixed time after it first shows: handed back to the pool (which
// destroys a copy of one of its templates) or destroyed when the pool does not know it. A reused
// copy counts again from its new showing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace presentation {

class ParticleUnit : public engine::Component {
 public:
  float Timer = 0.5f;

  void OnEnable() override;
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<ParticleUnit>(*this); }

  // Hands obj back to the pool, or destroys it when the pool has no template of its name.
  static void Remove(engine::GameObject* obj);

 private:
  engine::Routine Expire(float seconds);
};

}  // namespace presentation
