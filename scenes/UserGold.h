// A coin counter: a text showing the player's coin balance. After every grant or payment the
// popup host asks each registered counter to count from the value it shows to the stored
// balance in 0.8 s, a whole number of coins a frame (at least one), ending exactly on the
// balance read at the end.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"

namespace scenes {

class UserGold : public engine::Component {
 public:
  static constexpr float kCountSeconds = 0.8f;

  engine::Handle<engine::ui::UIText> UserGoldText;
  int MyGold = 0;

  // Counts up (or down) to the stored balance, restarting from the value shown now.
  void Goldsynchronization();
  // Shows the stored balance at once.
  void GoldFixed();
  // Shows the value lowered by num (a coin flight will count it back up); the balance stays.
  // Either, called before the counter starts, is what it starts showing.
  void GetRewardGold(int num);
  void SetRewardGold(int num);
  bool IsCounting() const;
  void StopCounting();

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine CountUp();
  void Show();
  engine::RoutineHandle counting_{};
  bool held_ = false;
};

}  // namespace scenes
