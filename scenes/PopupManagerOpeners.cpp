// The popup host's openers: each makes a copy of one template of the scene's table and hands it
// what its popup needs; the request forwards of the in-stage display; the links it opens.
#include <cctype>
#include <cstdio>

#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "presentation/GameUI.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupList.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupSetting.h"
#include "services/FirebaseManager.h"

namespace scenes {

namespace {

constexpr const char* kDeveloperPage = "https://play.google.com/store/apps/developer?id=Gleams+Quarry+Works";
constexpr const char* kChannelPage = "https://www.youtube.com/@gleamsquarry";
// The page links append a file name directly, so this must keep its trailing slash.
constexpr const char* kWebRoot = "https://gleamsquarry.example.com/";
constexpr const char* kSupportAddress = "support@gleamsquarry.example.com";

// Without an analytics instance the event is dropped, so the openers that log first still go on to
// open their popup.
void Event(const char* name) {
  if (auto* analytics = services::FirebaseManager::GetInstance()) analytics->FirebaseLogEvent(name);
}

// Percent-encodes byte by byte: letters, digits and the four marks tested below pass through, and
// the rest become a percent sign with two hex digits. A space (32) gives %20, a line break %0A,
// and a multi-byte UTF-8 character one triple per byte.
std::string Escape(const std::string& text) {
  std::string out;
  // The bytes must be unsigned: isalnum is undefined for negative values other than EOF, and a
  // negative char would print as more than two hex digits.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Holds exactly the percent sign, two hex digits and the terminating null.
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace

engine::GameObject* PopupManager::GetCoin(int value) {
  engine::GameObject* popup = Open("GetCoin");
  Pass(popup, PopupCalls::kAnimationStart, {value});
  return popup;
}

// Open may return null; Pass takes that and returns false, so openers can nest the two calls
// without a check.
void PopupManager::CallTextLog(int num) { Pass(Open("Popup_TextLog"), PopupCalls::kSetString, {num}); }
void PopupManager::CallLoadingPop() { Open("Popup_Loading"); }
void PopupManager::OnClickTutorial() { Open("Popup_Tutorial"); }

// Tutorials are looked up by number, not by template field, so this bypasses Open. The copy is
// still made as a child of the host, which puts it on the popup stack. A number without a template
// opens nothing.
void PopupManager::OnClickMiniTutorial(int num) {
  auto* list = PopupList::GetInstance();
  engine::PrefabRef prefab = list ? list->Tutorial(num) : nullptr;
  if (!prefab) return;
  engine::GameObject* popup = engine::GameObject::Instantiate(prefab, &gameObject());
  Pass(popup, PopupCalls::kOnTutorial, {num});
}

void PopupManager::OnClickStarChest() {
  Event("Star_Chest");
  Open("Popup_StarChestOpen");
}

void PopupManager::OnClickRateUs() { Open("Popup_Rate_Us"); }
engine::GameObject* PopupManager::CallLimitedShop(bool) { return Open("Popup_LimitedShop"); }
engine::GameObject* PopupManager::OpenLimitedShop() { return Open("Popup_LimitedShop"); }
void PopupManager::OnClickShopPlayButton() { Open("Popup_Shop_Play"); }
void PopupManager::OnClickShopMainButton(bool) { Open("Popup_Shop_Package"); }
void PopupManager::OnClickShopCoinButton(bool) { Open("Popup_Shop_Coin"); }
void PopupManager::OnClickShopPackageButton(bool) { Open("Popup_Shop_Package"); }

void PopupManager::WorldMapTopShop() {
  Event("WorldMap_coinshop_Top");
  OnClickShopCoinButton(false);
}

void PopupManager::WorldMapBotShop() {
  Event("WorldMap_shop_Bottom");
  OnClickShopMainButton(false);
}

engine::GameObject* PopupManager::OnClickMissionGuid() { return Open("Popup_MissionGuid"); }

// Counts below 6 show nothing; 6 and 7 have their own notice, and 8 or more share the last one.
// The notice goes on the notice layer and into notices_, so it does not become the top popup that
// the back key acts on.
void PopupManager::OnComboPop(int ComboCount) {
  if (ComboCount < 6) return;
  const char* field = ComboCount == 6 ? "Popup_Combo_Nice" : ComboCount == 7 ? "Popup_Combo_Perfect" : "Popup_Combo_Fantastic";
  if (engine::GameObject* notice = OpenUnder(field, NoticeLayer())) notices_.emplace_back(notice);
  if (auto* sound = foundation::SoundManager::GetInstance()) {
    // Uses the same thresholds as the template choice above, so change both together. The sound
    // plays even if the notice could not be made.
    const auto& clip = ComboCount == 6 ? sound->Combo_Nice : ComboCount == 7 ? sound->Combo_Perfect : sound->Combo_Fantastic;
    sound->Play(clip, 0.5f);
  }
}

void PopupManager::OnMoveWarring() {
  if (engine::GameObject* notice = OpenUnder("Popup_MoveWarring", NoticeLayer())) notices_.emplace_back(notice);
}

void PopupManager::OnShufflePop() { Open("Popup_Shuffle"); }

// The type picks only the animation trigger, 0 or 1. With another value the popup still opens, but
// no trigger is set.
void PopupManager::OnClickMovePlus(int type) {
  engine::GameObject* popup = Open("Popup_RemainMovePlus");
  auto* animator = popup ? popup->GetComponent<engine::Animator>() : nullptr;
  if (!animator) return;
  if (type == 0) animator->SetTrigger("Continue");
  else if (type == 1) animator->SetTrigger("Reward");
}

void PopupManager::OnImpossibleMission() { Open("Popup_ImpossibleMission"); }

// Counts up to 2 get the continue offer, and the popup is told the count. From 3 on the stage goes
// straight to the fail popup.
void PopupManager::OnBuyToRemainMove(int Count) {
  if (Count > 2) {
    OnMissionFail();
    return;
  }
  Pass(Open("Popup_BuyToRemainMove"), PopupCalls::kWhatCountToContinue, {Count});
}

engine::GameObject* PopupManager::OnMissionFail() { return Open("Popup_MissionFail"); }

// The stack is closed before the new popup opens; in the reverse order CloseAll would reach the
// new popup too.
void PopupManager::OnCongratulationClear() {
  CloseAll();
  Open("Popup_CongratulationClear");
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->PauseBGM();
}

void PopupManager::OnCongratulationClear_2(int star, float fillAmount) {
  Pass(Open("Popup_CongratulationClear_IOS"), PopupCalls::kSetting, {star, fillAmount, _isFirst ? 1 : 0});
}

// A repeated request while a clear popup is still a child of the host does nothing, so it neither
// stacks a second one nor hands over the stars again. The earlier star count falls back to 0 when
// there is no stage manager.
void PopupManager::OnMissionClear(int star, float) {
  if (HasChildOfClass("MissionClearPopup")) return;
  UnLockTouch();
  auto* stage = board::StageManager::GetInstance();
  Pass(Open("Popup_MissionClear"), PopupCalls::kGetStars, {star, stage ? stage->BeforeStars : 0});
}

// Ignored while the item animation flag is set. Otherwise the open popups are closed first, so the
// pause popup does not pile up on them.
void PopupManager::OnGamePause() {
  if (IsItemAnimation) return;
  CloseAll();
  Open("Popup_GamePause");
}

void PopupManager::OnClickBuyItem(int WhatItem) { Pass(Open("Popup_ItemBuy"), PopupCalls::kItemSetting, {WhatItem}); }

// Chooses between using and buying by the stock of that item. With WhatItem 2 and no bombs left,
// the buy popup opens for item 2; with one or more, the use popup does.
void PopupManager::OnClickUseItem(int WhatItem) {
  auto* player = foundation::PlayerData::GetInstance();
  // The range check must come before the array is indexed below.
  if (!player || WhatItem < 0 || WhatItem > 3) return;
  // The order here defines the item numbers: 0 hammer, 1 cross, 2 bomb, 3 color.
  const int owned[4] = {player->ItemHammer(), player->ItemCross(), player->ItemBomb(), player->ItemColor()};
  if (owned[WhatItem] >= 1) Pass(Open("Popup_ItemUse"), PopupCalls::kItemSetting, {WhatItem});
  else OnClickBuyItem(WhatItem);
}

void PopupManager::OnClickSetup() { Open("Popup_Setup_AOS"); }
void PopupManager::OnClickLanguage() { Open("Popup_Language"); }
void PopupManager::OnClickPrivacyPolicy() { Open("Popup_PrivacyPolicy"); }
void PopupManager::OnClickTermsOfService() { Open("Popup_TermsOfService"); }
void PopupManager::OnClickLoadQuestion() { Open("Popup_LoadQuestion"); }
void PopupManager::OnClickDailyBonus() { Open("Popup_DailyBonus"); }
void PopupManager::OnClickRoulette(bool _isDailySpin) { Pass(Open("Popup_Roulette"), PopupCalls::kCheckProgress, {_isDailySpin ? 1 : 0}); }
engine::GameObject* PopupManager::CallRewardLoadingPop() { return Open("Popup_NotRewardedAds"); }
void PopupManager::OnClickSavingBox() { Open("Popup_SavingBox"); }
void PopupManager::OnClickPrimiumTicket() { Open("Pop_PrimiumTicket"); }

void PopupManager::CallHotTimePopup() {
  // Calling an empty std::function throws, so the hook is tested first; until it is filled, the
  // popup stays shut.
  if (hotTimeAllowed && hotTimeAllowed()) Open("Pop_HotTime");
}

engine::GameObject* PopupManager::OpenCoinAdPopup() { return Open("Pop_CoinAd"); }

void PopupManager::ExceptionPopup() {
  // Opens only over an empty stack. Notices are not on the stack, so they do not hold it back.
  if (Stack().empty()) Open("Pop_RewardExcption");
}

// Dispatches on the request's name, and the meaning of arg follows from it: a count, an item
// number, a star count or a loading picture. ShowFailPopup does not always end in the fail popup,
// since OnBuyToRemainMove first looks at the count. The scene to load comes from the caller, not
// from the request.
void PopupManager::Answer(const presentation::PopupRequest& r, const std::string& loadingScene) {
  const std::string& n = r.name;
  if (n == "ShowVictoryPopup") OnCongratulationClear();
  else if (n == "ShowFailPopup") OnBuyToRemainMove(r.arg);
  else if (n == "ShowAddMoveCountPopup") OnClickMovePlus(r.arg);
  else if (n == "ShowItemPopup") OnClickUseItem(r.arg);
  else if (n == "ClickBuyItem") OnClickBuyItem(r.arg);
  else if (n == "ShowClearPopup") OnMissionClear(r.arg, 0);
  else if (n == "ShowShufflePopup") OnShufflePop();
  else if (n == "ShowMissionFail") OnMissionFail();
  else if (n == "ShowComboPopup") OnComboPop(r.arg);
  else if (n == "CancelItem") OnBackKey();
  else if (n == "CallLoadingTutorialPop") CallLoadingTutorialPop(loadingScene, r.arg);
  else if (n == "ShowFiveCountPopup") OnMoveWarring();
  else engine::Log::Warning("PopupManager: no popup answers the display's request ", r.Text());
}

// Only an exact stage match counts: stage 7 gives 6, stage 8 gives -1, stage 11 gives 7. The
// second column skips 15 and 19, so a tutorial number cannot be worked out from its row's
// position.
int PopupManager::MiniTutorialOfStage(int stage) {
  static const int kTable[][2] = {{1, 0},    {2, 1},    {3, 2},    {4, 3},    {5, 4},    {6, 5},    {7, 6},
                                  {11, 7},   {16, 8},   {21, 9},   {26, 10},  {31, 11},  {36, 12},  {41, 13},
                                  {46, 14},  {51, 16},  {61, 17},  {81, 18},  {111, 20}, {121, 21}, {151, 22},
                                  {181, 23}, {201, 24}, {241, 25}, {271, 26}, {301, 27}, {321, 28}, {341, 29},
                                  {361, 30}, {401, 31}, {441, 32}, {501, 33}, {561, 34}, {641, 35}};
  for (const auto& row : kTable)
    if (row[0] == stage) return row[1];
  return -1;
}

void PopupManager::SerchActiveMiniTutorials() {
  const int index = MiniTutorialOfStage(board::StageManager::StageNumber);
  // Number 0 is a real tutorial, that of stage 1, so the test must let it through.
  if (index >= 0) OnClickMiniTutorial(index);
}

void PopupManager::OnClickMoreGame() {
  Event("MoreGame");
  engine::Device::OpenURL(kDeveloperPage);
}

void PopupManager::FaceBookLike() { engine::Device::OpenURL(kChannelPage); }
void PopupManager::OnClickPrivacyPolicyURL() { engine::Device::OpenURL(std::string(kWebRoot) + "privacypolicy.php"); }
void PopupManager::OnClickTermsOfServiceURL() { engine::Device::OpenURL(std::string(kWebRoot) + "termsofservice.php"); }

// Only the subject and body values are escaped. The question mark, equals signs and ampersand that
// divide the link must stay raw, or the mail app would not find its fields.
std::string PopupManager::ServiceCenterLink(const std::string& model, const std::string& system) {
  // Spaces go as %20, never as "+", which mail apps would show as it stands.
  const std::string subject = Escape("Gleams Quarry Cs Report");
  // The device texts are joined in before escaping, so an ampersand in a model name becomes %26
  // and does not cut the body short.
  const std::string body = Escape("_____\n\nDevice Model : " + model + "\n\nDevice OS : " + system + "\n\n_____");
  return std::string("mailto:") + kSupportAddress + "?subject=" + subject + "&body=" + body;
}

void PopupManager::OnClickServiceCenter() {
  engine::Device::OpenURL(ServiceCenterLink(engine::Device::Model(), engine::Device::SystemName()));
}

#ifndef NDEBUG
void PopupManager::StageAllClear() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  // Stage numbers start at 1 and the last one is included.
  for (int stage = 1; stage <= board::StageManager::TotalStage(); ++stage)
    player->SaveGameInt(foundation::PlayerData::kStarKeyPrefix + std::to_string(stage), 3);
}

void PopupManager::GetTwentyStars() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  for (int key = 0; key <= 7; ++key)
    player->SaveGameInt(foundation::PlayerData::kStarKeyPrefix + std::to_string(key), key < 7 ? 3 : 2);
}
#endif

void PopupManager::OpenAchievement() {
  if (showAchievements) showAchievements();
}

}  // namespace scenes
