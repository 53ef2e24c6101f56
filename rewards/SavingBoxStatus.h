// The saving box's gauge: the coins in the box against its 4,000, a fill, a notice when full and,
// on the clear result, a button that opens the saving box popup once the box is full (the full
// box pulses). A display offset holds back coins already stored but not yet flown in, so the
// gauge counts them up as they land; without an offset it follows the stored coins.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
class UIImage;
class UIText;
}  // namespace engine::ui

namespace rewards {

class SavingBoxStatus : public engine::Component {
 public:
  static constexpr float kCountUpSeconds = 0.5f;

  engine::Handle<engine::ui::UIText> statusText;
  engine::Handle<engine::ui::UIImage> gaugeImage;
  engine::Handle<engine::GameObject> savingBoxImage, noticeImage;
  engine::Handle<engine::ui::Button> savingBoxButton;  // optional

  int savingCoin = 0;     // the amount shown
  int addSavingCoin = 0;  // coins stored but not yet counted in: zero or negative

  // Recomputes and shows the gauge.
  void Init();
  // Holds back value more coins (they are stored, the gauge still shows the old amount).
  void AddSavingCoin(int value);
  // Counts value of the held-back coins into the gauge, in about half a second.
  void SavingAnimation(int value);
  // The little burst where a coin lands.
  void ShowParticle();
  bool Running() const { return running_; }
  bool Full() const;

  void Awake() override;
  void Update() override;

  // A gauge under parent at position; withButton makes the box itself open the saving popup.
  static SavingBoxStatus& Build(engine::GameObject& parent, engine::Vec2 position, bool withButton);

 private:
  engine::Routine CountUp(int from, int to);
  engine::Routine Burst(engine::Handle<engine::GameObject> burst);
  void Draw(int amount);
  void SetFullState(bool full);
  int Target() const;
  bool running_ = false;
  engine::RoutineHandle countUp_{};
  float pulse_ = 0;
};

}  // namespace rewards
