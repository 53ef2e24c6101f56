// Everything the game keeps about the player between runs: progress, coins and boosters, stars
// per stage, settings, and the time stamps and counters of the reward features. It lives on a
// kept object, is loaded once at boot, and every setter writes its key through the tamper-checked
// store before it returns, so there is no save on exit and nothing to flush. Reads are plain
// field reads; only LoadData reads the store.
//
// Yes/no values are held as ints and read true only when exactly 1, as they are stored. Dates are
// stored in one fixed form (ISO 8601, never the device's culture), so a save moves between
// devices and locales unchanged.
#pragma once

#include <map>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "foundation/Singleton.h"

namespace foundation {
struct SaveDataClass;
}

// The key tables: property, storage key, value when the object is made, default when loading.
#define GQ_PLAYER_INTS(X)                                                        \
  X(PresentLevel, "PresentLevel", 0, 0)                                          \
  X(Gold, "Gold", 0, 0)                                                          \
  X(ItemHammer, "ItemHammer", 0, 3)                                              \
  X(ItemCross, "ItemCross", 0, 3)                                                \
  X(ItemBomb, "ItemBomb", 0, 3)                                                  \
  X(ItemColor, "ItemColor", 0, 3)                                                \
  X(ClearCount, "ClearCount", 0, 0)                                              \
  X(Stage_Continue_Count, "Stage_Continue_Count", 0, 0)                          \
  X(ContinueAdCount, "ContinueAdCount", 0, 0)                                    \
  X(NumLanguage, "Language", 0, 0)                                               \
  X(DailyYear, "DailyYear", 0, 0)                                                \
  X(DailyMonth, "DailyMonth", 0, 0)                                              \
  X(DailyDay, "DailyDay", 0, 0)                                                  \
  X(WeeklyXDay, "WeeklyXDay", 0, 0)                                              \
  X(RouletteYear, "RouletteYear", 0, 0)                                          \
  X(RouletteMonth, "RouletteMonth", 0, 0)                                        \
  X(RouletteDay, "RouletteDay", 0, 0)                                            \
  X(RouletteHour, "RouletteHour", 0, 0)                                          \
  X(RouletteMinute, "RouletteMinute", 0, 0)                                      \
  X(RouletteSecond, "RouletteSecond", 0, 0)                                      \
  X(WorldMapYear, "WorldMapYear", 0, 0)                                          \
  X(WorldMapMonth, "WorldMapMonth", 0, 0)                                        \
  X(WorldMapDay, "WorldMapDay", 0, 0)                                            \
  X(WorldMapHour, "WorldMapHour", 0, 0)                                          \
  X(WorldMapMinute, "WorldMapMinute", 0, 0)                                      \
  X(WorldMapSecond, "WorldMapSecond", 0, 0)                                      \
  X(RewardYear, "RewardYear", 0, 0)                                              \
  X(RewardMonth, "RewardMonth", 0, 0)                                            \
  X(RewardDay, "RewardDay", 0, 0)                                                \
  X(RewardHour, "RewardHour", 0, 0)                                              \
  X(RewardMinute, "RewardMinute", 0, 0)                                          \
  X(RewardSecond, "RewardSecond", 0, 0)                                          \
  X(RateUsYear, "RateUsYear", 0, 0)                                              \
  X(RateUsMonth, "RateUsMonth", 0, 0)                                            \
  X(RateUsDay, "RateUsDay", 0, 0)                                                \
  X(FaceBookYear, "FaceBookYear", 0, 0)                                          \
  X(FaceBookMonth, "FaceBookMonth", 0, 0)                                        \
  X(FaceBookDay, "FaceBookDay", 0, 0)                                            \
  X(MoreGameYear, "MoreGameYear", 0, 0)                                          \
  X(MoreGameMonth, "MoreGameMonth", 0, 0)                                        \
  X(MoreGameDay, "MoreGameDay", 0, 0)                                            \
  X(NotificationYear, "NotificationYear", 0, 0)                                  \
  X(NotificationMonth, "NotificationMonth", 0, 0)                                \
  X(NotificationDay, "NotificationDay", 0, 0)                                    \
  X(NotificationHour, "NotificationHour", 0, 0)                                  \
  X(Limited_Bought_Day, "Limited_Bought_Day", 0, 0)                              \
  X(Limited_Shown_Day_Shop, "Limited_Shown_Day_Shop", 0, 0)                      \
  X(Limited_Shown_Day_GameScene, "Limited_Shown_Day_GameScene", 0, 0)            \
  X(Limited_Fail_Count_GameScene, "Limited_Fail_Count_GameScene", 0, 0)          \
  X(PrimiumTicketStar, "PrimiumTicketStar", 0, 0)                                \
  X(PrimiumTicketLevel, "PrimiumTicketLevel", 0, 0)                              \
  X(PrimiumTicketReceiveLevel_primium, "PrimiumTicketReceiveLevel_primium", 0, 0) \
  X(PrimiumTicketReceiveLevel_free, "PrimiumTicketReceiveLevel_free", 0, 0)      \
  X(MainPackageCheck, "MainPackageCheck", 0, 0)                                  \
  X(SavingCoin, "SavingCoin", 0, 0)                                              \
  X(StarBoxOpenCount, "StarBoxOpenCount", 0, 0)                                  \
  X(ReturnBonus, "ReturnBonus", 0, 0)

#define GQ_PLAYER_FLAGS(X)                                          \
  X(IsVibOn, "IsVibOn", 0, 1)                                       \
  X(IsPlayBGM, "IsPlayBGM", 1, 1)                                   \
  X(IsPlaySFX, "IsPlaySFX", 1, 1)                                   \
  X(IsPush, "IsPush", 1, 1)                                         \
  X(IsTermsOfUse_KR, "IsTermsOfUse_KR", 0, 0)                       \
  X(IsTermsOfUse_EU, "IsTermsOfUse_EU", 0, 0)                       \
  X(IsRateUs, "IsRateUs", 0, 0)                                     \
  X(IsAdsFree, "IsAdsFree", 0, 0)                                   \
  X(IsGpgsLogin, "IsGpgsLogin", 0, 0)                               \
  X(IsDailyRoulette, "IsDailyRoulette", 0, 0)                       \
  X(IsAdsRoulette, "IsAdsRoulette", 0, 0)                           \
  X(DontShowUpForWeek_Limited, "DontShowUpForWeek_Limited", 0, 0)

// Texts as their users write them (year_month_day).
#define GQ_PLAYER_TEXTS(X)                               \
  X(DontShowUpForWeek_Date, "DontShowUpForWeek_Date")    \
  X(Limited_Shown_Date_MainScene, "Limited_Shown_Date_MainScene")

// Dates: absent, empty or unreadable text loads as the earliest date.
#define GQ_PLAYER_DATES(X)                                        \
  X(PrimiumTicketRewardDate, "PrimiumTicketRewardDate")           \
  X(MainPackageTime, "MainPackageTime")                           \
  X(MainPackageChangeCheckTime, "MainPackageChangeCheckTime")     \
  X(HotTime_LastGetDateTime1, "HotTime_LastGetDateTime1")         \
  X(HotTime_LastGetDateTime2, "HotTime_LastGetDateTime2")

namespace foundation {

class PlayerData : public Singleton<PlayerData> {
 public:
  PlayerData();
  bool WantsUpdate() const override { return false; }

#define GQ_DECLARE_INT(P, K, M, D) \
  int P() const { return P##_; }   \
  void Set##P(int value);
#define GQ_DECLARE_FLAG(P, K, M, D)  \
  bool P() const { return P##_ == 1; } \
  void Set##P(bool value);
#define GQ_DECLARE_TEXT(P, K)                         \
  const std::string& P() const { return P##_; }       \
  void Set##P(const std::string& value);
#define GQ_DECLARE_DATE(P, K)                          \
  const engine::DateTime& P() const { return P##_; }  \
  void Set##P(const engine::DateTime& value);
  GQ_PLAYER_INTS(GQ_DECLARE_INT)
  GQ_PLAYER_FLAGS(GQ_DECLARE_FLAG)
  GQ_PLAYER_TEXTS(GQ_DECLARE_TEXT)
  GQ_PLAYER_DATES(GQ_DECLARE_DATE)
#undef GQ_DECLARE_INT
#undef GQ_DECLARE_FLAG
#undef GQ_DECLARE_TEXT
#undef GQ_DECLARE_DATE

  // Stored as the text "True" or "False", read only when its key exists.
  bool IsBuyPrimiumTicket() const { return IsBuyPrimiumTicket_; }
  void SetIsBuyPrimiumTicket(bool value);
  // The first run's start; stored once, when the key is absent at load.
  const engine::DateTime& AccDateTime() const { return AccDateTime_; }

  // The date that stands for "never": absent, empty and unreadable dates load as it.
  static engine::DateTime EarliestDate() { return {1, 1, 1, 0, 0, 0}; }

  // Reads every key with its default; once at boot.
  void LoadData();
  // Writes every key (the same set LoadData reads) in one transaction; after a cloud load.
  void SaveAllData();

  // Stars: the best result per stage stays; every change rewrites the star keys at once.
  void SetLevelStartCount(int level, int count);
  int GetLevelStartCount(int level) const;
  int GetTotalStarCount() const;
  // Writes every entry of the star map as one transaction, so a kill leaves all old or all new.
  void SaveLevel();
  const std::map<int, int>& LevelStarCount() const { return levelStarCount_; }

  // One key at a time, tamper-checked, for other subsystems' own keys.
  void SaveGameInt(const std::string& key, int value);
  void SaveGameString(const std::string& key, const std::string& value);
  void SaveGameBool(const std::string& key, bool value);
  void SaveGameFloat(const std::string& key, float value);
  int LoadGameInt(const std::string& key, int defaultValue);
  std::string LoadGameString(const std::string& key);
  bool LoadGameBool(const std::string& key);
  float LoadGameFloat(const std::string& key);
  void SaveData(const std::string& key, int value) { SaveGameInt(key, value); }
  void SaveData(const std::string& key, bool value) { SaveGameBool(key, value); }

  // The cloud record of the current state, and its JSON text.
  SaveDataClass MakeSaveData() const;
  std::string ToJsonData() const;
  // Replaces the carried values by the record's and stores every key.
  void SetCloudData(const SaveDataClass& data);
  // Reads a cloud text over the current state (a field the text lacks keeps its value, bad
  // values are clamped or refused) and applies it; false, state untouched, for unreadable text.
  bool LoadCloudText(const std::string& text);

  // Every value by its storage key (stars as "Star_Level" + n), for dumps and checks.
  engine::Json ValuesByKey() const;
  // Sets one value by storage key or property name through its setter; false for an unknown
  // key or a value of the wrong kind, with the reason in error.
  bool SetByKey(const std::string& key, const engine::Json& value, std::string* error = nullptr);

  static constexpr const char* kStarKeyPrefix = "Star_Level";

 private:
#define GQ_FIELD_INT(P, K, M, D) int P##_ = M;
#define GQ_FIELD_TEXT(P, K) std::string P##_;
#define GQ_FIELD_DATE(P, K) engine::DateTime P##_ = EarliestDate();
  GQ_PLAYER_INTS(GQ_FIELD_INT)
  GQ_PLAYER_FLAGS(GQ_FIELD_INT)
  GQ_PLAYER_TEXTS(GQ_FIELD_TEXT)
  GQ_PLAYER_DATES(GQ_FIELD_DATE)
#undef GQ_FIELD_INT
#undef GQ_FIELD_TEXT
#undef GQ_FIELD_DATE
  bool IsBuyPrimiumTicket_ = false;
  engine::DateTime AccDateTime_ = EarliestDate();
  std::map<int, int> levelStarCount_;
};

}  // namespace foundation

// Makes the kept "PlayerData" object (PlayerData and DontDestroy) and loads the player state;
// the app calls it at start, before the boot scene exists.
engine::GameObject* CreatePlayerStateObject();
