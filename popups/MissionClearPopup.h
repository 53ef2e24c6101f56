// The result of a won stage. It opens once the ceremony and the bonus are over and at once grants
// what the stage pays (ClearReward: coins, best stars, the special reward of every 15th stage's
// first clear), then shows it: the stars fill one by one, the coins earned count up. Three extra
// coin sources can each be used once (free coins, a coin ad, and a special ad whose cool-down
// survives restarts). The first leaving button (world map, replay, next stage, or the back key as
// the world map) locks the others; before the scene changes the store review may be asked for.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "popups/ClearReward.h"
#include "popups/ICoroutineAnimationController.h"
#include "scenes/PopupSetting.h"

namespace engine::ui {
class UIImage;
class UIText;
}  // namespace engine::ui

namespace popups {

class MissionClearPopup : public scenes::PopupSetting, public ICoroutineAnimationController {
 public:
  static constexpr int kFreeCoins = 50;
  static constexpr int kAdCoins = 150;
  static constexpr float kStarInterval = 0.35f;
  static constexpr float kCountUpSeconds = 0.5f;

  // Where the leaving routine goes.
  enum class Next { WorldMap = 0, Replay = 1, NextStage = 2 };

  ClearReward rewards = ClearReward::Standard();

  // What the rewards above this folder add to a clear (the premium ticket fed, the saving box's
  // coins stored and shown): called once at the grant with the stars of this clear and before,
  // and once when the stars have been shown.
  struct Extras {
    std::function<void(MissionClearPopup&, int stars, int beforeStar)> onGrant;
    std::function<void(MissionClearPopup&)> onStarsShown;
  };
  static inline Extras extras;

  // Template parts.
  engine::Handle<engine::ui::UIText> StageText, ScoreText, rewardText, SpecialrewardText, timeText;
  engine::Handle<engine::ui::UIImage> rewardImage;
  engine::Handle<engine::GameObject> NextButton, RewardObj, ButtonRow;
  std::array<engine::Handle<engine::ui::UIImage>, 3> stars{};
  std::array<engine::Handle<engine::GameObject>, 2> ParticleObj{};  // on the coin ad, on the special ad
  std::array<engine::Handle<engine::GameObject>, 3> BlackIMG{};     // covers: free coins, coin ad, special ad

  int StarsShown() const { return starsShown_; }
  int GetCoinValue() const { return GetCoinValue_; }
  bool RewardStage() const { return rewardStage; }
  bool Leaving() const { return GetButton; }

  // ICoroutineAnimationController
  bool IsNext() const override { return isNext_; }
  void SetIsNext(bool value) override { isNext_ = value; }

  void PressedBackKey() override { OnClickGoMain(); }
  void OnPopupSetting() override;
  void OffPopupSetting() override { OnClickGoMain(); }
  void OnButtonClick() override { PlayButtonSound(); }
  bool Receive(std::string_view call, const std::vector<engine::MessageArg>& args) override;
  void OnDisable() override;

  // The grant, called by the host right after making the popup.
  void GetStars(int num, int BeforeStar);

  void OnClickGoMain();
  void OnClickRePlay();
  void OnClickNextStage();
  // The star chest button: the chest popup, unless a leaving button was pressed.
  void OnClickStarChest();
  void FreeGold();
  void ShowRewardAD();
  void ShowSRewardAD();

  static engine::PrefabRef Template();

 private:
  engine::Routine StarRoutine();
  engine::Routine CoolDownRoutine();
  engine::Routine CountUpRoutine(int from, int to);
  engine::Routine LeaveRoutine();
  void ShowEarned(int before);
  void ShowSpecial(int index, int amount);
  void Leave(Next next);

  int beforeStar = 0, getStar = 0;
  bool rewardStage = false;
  int ItemValue = -1;
  int GetCoinValue_ = 0;
  int starsShown_ = 0;
  Next nextSceneValue = Next::WorldMap;
  bool isNext_ = false;
  bool GetButton = false;
  bool granted_ = false;
  bool freeUsed_ = false, adUsed_ = false;
  engine::RoutineHandle coolDown_{}, countUp_{};
};

}  // namespace popups
