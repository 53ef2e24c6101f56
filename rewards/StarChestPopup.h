// The star chest popup. Opening it pays for a chest with 20 stars: the chest's coins and two
// boosters are drawn and stored at once. A tap opens the chest and shows the rewards one by one;
// Claim flies them to the coin counter and the booster counts; then the popup offers a second
// chest for a rewarded ad (not counted against the stars) and, after that, a further paid chest
// while 20 more stars are there, else it closes.
#pragma once

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "rewards/StarChest.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace scenes {
class UserGold;
}

namespace rewards {

class StarChestPopup : public scenes::PopupSetting {
 public:
  static constexpr float kRevealSeconds = 0.3f;
  static constexpr float kMoveSeconds = 0.5f;

  // Where the popup stands in one chest's sequence.
  enum class Step { Closed, Opening, Shown, Flying, Offer, Done };

  engine::Handle<engine::ui::UIImage> chestImage;
  engine::Handle<engine::GameObject> openButton, closeButton, claimButton, adOfferButton, oneMoreButton;
  std::array<engine::Handle<engine::ui::UIImage>, 3> rewardImages{};  // coins, first booster, second
  std::array<engine::Handle<engine::ui::UIText>, 3> rewardTexts{};     // "+coins", "x1", "x1"
  std::array<engine::Handle<engine::ui::UIText>, 2> showItemValue{};   // the boosters' counts
  std::array<engine::Handle<engine::GameObject>, 3> showParticles{};
  engine::Handle<engine::GameObject> goldTarget;
  std::array<engine::Handle<engine::GameObject>, 2> boosterTargets{};
  engine::Handle<scenes::UserGold> userGold;

  int goldValue = 0;
  bool isAdReward = false;
  int moveAnimations = 0;
  Step step() const { return step_; }
  const StarChest::Chest& chest() const { return chest_; }

  void PressedBackKey() override;
  void OnPopupSetting() override;
  void OffPopupSetting() override;
  void OnButtonClick() override { PlayButtonSound(); }

  // Draws and stores a chest (paid unless for an ad); false when a paid one is not affordable.
  bool ItemSetting();
  void AnimationStart();
  void ObjectsMove();
  void Open_AdReward();
  void OneMoreOpen();

  static engine::PrefabRef Template();

 private:
  engine::Routine OpenRoutine();
  engine::Routine MoveRoutine();
  void EndMoveAnimation();
  void ShowOnly(bool open, bool close, bool claim, bool adOffer, bool oneMore);
  StarChest::Chest chest_;
  Step step_ = Step::Closed;
  bool closed_ = false;
};

}  // namespace rewards
