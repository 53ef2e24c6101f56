// A rewarded-ad button placed in several screens; its placement decides the reward. A press
// shows the loading state and asks the ad facade for a rewarded ad; 0.1 s after the ad pays out
// the reward is granted (100 coins with the coin-gain popup on the world map, the result and the
// shop; a random special piece on the board in play; the extra moves of the mission guide; the
// continue of the continue offer; nothing for the roulette, which pays by itself) and the button
// hides. Without a network at its start it stays hidden.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "services/AdKinds.h"

namespace popups {

class RewardAdsButton : public engine::Component {
 public:
  using ERewardType = services::ERewardType;
  static constexpr float kGrantDelay = 0.1f;

  int RewardCoin = 100;
  ERewardType RewardType = ERewardType::MAIN;
  // The special piece a PLAY button gives: 0 vertical line, 1 horizontal line, 2 rhombus, 3 colour bomb.
  int ranNum = 0;

  bool IsLoading() const { return loading_; }
  bool IsNetworkOk() const { return isNetworkOk; }
  int Granted() const { return granted_; }

  void Start() override;
  void Update() override;

  void ShowAds();
  void SetActiveMode(bool value);
  void ItemChange();
  void CancelReward();
  void CloseRewardPopup() { SetLoading(false); }

  // A button of this kind at pos under parent, named name.
  static RewardAdsButton& Build(engine::GameObject& parent, const char* name, ERewardType type, engine::Vec2 pos);

 private:
  engine::Routine GrantLater();
  void Grant();
  void SetLoading(bool on);

  bool isNetworkOk = true;
  bool loading_ = false;
  int granted_ = 0;
};

}  // namespace popups
