#include "presentation/RewardAdsGetItem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "foundation/SoundManager.h"

namespace presentation {

void RewardAdsGetItem::StartAnim(const std::string& sprite, engine::Vec3 start, engine::Vec3 end, float moveTime,
                                 std::function<void()> land) {
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->CashBlockSelect, 0.5f);
  sprite_ = sprite;
  moveTime_ = moveTime;  // only kept: the flyer keeps its own pace
  land_ = std::move(land);
  flying_ = true;
  gameObject().SetActive(true);
  StopAllCoroutines();
  transform().SetPosition(start);
  StartCoroutine(Fly(start, end));
}

engine::Routine RewardAdsGetItem::Fly(engine::Vec3 start, engine::Vec3 end) {
  co_await engine::WaitSeconds(0.1f);
  transform().localScale = {1.5f, 1.5f, 1.f};
  co_await engine::WaitSeconds(0.4f);
  float t = 0;
  while (t < kFlight) {
    t += engine::Time::deltaTime();
    const float k = t < kFlight ? t / kFlight : 1.f;
    engine::Vec3 p = start + (end - start) * k;
    p.y += 0.8f * k * (1.f - k);  // a gentle arc
    transform().SetPosition(p);
    co_await engine::NextFrame();
  }
  transform().SetPosition(end);
  transform().localScale = {1.f, 1.f, 1.f};
  flying_ = false;
  auto land = std::move(land_);
  land_ = {};
  if (land) land();
  gameObject().SetActive(false);
}

}  // namespace presentation
