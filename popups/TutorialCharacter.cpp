/*
 * Derives bob, stretch and blink from one clock, which PlayIdleAnimation resets and Update
 * advances before calling Pose.
 */
#include "popups/TutorialCharacter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace popups {

void TutorialCharacter::PlayIdleAnimation() {
  auto* rect = GetComponent<engine::ui::RectTransform>();
  // The rest height is read once only: a restart in mid-bob would take the displaced height for
  // the rest and let the figure drift.
  if (rect && !restKnown_) {
    restY_ = rect->anchoredPosition().y;
    restKnown_ = true;
  }
  playing_ = true;
  time_ = 0;
  Pose();
}

void TutorialCharacter::Update() {
  if (!playing_) return;
  time_ += engine::Time::deltaTime();
  Pose();
}

// Enabling the object again does not resume the loop; PlayIdleAnimation has to be called.
void TutorialCharacter::OnDisable() { playing_ = false; }

void TutorialCharacter::Pose() {
  constexpr float kTau = 6.2831853f;
  const float phase = std::fmod(time_, kBreath) / kBreath;
  const float breath = std::sin(phase * kTau);
  if (auto* rect = GetComponent<engine::ui::RectTransform>()) {
    engine::Vec2 p = rect->anchoredPosition();
    rect->SetAnchoredPosition({p.x, restY_ + 6.f * breath});
  }
  transform().localScale = {1.f - 0.015f * breath, 1.f + 0.025f * breath, 1.f};
  // Blinks a little before the end of each blink period, so the first comes after a while.
  const float blinkPhase = std::fmod(time_, kBlinkEvery);
  // With the set times the eyes are shut from 3.06 to 3.2 seconds of each period.
  shut_ = blinkPhase > kBlinkEvery - kBlinkFor;
  if (auto* image = GetComponent<engine::ui::UIImage>()) image->sprite = shut_ ? kBlinkSprite : kSprite;
}

}  // namespace popups
