// The popup host of one scene ("LoadScene", "MainScene", "GameScene"), on the scene object named
// "PopupManager". It opens every popup from the scene's template table as its own last child, so
// its children are the popup stack (the last one on top); routes the held back key to the top
// popup with a repeat delay; decides what a return from the background offers; counts the popups
// that dim the screen for the notch overlays; keeps the registry of coin counters; starts scene
// changes behind the loading curtain; and answers the in-stage display's popup requests.
//
// The openers name templates by their field in PopupList. What an opener hands the new popup
// (a booster number, a star count) goes through PopupSetting::Receive by a name of PopupCalls,
// which lists every such call with the templates that must take it, so this host knows no popup
// class of a higher folder; a template the scene lacks is logged and nothing opens. A continue
// paid by an ad is handed over typed (ContinueOfferTaker).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "scenes/PopupCalls.h"

namespace presentation {
struct PopupRequest;
}

namespace scenes {

class NotchHighlight;
class PopupSetting;
class UserGold;

class PopupManager : public engine::Component {
 public:
  enum class Scene { Load = 0, Main = 1, Game = 2 };

  // The host of the current scene; null between scenes.
  static PopupManager* instance();

  // Scene data.
  Scene scene = Scene::Load;
  // The template the back key opens when no popup is open: the exit question in the main scene,
  // the pause popup in the play scene (the template field names it).
  std::string BackKeyPop;
  std::vector<engine::Handle<NotchHighlight>> notchHighlights;

  float BackKeyDelay = 0.5f;
  int notchCount = 0;
  bool _isFirst = false;
  bool IsStageClear() const { return _isStageClear; }
  void SetIsStageClear(bool value) { _isStageClear = value; }
  void SetisItemAnimation(bool value) { IsItemAnimation = value; }
  bool ItemAnimation() const { return IsItemAnimation; }

  // The ads layer's answer to a return from the background (filled by the services): true when
  // it took the return (showed an app-open ad, or the player came back from an ad or a
  // purchase). Without it, a resume in the play scene offers the pause popup.
  static inline std::function<bool(Scene)> resumeAds;
  // Whether the timed coin event may show now (filled by the rewards).
  static inline std::function<bool()> hotTimeAllowed;
  // Shows the game service's achievement screen (filled by the services).
  static inline std::function<void()> showAchievements;

  // --- The stack ---
  // The live popups, bottom first (children not being destroyed).
  std::vector<engine::GameObject*> Stack() const;
  engine::GameObject* Top() const;
  // The combo and few-moves notices made under the host's parent, outside the stack.
  std::vector<engine::GameObject*> Notices() const;
  // A copy of the template of that field as the new top popup; null (with a log line) when the
  // scene's table lacks it.
  engine::GameObject* Open(const std::string& field);
  // Hands values to a popup just made: its PopupSetting's Receive, or a message to an object
  // without one. False when there is no popup or it refuses the call (a fault, see PopupCalls).
  static bool Pass(engine::GameObject* popup, PopupCalls::Name call, const std::vector<engine::MessageArg>& args);
  // OffPopupSetting on every popup of the stack, top first.
  void CloseAll();

  // --- Openers ---
  engine::GameObject* GetCoin(int value);
  void CallTextLog(int num);
  void CallLoadingPop();
  void OnClickTutorial();
  void OnClickMiniTutorial(int num);
  void OnClickStarChest();
  void OnClickRateUs();
  engine::GameObject* CallLimitedShop(bool Compulsion);
  engine::GameObject* OpenLimitedShop();
  void OnClickShopPlayButton();
  void OnClickShopMainButton(bool beforeLimited);
  void OnClickShopCoinButton(bool beforeLimited);
  void OnClickShopPackageButton(bool beforeLimited);
  void WorldMapTopShop();
  void WorldMapBotShop();
  engine::GameObject* OnClickMissionGuid();
  void OnComboPop(int ComboCount);
  void OnMoveWarring();
  void OnShufflePop();
  void OnClickMovePlus(int type);
  void OnImpossibleMission();
  void OnBuyToRemainMove(int Count);
  engine::GameObject* OnMissionFail();
  void OnCongratulationClear();
  void OnCongratulationClear_2(int star, float fillAmount);
  void OnMissionClear(int star, float fillAmount);
  void OnGamePause();
  void OnClickBuyItem(int WhatItem);
  void OnClickUseItem(int WhatItem);
  void OnClickSetup();
  void OnClickLanguage();
  void OnClickPrivacyPolicy();
  void OnClickTermsOfService();
  void OnClickLoadQuestion();
  void OnClickDailyBonus();
  void OnClickRoulette(bool _isDailySpin);
  // The caller (the roulette) hands its ad button to the returned popup.
  engine::GameObject* CallRewardLoadingPop();
  void OnClickSavingBox();
  void OnClickPrimiumTicket();
  void CallHotTimePopup();
  engine::GameObject* OpenCoinAdPopup();
  void ExceptionPopup();
  // Scene change behind the closing curtain: picture 0 a random loading picture, 100 black.
  void CallLoadingTutorialPop(const std::string& SceneName, int SceneImage);
  // The uncovering curtain in a scene entered through a change.
  void CallLoadingTutorialPop();

  // --- Other operations ---
  void InputStageNumber(int num);
  void UnLockTouch();
  void RewardContinueStage();
  void DeleteExceptionPopup();
  void OnBackKey();
  void SetNotchHighlight(bool value);
  void GoldAdd(UserGold* gold);
  void GoldRemove(UserGold* gold);
  void GoldRefresh();
  void GoldFix();
  const std::vector<engine::Handle<UserGold>>& Golds() const { return golds_; }
  void SerchActiveMiniTutorials();
  // The mini tutorial of a stage, -1 for none.
  static int MiniTutorialOfStage(int stage);
  void OnClickMoreGame();
  void FaceBookLike();
  void OnClickPrivacyPolicyURL();
  void OnClickTermsOfServiceURL();
  void OnClickServiceCenter();
  void OpenAchievement();
  // The support mail link, escaped as the mail apps want it.
  static std::string ServiceCenterLink(const std::string& model, const std::string& system);

#ifndef NDEBUG
  // Developer commands, only in builds with assertions: three stars on every released stage, or
  // twenty stars on the first eight; written to the store directly, so they count from the next
  // start on.
  void StageAllClear();
  void GetTwentyStars();
#endif

  // The in-stage display's popup forwards.
  void Answer(const presentation::PopupRequest& request, const std::string& loadingScene);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  engine::GameObject* OpenUnder(const std::string& field, engine::GameObject* parent);
  // Notices stay out of the popup stack yet must be drawn: they get a canvas of their own, just
  // under the host's, made on the first notice.
  engine::GameObject* NoticeLayer();
  bool HasChildOfClass(const std::string& className) const;
  std::vector<PopupSetting*> StackPopupsOfClass(const std::string& className) const;

  bool _isStageClear = false;
  bool IsItemAnimation = false;
  std::vector<engine::Handle<UserGold>> golds_;
  std::vector<engine::Handle<engine::GameObject>> notices_;
  engine::Handle<engine::GameObject> noticeLayer_;
};

}  // namespace scenes
