/*
 * Flies an icon along two separate curves, one for x and one for y, and reports the landing.
 * StartAnim stores the request and either fires the opening trigger or calls MovingStart itself;
 * MovingStart runs Flight, which ends in MovingEnd directly or through the End clip's message. The
 * flags flying_ and started_ keep each stage to one run per flight, whichever side calls it.
 */
#include "presentation/MissionItemRooting.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "foundation/DynamicObjectPool.h"
#include "presentation/MissionIconView.h"
#include "presentation/AnimationListener.h"
#include "presentation/Sight.h"

namespace presentation {

engine::PrefabRef MissionItemRooting::Template() {
  static engine::PrefabRef prefab =
      engine::MakePrefab(kTemplateName, [](engine::GameObject& g) { g.AddComponent<MissionItemRooting>(); });
  return prefab;
}

void MissionItemRooting::StartAnim(const std::string& spriteName, engine::Vec2 StartPosition,
                                   engine::Vec2 EndPosition, int index, int Type, bool Sound, float MoveTime) {
  sprite_ = spriteName;
  if (auto* view = GetComponent<MissionIconView>()) view->Show(sprite_);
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
  // Unseen, the icon's clips still pace the flight and its landing, but pose nothing.
  if (!Sight::Seen())
    if (auto* animator = GetComponent<engine::Animator>()) animator->writesPose = false;
  // A call in mid-flight has replaced the stored values by now, but starts no second flight.
  if (flying_) return;
  flying_ = true;
  started_ = false;
  if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasParameter(trigger))
    animator->SetTrigger(trigger);
  else
    MovingStart();
}

void MissionItemRooting::MovingStart() {
  if (!flying_ || started_) return;
  started_ = true;
  StartCoroutine(Flight());
}

float MissionItemRooting::FlightX(float t) const {
  // A move time of zero or less would divide by zero, so it counts as 1 s.
  const float T = _moveTime > 0 ? _moveTime : 1.f;
  const float s = std::clamp(t / T, 0.f, 1.f);
  const bool left = _StartPosition.x > _EndPosition.x;
  // Speeds at both ends in units per second. Going left, the icon leaves at -6 and arrives at +2,
  // so it passes the slot's x and comes back to it.
  const float out = left ? -6.f : 6.f, in = left ? 2.f : -2.f;
  const float s2 = s * s, s3 = s2 * s;
  // Cubic Hermite blend: at s = 0 only from_ counts, at s = 1 only the end. From x = 3 to 0 with T
  // = 1, halfway gives 1.5 - 0.75 - 0.25 = 0.5.
  return (2 * s3 - 3 * s2 + 1) * from_.x + (s3 - 2 * s2 + s) * T * out + (-2 * s3 + 3 * s2) * _EndPosition.x +
         (s3 - s2) * T * in;
}

bool MissionItemRooting::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  (void)arg;
  if (name == "MovingStart") MovingStart();
  else if (name == "MovingEnd") MovingEnd();
  else return false;
  return true;
}

engine::Routine MissionItemRooting::Flight() {
  // Leaves fast sideways and dips a little before it rises onto the slot.
  const engine::Vec3 here = transform().position();
  // Taken from where the icon is now, so a move since StartAnim causes no jump.
  from_ = {here.x, here.y};
  const engine::Vec2 s = _StartPosition, e = _EndPosition;
  const float T = _moveTime;
  // From y = 0 to a slot at y = 4 the middle key is 0.15 * -4 = -0.6, the dip; for a lower slot it
  // becomes a rise.
  _ItemRootingPosition_Y.Set({{0, from_.y}, {0.25f * T, from_.y + 0.15f * (s.y - e.y)}, {T, e.y}});
  float t = 0;
  // Unseen, the icon is not placed on the way: it lands when it would have.
  const bool seen = Sight::Seen();
  while (t < T) {
    t += engine::Time::deltaTime();
    if (seen) {
      transform().SetPosition({FlightX(t), _ItemRootingPosition_Y.Evaluate(t), 0});
      const float k = _ItemRootingScale.Evaluate(t);
      transform().localScale = {k, k, 1};
    }
    co_await engine::WaitEndOfFrame();
  }
  // The last step may overshoot T, and an unseen flight has not moved the icon at all, so the end
  // is set outright.
  transform().SetPosition({e.x, e.y, 0});
  auto* animator = GetComponent<engine::Animator>();
  if (animator && animator->HasParameter("End")) animator->SetTrigger("End");
  else MovingEnd();
  if (_playSound) AnimationListener::PlaySound(63);
}

void MissionItemRooting::MovingEnd() {
  if (!flying_) return;
  // Cleared before the callback, so a repeated MovingEnd cannot report the same landing twice.
  flying_ = false;
  if (landed) landed(_index);
  // The landing clip takes the icon off itself at its end.
  if (auto* animator = GetComponent<engine::Animator>(); animator && animator->HasParameter("End")) return;
  engine::GameObject* obj = &gameObject();
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(obj, false)) engine::GameObject::Destroy(obj);
}

}  // namespace presentation
