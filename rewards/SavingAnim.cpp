/*
 * Sends a clear's coins from their stars to the saving box while the gauge catches up star by
 * star. Prepare comes first: it makes the gauge hold the coins back and fills the list the
 * coroutine behind StartAnim walks. That list must not change while the coroutine runs.
 */
#include "rewards/SavingAnim.h"

#include "engine/ui/RectTransform.h"
#include "foundation/SoundManager.h"
#include "rewards/RewardFlight.h"
#include "rewards/SavingBoxStatus.h"

namespace rewards {

void SavingAnim::Prepare(std::vector<SavingBox::Fill> fills) {
  fills_ = std::move(fills);
  if (SavingBoxStatus* box = boxStatus.Get()) {
    for (const SavingBox::Fill& f : fills_) box->AddSavingCoin(f.amount);
    // This runs even with no fills, and then it is what enables the button of a box that was
    // already full.
    box->Init();
  }
}

void SavingAnim::StartAnim() {
  if (started_) return;
  started_ = true;
  StartCoroutine(Fly());
}

engine::Routine SavingAnim::Fly() {
  playing_ = true;
  for (const SavingBox::Fill& f : fills_) {
    for (int c = 0; c < kCoinsPerStar; ++c) {
      engine::GameObject* root = layer.Get();
      const auto* from = stars[static_cast<size_t>(f.star)].Get();
      const auto* to = savingBoxTransform.Get();
      engine::Handle<SavingBoxStatus> box = boxStatus;
      if (root)
        RewardFlight::Launch(*root, "ui.coin", {70, 70}, from, to, kMoveTime, RewardFlight::Path::Swing, [box] {
          if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->savingCoin, 0.5f);
          if (SavingBoxStatus* b = box.Get()) b->ShowParticle();
        });
      ++flown_;
      co_await engine::WaitSeconds(kCoinInterval);
    }
    // The count-up starts 0.1 s after the star's fifth coin is launched, while that coin is still
    // in its 0.4 s flight.
    if (SavingBoxStatus* b = boxStatus.Get()) b->SavingAnimation(f.amount);
  }
  co_await engine::WaitSeconds(0.5f);
  playing_ = false;
}

}  // namespace rewards
