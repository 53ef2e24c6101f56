// The boot's progress bar: it fills by 0.05 a frame toward the target the boot sets, never
// backwards, and reports when it has reached the target so the boot can take its next step.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace scenes {

class LoadingBarController : public engine::Component {
 public:
  static constexpr float kStep = 0.05f;

  engine::Handle<engine::ui::UIImage> _mImage;

  int Persent() const { return persent_; }
  // Targets outside 0..100 are clamped.
  void SetPersent(int value);
  bool Checking() const { return checking_; }
  void SetChecking(bool value) { checking_ = value; }
  float Fill() const;

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Fill_();
  int persent_ = 0;
  bool checking_ = false;
};

}  // namespace scenes
