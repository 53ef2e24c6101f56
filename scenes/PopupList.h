// The popup templates of one scene, one field per popup of the game (and the list of mini
// tutorial templates), in the table's fixed order. The host opens popups by field name. The
// templates themselves come from the folders that build the popups: each registers its
// templates once at start (RegisterTemplate), and every scene's table is filled from that
// registry when the scene is built, so scenes/ needs no popup class of a higher folder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "foundation/Singleton.h"

// The single-template fields in table order; TutorialsPopupList (a list) sits between
// Popup_LimitedShop and Pop_PrimiumTicket.
#define GQ_POPUP_FIELDS_BEFORE_TUTORIALS(X)                                                                 \
  X(Popup_BuyToRemainMove) X(Popup_MissionFail) X(Popup_MissionClear) X(Pop_GameExit) X(Popup_Shop_Main)   \
  X(Popup_Shop_Play) X(Popup_Shop_Coin) X(Popup_Shop_Package) X(Popup_Setup_AOS) X(Popup_Setup_IOS)         \
  X(Popup_Tutorial) X(Popup_MiniTutorial) X(Popup_Language) X(Popup_MoreGame) X(Popup_PrivacyPolicy)       \
  X(Popup_TermsOfService) X(Popup_DailyBonus) X(Popup_Rate_Us) X(Popup_GamePause) X(Popup_MissionGuid)     \
  X(Popup_MoveWarring) X(Popup_RemainMovePlus) X(Popup_ImpossibleMission) X(Popup_CongratulationClear)     \
  X(Popup_CongratulationClear_IOS) X(Popup_Combo_Nice) X(Popup_Combo_Perfect) X(Popup_Combo_Fantastic)     \
  X(Popup_Shuffle) X(Popup_ItemUse) X(Popup_ItemBuy) X(Popup_StarChestOpen) X(GetCoin) X(Popup_Loading)    \
  X(Popup_TextLog) X(Popup_LoadQuestion) X(Popup_LoadingTutorial) X(Popup_WeeklyBonus) X(Popup_Roulette)   \
  X(Pop_RewardExcption) X(Popup_NotRewardedAds) X(Popup_SavingBox) X(Popup_LimitedShop)
#define GQ_POPUP_FIELDS_AFTER_TUTORIALS(X) X(Pop_PrimiumTicket) X(Pop_HotTime) X(Pop_CoinAd)

namespace scenes {

class PopupList : public Singleton<PopupList> {
 public:
  static constexpr const char* kTutorialsField = "TutorialsPopupList";
  static constexpr int kFieldCount = 47;

#define GQ_POPUP_FIELD(name) engine::PrefabRef name;
  GQ_POPUP_FIELDS_BEFORE_TUTORIALS(GQ_POPUP_FIELD)
  std::vector<engine::PrefabRef> TutorialsPopupList;
  GQ_POPUP_FIELDS_AFTER_TUTORIALS(GQ_POPUP_FIELD)
#undef GQ_POPUP_FIELD

  // The 47 field names in order.
  static const std::vector<std::string>& FieldNames();
  static bool IsField(const std::string& field);

  // The template of a single field; null for an empty field or an unknown name.
  engine::PrefabRef Get(const std::string& field) const;
  // The mini tutorial template n; null outside the list.
  engine::PrefabRef Tutorial(int n) const;
  // Sets a single field; false for an unknown name or the list field.
  bool Set(const std::string& field, engine::PrefabRef prefab);

  // Templates for every scene's table, kept for the whole run. The scenes a template is shown in
  // may be narrowed (the mission guide only where a stage is played); an empty list means all.
  // False (with a log line) for an unknown field.
  static bool RegisterTemplate(const std::string& field, engine::PrefabRef prefab,
                               std::vector<std::string> sceneNames = {});
  // The mini tutorials by index; template n is named "TutorialsPopupList[n]", the name its popup
  // shows in dumps and the crash log.
  static void RegisterTutorialTemplates(std::vector<engine::PrefabRef> prefabs);
  static void UnregisterTemplate(const std::string& field);
  // Fills this table from the registry for the named scene.
  void FillFromRegistry(const std::string& sceneName);

  bool WantsUpdate() const override { return false; }

 private:
  engine::PrefabRef* Slot(const std::string& field);
  const engine::PrefabRef* Slot(const std::string& field) const;
};

}  // namespace scenes
