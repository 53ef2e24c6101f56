// The cloud-save record: the player's carried state as one JSON object, in the field order below,
// stored in the game service's saved game. A cloud text is outside input: reading it never
// throws, a field the text lacks keeps the record's value (the caller starts the record from the
// local state), and a value out of its range is clamped or refused with a log line.
#pragma once

#include <string>
#include <vector>

// Field type, JSON key, and the rule the reader applies (see SaveDataClass.cpp).
#define GQ_SAVE_DATA_FIELDS(X)                                  \
  X(int, _presentLevel, kCount)                                 \
  X(int, _gold, kCount)                                         \
  X(int, _itemHammer, kCount)                                   \
  X(int, _itemCross, kCount)                                    \
  X(int, _itemBomb, kCount)                                     \
  X(int, _itemColor, kCount)                                    \
  X(std::vector<int>, _levelStarCount, kStars)                  \
  X(int, _dailyYear, kYear)                                     \
  X(int, _dailyMonth, kMonth)                                   \
  X(int, _dailyDay, kDay)                                       \
  X(int, _weeklyXDay, kCount)                                   \
  X(int, _rateUsYear, kYear)                                    \
  X(int, _rateUsMonth, kMonth)                                  \
  X(int, _rateUsDay, kDay)                                      \
  X(int, _faceBookYear, kYear)                                  \
  X(int, _faceBookMonth, kMonth)                                \
  X(int, _faceBookDay, kDay)                                    \
  X(int, _moreGameYear, kYear)                                  \
  X(int, _moreGameMonth, kMonth)                                \
  X(int, _moreGameDay, kDay)                                    \
  X(int, _notificationYear, kYear)                              \
  X(int, _notificationMonth, kMonth)                            \
  X(int, _notificationDay, kDay)                                \
  X(int, _notificationHour, kHour)                              \
  X(int, _isPlayBGM, kFlag)                                     \
  X(int, _isPlaySFX, kFlag)                                     \
  X(int, _isAdsFree, kFlag)                                     \
  X(int, _language, kLanguage)                                  \
  X(int, _isTermsOfUse_KR, kFlag)                               \
  X(int, _isTermsOfUse_EU, kFlag)                               \
  X(int, _isRateUs, kFlag)                                      \
  X(int, _RouletteYear, kYear)                                  \
  X(int, _RouletteMonth, kMonth)                                \
  X(int, _RouletteDay, kDay)                                    \
  X(int, _RouletteHour, kHour)                                  \
  X(int, _RouletteMinute, kMinute)                              \
  X(int, _RouletteSecond, kMinute)                              \
  X(int, _worldMapYear, kYear)                                  \
  X(int, _worldMapMonth, kMonth)                                \
  X(int, _worldMapDay, kDay)                                    \
  X(int, _worldMapHour, kHour)                                  \
  X(int, _worldMapMinute, kMinute)                              \
  X(int, _worldMapSecond, kMinute)                              \
  X(int, _isDailyRoulette, kFlag)                               \
  X(int, _isAdsRoulette, kFlag)                                 \
  X(int, _isPush, kFlag)                                        \
  X(int, _isGpgsLogin, kNotCarried)                             \
  X(int, _savingCoin, kSavingCoin)                              \
  X(int, _starBoxOpenCount, kCount)                             \
  X(int, _clearCount, kCount)                                   \
  X(int, _RewardYear, kYear)                                    \
  X(int, _RewardMonth, kMonth)                                  \
  X(int, _RewardDay, kDay)                                      \
  X(int, _RewardHour, kHour)                                    \
  X(int, _RewardMinute, kMinute)                                \
  X(int, _RewardSecond, kMinute)                                \
  X(int, _primiumTicketStar, kCount)                            \
  X(int, _primiumTicketLevel, kCount)                           \
  X(int, _primiumTicketReceiveLevel_primium, kCount)            \
  X(int, _primiumTicketReceiveLevel_free, kCount)               \
  X(bool, _buyprimiumTicket, kBool)                             \
  X(std::string, _primiumTicketRewardDate, kDate)               \
  X(int, _mainPackageCheck, kCount)                             \
  X(std::string, mainPackageTime, kDate)                        \
  X(std::string, mainPackageChangeCheckTime, kDate)             \
  X(std::string, hotTime_LastGetDateTime1, kDate)               \
  X(std::string, hotTime_LastGetDateTime2, kDate)               \
  X(int, _continueAdCount, kContinueAd)                         \
  X(int, _stage_Continue_Count, kCount)                         \
  X(int, _dontShowUpForWeek_Limited, kNotCarried)               \
  X(std::string, _dontShowUpForWeek_Date, kNotCarried)          \
  X(std::string, _limited_Shown_Date_MainScene, kNotCarried)    \
  X(int, _limited_Shown_Day_Shop, kNotCarried)                  \
  X(int, _limited_Bought_Day, kNotCarried)                      \
  X(int, _limited_Fail_Count_GameScene, kNotCarried)            \
  X(int, _limited_Shown_Day_GameScene, kNotCarried)             \
  X(int, _isVibOn, kNotCarried)

namespace foundation {

struct SaveDataClass {
#define GQ_SAVE_DATA_FIELD(type, name, rule) type name{};
  GQ_SAVE_DATA_FIELDS(GQ_SAVE_DATA_FIELD)
#undef GQ_SAVE_DATA_FIELD

  // Stages beyond this are not read from a cloud text (a text cannot make the game write
  // millions of keys).
  static constexpr int kMaxStages = 10000;

  // One compact JSON object, fields in declaration order.
  std::string ToJson() const;
  // Reads text over record. False (record untouched) when the text is not a JSON object.
  static bool ReadJson(const std::string& text, SaveDataClass& record);
};

}  // namespace foundation
