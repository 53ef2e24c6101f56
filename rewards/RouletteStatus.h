// The roulette's button on the world map. Made, it stamps a player who never spun as if the
// cool-down had just run out; every frame it frees both spins once 24 hours have passed since the
// last spin or the ad spin's cool-down has run out, and shows the ready look, or the waiting look
// with the cool-down's minutes and seconds. A tap opens the wheel with the stored free-spin flag.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "rewards/RouletteRules.h"

namespace rewards {

class RouletteStatus : public engine::Component {
 public:
  static constexpr const char* kName = "RouletteButton";

  engine::Handle<engine::GameObject> enableRewardButton, disableRewardButton;
  engine::Handle<engine::ui::UIText> timeText;
  double CoolTime = 3600;

  void OnClickButton();
  double Remaining() const { return remaining_; }

  void Start() override;
  void Update() override;

  // Builds the button under parent at pos (canvas units from the parent's top right).
  static RouletteStatus& Build(engine::GameObject& parent, engine::Vec2 pos, double coolTime);

 private:
  void Show();
  double remaining_ = 0;
};

}  // namespace rewards
