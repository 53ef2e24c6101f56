/*
 * Each frame end of a shake puts ShakingObj at the stored rest position and adds a fresh random
 * offset. Shaking starts that coroutine and keeps its handle so that a later call can stop it.
 * SetObject must come first, with the object at rest, because it records the place every step
 * returns to.
 */
#include "presentation/CameraShake.h"

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace presentation {

void CameraShake::SetTime(float value) {
  // Only a larger value is taken, so a weaker request cannot shorten a longer one.
  if (value > _time) _time = value;
}

void CameraShake::SetStrong(float value) {
  if (value > _strong) _strong = value;
}

void CameraShake::SetObject(engine::GameObject* obj) {
  ShakingObj = obj;
  if (obj) {
    const engine::Vec3 p = obj->transform().position();
    _defalutPosition = {p.x, p.y};
  }
}

void CameraShake::PlaceAtRest(engine::GameObject* obj) const {
  obj->transform().SetPosition({_defalutPosition.x, _defalutPosition.y, 0});
}

void CameraShake::Shaking(float time, float strong) {
  // The replaced shake leaves the board where it was; the new one's first step puts it at rest.
  if (routine_) StopCoroutine(routine_);
  shaking_ = true;
  routine_ = StartCoroutine(Shake(time, strong));
}

engine::Routine CameraShake::Shake(float time, float strong) {
  co_await engine::WaitEndOfFrame();
  float elapsed = 0;
  for (;;) {
    engine::GameObject* obj = ShakingObj.Get();
    if (!obj) break;
    // Falls in a straight line: a time of 1 and a strong of 0.3 give 0.15 after half a second. A
    // time of zero gives 0 and ends in the first pass.
    const float strength = time > 0 ? strong * (1.f - elapsed / time) : 0.f;
    _strong = strength;
    if (elapsed >= time) {
      PlaceAtRest(obj);
      break;
    }
    elapsed += engine::Time::deltaTime();
    // Back to rest before each offset, or the offsets would add up and the object would drift.
    PlaceAtRest(obj);
    // Only the look: the play's random stream is left alone.
    _rangeX = engine::Random::Visual().Range(-strength, strength);
    _rangeY = engine::Random::Visual().Range(-strength, strength);
    obj->transform().localPosition = obj->transform().localPosition + engine::Vec3{_rangeX, _rangeY, 0};
    co_await engine::WaitEndOfFrame();
  }
  shaking_ = false;
  routine_ = {};
}

}  // namespace presentation
