// A rewarded-ad button placed in several screens; its placement decides the reward. A press
// plays the rewarded ad when one is ready; otherwise it shows the loading state and the wait
// popup, which plays the ad once it has loaded or says that none can be had; 0.1 s after the ad
// pays out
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
  // Plays the ready ad; its payout grants (the wait popup calls it once an ad has loaded).
  void Play();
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
  bool payoutDue_ = false;  // an ad paid out; the grant follows
  int granted_ = 0;
};

}  // namespace popups
