/*
 * Plays a flight as one coroutine: StartAnim shows the object, places it and counts the flight,
 * then Fly runs the pop-in, the curve and the bounce, and calls the landing. All flights share one
 * transform and one sprite, so the object is hidden by the count of running flights and not by the
 * end of a single one.
 */
#include "presentation/RewardAdsGetItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/SoundManager.h"

namespace presentation {

void RewardAdsGetItem::StartAnim(const std::string& sprite, engine::Vec3 start, engine::Vec3 end, float moveTime,
                                 std::function<void()> land) {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->CashBlockSelect, 0.5f);
  gameObject().SetActive(true);
  sprite_ = sprite;
  if (auto* r = GetComponent<engine::SpriteRenderer>()) r->SetSprite(sprite);
  moveTime_ = moveTime;  // only kept: the flyer keeps its own pace
  transform().SetPosition({start.x, start.y, 0});
  // Counted before the coroutine starts, so IsFlying is true as soon as StartAnim returns.
  ++flying_;
  StartCoroutine(Fly(end, std::move(land)));
}

std::vector<engine::Vec3> RewardAdsGetItem::CurvePoints(engine::Vec3 S, engine::Vec3 E) const {
  // A quadratic arc whose control point stands off the midpoint by 1.712 half-lengths, a
  // quarter turn clockwise from the way back to the start.
  const float hx = (S.x - E.x) / 2, hy = (S.y - E.y) / 2;
  // From (0,0) to (0,2), hx is 0 and hy is -1, which puts P at (-1.712, 1): an upward flight bows
  // to the left.
  const engine::Vec3 P{(S.x + E.x) / 2 + 1.712f * hy, (S.y + E.y) / 2 - 1.712f * hx, 0};
  std::vector<engine::Vec3> points;
  float step = addSpeed_1;
  // The step itself grows, so the flyer speeds up: t goes 0, 0.004, 0.0095, 0.0165 and, with the
  // defaults, ends at 0.9775. The steps must keep t rising or the loop never ends.
  for (float t = 0; t <= 1.f; t += step, step += addSpeed_2) {
    const float u = 1.f - t;
    const float s = u * StartScale + 1.2f * t;
    points.push_back({u * u * S.x + 2 * t * u * P.x + t * t * E.x, u * u * S.y + 2 * t * u * P.y + t * t * E.y, s});
  }
  return points;
}

engine::Routine RewardAdsGetItem::Fly(engine::Vec3 end, std::function<void()> land) {
  co_await engine::WaitSeconds(0.1f);
  for (float t = 0; t < scaleCurve.LastTime();) {
    t += engine::Time::deltaTime();
    const float k = scaleCurve.Evaluate(t);
    transform().localScale = {k, k, 1};
    co_await engine::NextFrame();
  }
  co_await engine::WaitSeconds(0.4f);
  // One point a frame; the scale rides in the points' z.
  for (const engine::Vec3& p : CurvePoints(transform().position(), end)) {
    transform().SetPosition({p.x, p.y, 0});
    transform().localScale = {p.z, p.z, 0};
    co_await engine::NextFrame();
  }
  // The last curve point falls short of t = 1, so the exact end is set here, at the scale where
  // scaleCurve_End begins.
  transform().SetPosition({end.x, end.y, 0});
  transform().localScale = {1.2f, 1.2f, 1};
  for (float t = 0; t < scaleCurve_End.LastTime();) {
    t += engine::Time::deltaTime();
    const float k = scaleCurve_End.Evaluate(t);
    transform().localScale = {k, k, 1};
    co_await engine::NextFrame();
  }
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(endSound, 0.5f);
  // Runs before the count drops: a landing that starts another flight raises it to 2, and the
  // object then stays on.
  if (land) land();
  if (--flying_ <= 0) {
    flying_ = 0;
    gameObject().SetActive(false);
  }
}

}  // namespace presentation
