/*
 * One endless coroutine polls the target each frame; SetPersent and SetChecking only change fields
 * that its next pass reads.
 */
#include "scenes/LoadingBarController.h"

#include <algorithm>

namespace scenes {

void LoadingBarController::SetPersent(int value) { persent_ = std::clamp(value, 0, 100); }

float LoadingBarController::Fill() const {
  auto* image = _mImage.Get();
  return image ? image->fillAmount() : 0.f;
}

void LoadingBarController::Start() { StartCoroutine(Fill_()); }

engine::Routine LoadingBarController::Fill_() {
  for (;;) {
    if (auto* image = _mImage.Get()) {
      const float target = static_cast<float>(persent_) * 0.01f;
      if (target > image->fillAmount()) image->SetFillAmount(image->fillAmount() + kStep);
      // From an empty bar, target 29 is met on the sixth step, at about 0.30.
      if (target <= image->fillAmount()) checking_ = true;
    }
    co_await engine::WaitEndOfFrame();
  }
}

}  // namespace scenes
