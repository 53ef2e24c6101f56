// Shakes the board for blasts. The board object is moved around its rest position by a random
// offset that shrinks to nothing over the shake's time; a new shake replaces the running one, and
// every shake ends with the board exactly back at rest. Blast visuals hang under a parent that is
// not shaken, so they stay put while the cells jitter.
#pragma once

#include "engine/core/Component.h"
#include "foundation/Singleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace presentation {

class CameraShake : public Singleton<CameraShake> {
 public:

  engine::Handle<engine::GameObject> ShakingObj;
  engine::Vec2 _defalutPosition{};
  float _time = 0;
  float _strong = 0;
  float _rangeX = 0, _rangeY = 0;

  void Shaking(float time, float strong);
  void SetTime(float value);
  void SetStrong(float value);
  void SetObject(engine::GameObject* obj);
  bool IsShaking() const { return shaking_; }

  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Shake(float time, float strong);
  void PlaceAtRest(engine::GameObject* obj) const;
  engine::RoutineHandle routine_{};
  bool shaking_ = false;
};

}  // namespace presentation
