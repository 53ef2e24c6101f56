// The ad coins' button on the world map ("ParentsAd"): the ready look while ads are left in the
// cycle, the waiting look with the rest's count-down after the fourth; the count returns to 0
// when the rest runs out, also when it ran out while the game was closed. A tap opens the ad-coin
// popup.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/UIText.h"
#include "rewards/AdCoinRules.h"

namespace rewards {

class WorldMapReward : public engine::Component {
 public:
  static constexpr const char* kName = "ParentsAd";

  engine::Handle<engine::GameObject> adObjs[2];  // ready, waiting
  engine::Handle<engine::ui::UIText> timerInMainScene;
  double cool = AdCoinRules::kDefaultCool;

  void UIUpdate();
  void OnclickButton();
  void Start() override { UIUpdate(); }
  void Update() override { UIUpdate(); }

  static WorldMapReward& Build(engine::GameObject& parent, engine::Vec2 pos, double cool);
};

}  // namespace rewards
