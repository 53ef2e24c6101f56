#include "presentation/MissionItemRooting.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "foundation/DynamicObjectPool.h"

namespace presentation {

engine::PrefabRef MissionItemRooting::Template() {
  static engine::PrefabRef prefab =
      engine::MakePrefab(kTemplateName, [](engine::GameObject& g) { g.AddComponent<MissionItemRooting>(); });
  return prefab;
}

void MissionItemRooting::StartAnim(const std::string& spriteName, engine::Vec2 StartPosition,
                                   engine::Vec2 EndPosition, int index, int Type, bool Sound, float MoveTime) {
  sprite = spriteName;
  _StartPosition = StartPosition;
  _EndPosition = EndPosition;
  _playSound = Sound;
  _moveTime = MoveTime;
  transform().SetPosition({StartPosition.x, StartPosition.y, 0});
  if (Type == 0) {
    trigger = "Normal";
    if (_moveTime < 1.f) _moveTime = 1.f;
  } else if (Type == 2) {
    trigger = "Picture";
  } else {
    trigger = "Oscillate";
  }
  _index = index;
  if (!flying_) {
    flying_ = true;
    StartCoroutine(Flight());
  }
}

engine::Routine MissionItemRooting::Flight() {
  // Leaves fast sideways and rises a little before it drops onto the slot.
  const engine::Vec2 s = _StartPosition, e = _EndPosition;
  const float T = _moveTime;
  float t = 0;
  while (t < T) {
    t += engine::Time::deltaTime();
    const float k = std::min(t / T, 1.f);
    const float kx = 1.f - (1.f - k) * (1.f - k);
    const float bump = 0.15f * (s.y - e.y) * 4.f * k * (1.f - k);
    transform().SetPosition({s.x + (e.x - s.x) * kx, s.y + (e.y - s.y) * k + bump, 0});
    co_await engine::WaitEndOfFrame();
  }
  transform().SetPosition({e.x, e.y, 0});
  MovingEnd();
}

void MissionItemRooting::MovingEnd() {
  if (!flying_) return;
  flying_ = false;
  if (landed) landed(_index);
  engine::GameObject* obj = &gameObject();
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(obj, false)) engine::GameObject::Destroy(obj);
}

}  // namespace presentation
