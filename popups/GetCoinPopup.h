// The coin-gain popup the host shows after every coin grant (store, ads, bonuses): a coin and
// "+amount" rise in the middle of the screen while the popup's own coin counter, which starts at
// the balance before the grant, and every other registered counter count up to the new balance.
// It takes no presses and removes itself when the count has ended.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class UIText;
}
namespace scenes {
class UserGold;
}

namespace popups {

class GetCoinPopup : public engine::Component {
 public:
  static constexpr const char* kField = "GetCoin";
  // When the counters start counting, and how long the popup stays after that.
  static constexpr float kCountStart = 0.45f;
  static constexpr float kAfterCount = 0.5f;

  engine::Handle<scenes::UserGold> gold;
  engine::Handle<engine::GameObject> moveObject;
  engine::Handle<engine::ui::UIText> goldText;
  int RewardCoinValue = 0;

  void AnimationStart(int value);
  // The steps of its animation.
  void GoldSetting();
  void GoldRefrash();
  void EndAnimation();
  void End();

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnDestroy() override;
  bool WantsUpdate() const override { return false; }

  static engine::PrefabRef Template();

 private:
  engine::Routine Play();
  bool ended_ = false;
};

}  // namespace popups
