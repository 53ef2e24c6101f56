/*
 * Keeps the player's progress, coins, items, switches and dates in memory and mirrors them in the
 * checked store. CreatePlayerStateObject makes the object and loads it at once; after that a
 * setter changes its field and the store together. LoadData and SetCloudData fill the fields
 * directly instead, and SetCloudData then writes everything back through SaveAllData. Most values
 * come from four macro lists that are expanded for setting, loading, saving, dumping and setting
 * by key, while stars are kept by stage number in levelStarCount_. The cloud record is copied
 * field by field in both directions.
 */
#include "foundation/PlayerData.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "foundation/DataContainer.h"
#include "foundation/DontDestroy.h"
#include "foundation/EncryptedPlayerPrefs.h"
#include "foundation/LanguageManager.h"
#include "foundation/SaveDataClass.h"
#include "foundation/SavingInfomation.h"

namespace foundation {

using Prefs = EncryptedPlayerPrefs;

namespace {

// Setter rules of the few values that wrap or cap.
int SetterRule(const char* key, int value) {
  // The two counters wrap: ContinueAdCount takes 4 as it is and turns 5 into 0, and the fail count
  // does the same at 4. SavingCoin stops at its cap. The generated setters apply this; loading and
  // cloud records put their numbers into the fields without it.
  std::string_view k(key);
  if (k == "ContinueAdCount") return value >= 5 ? 0 : value;
  if (k == "Limited_Fail_Count_GameScene") return value >= 4 ? 0 : value;
  if (k == "SavingCoin") return std::min(value, SavingInfomation::isTotalSavingCoin);
  return value;
}

// What a stored whole number may hold: calendar fields their calendar range, the language a
// listed language (0 before the first choice), the stage reached a released stage, counts
// anything from 0.
std::pair<int, int> IntRange(std::string_view key) {
  // Matches by the end of the key, so that one test covers a whole family such as RouletteHour and
  // RewardHour.
  auto ends = [&](std::string_view tail) {
    return key.size() >= tail.size() && key.substr(key.size() - tail.size()) == tail;
  };
  if (key == "Language") return {0, LanguageManager::kLanguageCount};
  if (key == "PresentLevel") return {0, DataContainer::ReleasedStageCount()};
  if (ends("Year")) return {0, 9999};
  if (ends("Month")) return {0, 12};
  if (ends("Hour")) return {0, 23};
  if (ends("Minute") || ends("Second")) return {0, 59};
  // Day keys are listed in full, not matched by their ending, so a new calendar day gets the 0 to
  // 31 limit only once it is added here.
  if (key == "DailyDay" || key == "RouletteDay" || key == "WorldMapDay" || key == "RewardDay" ||
      key == "RateUsDay" || key == "FaceBookDay" || key == "MoreGameDay" || key == "NotificationDay")
    return {0, 31};
  return {0, std::numeric_limits<int>::max()};
}

// A stored whole number read with its check and then its key's range: one that passes the check
// yet cannot be right (a month of 13, a negative coin count) reads as the default, with the key
// named. The stage reached is never cut to the released stages: a build with fewer stages must
// not throw progress away.
int LoadInt(const char* key, int defaultValue) {
  // A failed check has already turned into the default here, so the range test below is aimed at
  // values whose digest was right.
  const int v = Prefs::GetInt(key, defaultValue);
  auto [lo, hi] = IntRange(key);
  // Lifts just the upper end; a negative stage still reads as the default. SetByKey uses IntRange
  // unchanged and does refuse a stage above the released ones.
  if (std::string_view(key) == "PresentLevel") hi = std::numeric_limits<int>::max();
  if (v >= lo && v <= hi) return v;
  engine::Log::Warning("stored value ", key, " is ", v, ", outside ", lo, " to ", hi, "; it reads as its default ", defaultValue);
  // The store is not touched: the odd value stays there until the next save of this key.
  return defaultValue;
}

// The cast to unsigned char is needed because std::tolower is undefined for negative char values,
// which bytes above 127 can be.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A stored date: absent, empty (what a failed check yields) or unreadable text gives the fallback;
// unreadable text also gets a line, since it means an old form or a damaged value.
engine::DateTime ReadDate(const char* key, const engine::DateTime& fallback) {
  if (!Prefs::HasKey(key)) return fallback;
  std::string text = Prefs::GetString(key);
  // No log line here: when the text is empty because its check failed, the read has already
  // reported the key.
  if (text.empty()) return fallback;
  if (auto d = engine::DateTime::ParseIso(text)) return *d;
  engine::Log::Warning("stored date ", key, " \"", text.substr(0, 40), "\" is not in the ISO form; ",
                       fallback.ToIso(), " is used");
  return fallback;
}

// Record dates are texts. An empty one quietly means the earliest date; an unreadable one means
// the same but is logged by field name, without its text.
engine::DateTime DateFromRecord(const char* field, const std::string& text) {
  if (text.empty()) return PlayerData::EarliestDate();
  if (auto d = engine::DateTime::ParseIso(text)) return *d;
  engine::Log::Warning("cloud record date ", field, " is unreadable; the earliest date is used");
  return PlayerData::EarliestDate();
}

// Stage 12 is stored under Star_Level12. SetByKey takes this form apart again, so both must change
// together.
std::string StarKey(int level) { return PlayerData::kStarKeyPrefix + std::to_string(level); }

// Groups the writes made during its lifetime into one store batch, committed by the destructor on
// whatever path the scope is left. The Prefs setters open batches of their own inside it.
struct Batch {
  engine::KeyValueStore& s;
  Batch() : s(Prefs::Store()) { s.BeginBatch(); }
  ~Batch() { s.CommitBatch(); }
};

}  // namespace

// Stored values are not read here; that waits for LoadData.
PlayerData::PlayerData() { Prefs::InstallKeys(); }

// ---------------------------------------------------------------- setters

#define GQ_DEFINE_INT(P, K, M, D)          \
  void PlayerData::Set##P(int value) {     \
    P##_ = SetterRule(K, value);           \
    Prefs::SetInt(K, P##_);                \
  }
// Flags are kept as the whole numbers 0 and 1, so they share the integer form in the store and
// take no setter rule.
#define GQ_DEFINE_FLAG(P, K, M, D)         \
  void PlayerData::Set##P(bool value) {    \
    P##_ = value ? 1 : 0;                  \
    Prefs::SetInt(K, P##_);                \
  }
#define GQ_DEFINE_TEXT(P, K)                             \
  void PlayerData::Set##P(const std::string& value) {    \
    P##_ = value;                                        \
    Prefs::SetString(K, value);                          \
  }
// Dates are stored as ISO text, the form that ReadDate parses back.
#define GQ_DEFINE_DATE(P, K)                                  \
  void PlayerData::Set##P(const engine::DateTime& value) {    \
    P##_ = value;                                             \
    Prefs::SetString(K, value.ToIso());                       \
  }
// The lists drive the setters here and the load, save, dump and by-key code below, so a value
// added to a list gets those five from one entry. The cloud record is not generated: a value that
// should travel with it also needs a line in MakeSaveData and one in SetCloudData.
GQ_PLAYER_INTS(GQ_DEFINE_INT)
GQ_PLAYER_FLAGS(GQ_DEFINE_FLAG)
GQ_PLAYER_TEXTS(GQ_DEFINE_TEXT)
GQ_PLAYER_DATES(GQ_DEFINE_DATE)
#undef GQ_DEFINE_INT
#undef GQ_DEFINE_FLAG
#undef GQ_DEFINE_TEXT
#undef GQ_DEFINE_DATE

void PlayerData::SetIsBuyPrimiumTicket(bool value) {
  // Unlike the listed flags this one is stored as the text "True" or "False", which is why it is
  // handled by hand wherever the lists are expanded.
  IsBuyPrimiumTicket_ = value;
  SaveGameBool("IsBuyPrimiumTicket", value);
}

// ---------------------------------------------------------------- load and save

void PlayerData::LoadData() {
// Fields are assigned directly rather than through the setters, so loading a value does not write
// it back.
#define GQ_LOAD_INT(P, K, M, D) P##_ = LoadInt(K, D);
#define GQ_LOAD_FLAG(P, K, M, D) P##_ = Prefs::GetInt(K, D);
#define GQ_LOAD_TEXT(P, K) P##_ = Prefs::GetString(K, "");
// EarliestDate stands for "no date yet", the same meaning an empty date has in a cloud record.
#define GQ_LOAD_DATE(P, K) P##_ = ReadDate(K, EarliestDate());
  GQ_PLAYER_INTS(GQ_LOAD_INT)
  GQ_PLAYER_FLAGS(GQ_LOAD_FLAG)
  GQ_PLAYER_TEXTS(GQ_LOAD_TEXT)
  GQ_PLAYER_DATES(GQ_LOAD_DATE)
#undef GQ_LOAD_INT
#undef GQ_LOAD_FLAG
#undef GQ_LOAD_TEXT
#undef GQ_LOAD_DATE

  levelStarCount_.clear();
  int total = DataContainer::ReleasedStageCount();
  // Stars of stages beyond the released ones are not loaded, but their keys stay in the store,
  // since nothing here deletes them. A stage that reads 0 gets no entry, which GetLevelStartCount
  // answers as 0 anyway.
  for (int n = 1; n <= total; ++n)
    if (int stars = Prefs::GetInt(StarKey(n), 0); stars != 0) {
      if (stars >= 0 && stars <= 3) levelStarCount_[n] = stars;
      else engine::Log::Warning("stored value ", StarKey(n), " is ", stars, ", outside 0 to 3; the stage has no stars");
    }

  // A missing value and one that fails its check both end as false.
  IsBuyPrimiumTicket_ = Prefs::HasKey("IsBuyPrimiumTicket") && LoadGameBool("IsBuyPrimiumTicket");

  if (Prefs::HasKey("AccDateTime")) {
    // A damaged value is not repaired by the load; nothing reads it after the start anyway.
    AccDateTime_ = ReadDate("AccDateTime", engine::Clock::Now());
  } else {
    // A missing key marks the first start. The time is written at once, so the next load finds it
    // and keeps this moment instead of taking a new one.
    AccDateTime_ = engine::Clock::Now();
    Prefs::SetString("AccDateTime", AccDateTime_.ToIso());
  }
}

// Writes the fields as they stand, without the setter rules. The batch spans the whole save, so
// the store is not committed value by value.
void PlayerData::SaveAllData() {
  Batch batch;
#define GQ_SAVE_INT(P, K, M, D) Prefs::SetInt(K, P##_);
#define GQ_SAVE_TEXT(P, K) Prefs::SetString(K, P##_);
#define GQ_SAVE_DATE(P, K) Prefs::SetString(K, P##_.ToIso());
  // Flags go through the integer macro too, because they are stored as 0 or 1.
  GQ_PLAYER_INTS(GQ_SAVE_INT)
  GQ_PLAYER_FLAGS(GQ_SAVE_INT)
  GQ_PLAYER_TEXTS(GQ_SAVE_TEXT)
  GQ_PLAYER_DATES(GQ_SAVE_DATE)
#undef GQ_SAVE_INT
#undef GQ_SAVE_TEXT
#undef GQ_SAVE_DATE
  SaveGameBool("IsBuyPrimiumTicket", IsBuyPrimiumTicket_);
  Prefs::SetString("AccDateTime", AccDateTime_.ToIso());
  // Opens a batch of its own inside the one above.
  SaveLevel();
}

// ---------------------------------------------------------------- stars

void PlayerData::SetLevelStartCount(int level, int count) {
  // Keeps the best result: with 2 stars held, a 1 changes nothing and a 3 replaces it. A stage
  // without an entry takes the count as given, even 0. The count is not checked against 0 to 3
  // here, though LoadData drops a stored number outside that range.
  auto it = levelStarCount_.find(level);
  if (it == levelStarCount_.end()) levelStarCount_[level] = count;
  else if (count > it->second) it->second = count;
  SaveLevel();
}

int PlayerData::GetLevelStartCount(int level) const {
  // find is used because operator[] would add an entry for the stage asked about, and cannot be
  // called in a const method.
  auto it = levelStarCount_.find(level);
  return it == levelStarCount_.end() ? 0 : it->second;
}

int PlayerData::GetTotalStarCount() const {
  int sum = 0;
  // Counts the entries held in memory, which after a cloud load can include stages beyond the
  // released ones.
  for (auto& [level, stars] : levelStarCount_) sum += stars;
  return sum;
}

void PlayerData::SaveLevel() {
  // Writes the stars of every stage in the map, not just a changed one, and each takes three store
  // entries; the batch turns them into one commit. A stage missing from the map is not written, so
  // an old number under its key would survive.
  Batch batch;
  for (auto& [level, stars] : levelStarCount_) Prefs::SetInt(StarKey(level), stars);
}

// ---------------------------------------------------------------- single keys

void PlayerData::SaveGameInt(const std::string& key, int value) { Prefs::SetInt(key, value); }
// Like the other keyed saves here, this reaches the store alone. If a field of this object uses
// the same key, the field keeps its old value and the next SaveAllData writes that one back.
void PlayerData::SaveGameString(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }
void PlayerData::SaveGameBool(const std::string& key, bool value) { Prefs::SetString(key, value ? "True" : "False"); }
void PlayerData::SaveGameFloat(const std::string& key, float value) { Prefs::SetFloat(key, value); }
// A key must be read with the type it was saved with: the type name is part of the digest, so an
// int read as a float fails its check and gives the default.
int PlayerData::LoadGameInt(const std::string& key, int defaultValue) { return Prefs::GetInt(key, defaultValue); }
std::string PlayerData::LoadGameString(const std::string& key) { return Prefs::GetString(key, ""); }
// Letter case does not matter, but no other text counts as true: "1" and an empty text are both
// false.
bool PlayerData::LoadGameBool(const std::string& key) { return Lower(Prefs::GetString(key, "")) == "true"; }
float PlayerData::LoadGameFloat(const std::string& key) { return Prefs::GetFloat(key, 0.f); }

// ---------------------------------------------------------------- cloud record

SaveDataClass PlayerData::MakeSaveData() const {
  SaveDataClass r;
  r._presentLevel = PresentLevel_;
  r._gold = Gold_;
  r._itemHammer = ItemHammer_;
  r._itemCross = ItemCross_;
  r._itemBomb = ItemBomb_;
  r._itemColor = ItemColor_;
  // Every stage up to the highest with stars, so that a stage without an entry in between keeps
  // its place (and its neighbours theirs).
  int highest = 0;
  // With stars {1: 3, 3: 2, 5: 0} the highest is 3 and the list becomes 3, 0, 2. Stage 5 is left
  // out because it has no stars. Without stars the list is empty.
  for (auto& [level, stars] : levelStarCount_)
    if (stars != 0 && level > highest) highest = level;
  // Stages above the record's limit are cut off here, and the bounds test in the loop below keeps
  // their stars from being written past the end of the list.
  highest = std::min(highest, SaveDataClass::kMaxStages);
  r._levelStarCount.assign(static_cast<size_t>(highest), 0);
  for (auto& [level, stars] : levelStarCount_)
    if (level >= 1 && level <= highest) r._levelStarCount[static_cast<size_t>(level - 1)] = stars;
  r._dailyYear = DailyYear_;
  r._dailyMonth = DailyMonth_;
  r._dailyDay = DailyDay_;
  r._weeklyXDay = WeeklyXDay_;
  r._rateUsYear = RateUsYear_;
  r._rateUsMonth = RateUsMonth_;
  r._rateUsDay = RateUsDay_;
  r._faceBookYear = FaceBookYear_;
  r._faceBookMonth = FaceBookMonth_;
  r._faceBookDay = FaceBookDay_;
  r._moreGameYear = MoreGameYear_;
  r._moreGameMonth = MoreGameMonth_;
  r._moreGameDay = MoreGameDay_;
  r._notificationYear = NotificationYear_;
  r._notificationMonth = NotificationMonth_;
  r._notificationDay = NotificationDay_;
  r._notificationHour = NotificationHour_;
  r._isPlayBGM = IsPlayBGM_;
  r._isPlaySFX = IsPlaySFX_;
  r._isAdsFree = IsAdsFree_;
  r._language = NumLanguage_;
  r._isTermsOfUse_KR = IsTermsOfUse_KR_;
  r._isTermsOfUse_EU = IsTermsOfUse_EU_;
  r._isRateUs = IsRateUs_;
  r._RouletteYear = RouletteYear_;
  r._RouletteMonth = RouletteMonth_;
  r._RouletteDay = RouletteDay_;
  r._RouletteHour = RouletteHour_;
  r._RouletteMinute = RouletteMinute_;
  r._RouletteSecond = RouletteSecond_;
  r._worldMapYear = WorldMapYear_;
  r._worldMapMonth = WorldMapMonth_;
  r._worldMapDay = WorldMapDay_;
  r._worldMapHour = WorldMapHour_;
  r._worldMapMinute = WorldMapMinute_;
  r._worldMapSecond = WorldMapSecond_;
  r._isDailyRoulette = IsDailyRoulette_;
  r._isAdsRoulette = IsAdsRoulette_;
  r._isPush = IsPush_;
  // Written as 0 whatever the state, and SetCloudData does not read it back.
  r._isGpgsLogin = 0;
  r._savingCoin = SavingCoin_;
  r._starBoxOpenCount = StarBoxOpenCount_;
  r._clearCount = ClearCount_;
  r._RewardYear = RewardYear_;
  r._RewardMonth = RewardMonth_;
  r._RewardDay = RewardDay_;
  r._RewardHour = RewardHour_;
  r._RewardMinute = RewardMinute_;
  r._RewardSecond = RewardSecond_;
  r._primiumTicketStar = PrimiumTicketStar_;
  r._primiumTicketLevel = PrimiumTicketLevel_;
  r._primiumTicketReceiveLevel_primium = PrimiumTicketReceiveLevel_primium_;
  r._primiumTicketReceiveLevel_free = PrimiumTicketReceiveLevel_free_;
  r._buyprimiumTicket = IsBuyPrimiumTicket_;
  // Dates travel as ISO text and come back through DateFromRecord.
  r._primiumTicketRewardDate = PrimiumTicketRewardDate_.ToIso();
  r._mainPackageCheck = MainPackageCheck_;
  r.mainPackageTime = MainPackageTime_.ToIso();
  r.mainPackageChangeCheckTime = MainPackageChangeCheckTime_.ToIso();
  r.hotTime_LastGetDateTime1 = HotTime_LastGetDateTime1_.ToIso();
  r.hotTime_LastGetDateTime2 = HotTime_LastGetDateTime2_.ToIso();
  r._continueAdCount = ContinueAdCount_;
  r._stage_Continue_Count = Stage_Continue_Count_;
  // The limited-offer values and vibration are the device's own: written empty, never read.
  return r;
}

std::string PlayerData::ToJsonData() const { return MakeSaveData().ToJson(); }

void PlayerData::SetCloudData(const SaveDataClass& d) {
  // The fields take the record's values as they are. Calling the setters instead would apply the
  // setter rules and write to the store once per value; here the one SaveAllData at the end stores
  // the lot.
  PresentLevel_ = d._presentLevel;
  Gold_ = d._gold;
  ItemHammer_ = d._itemHammer;
  ItemCross_ = d._itemCross;
  ItemBomb_ = d._itemBomb;
  ItemColor_ = d._itemColor;
  DailyYear_ = d._dailyYear;
  DailyMonth_ = d._dailyMonth;
  DailyDay_ = d._dailyDay;
  WeeklyXDay_ = d._weeklyXDay;
  RateUsYear_ = d._rateUsYear;
  RateUsMonth_ = d._rateUsMonth;
  RateUsDay_ = d._rateUsDay;
  FaceBookYear_ = d._faceBookYear;
  FaceBookMonth_ = d._faceBookMonth;
  FaceBookDay_ = d._faceBookDay;
  MoreGameYear_ = d._moreGameYear;
  MoreGameMonth_ = d._moreGameMonth;
  MoreGameDay_ = d._moreGameDay;
  NotificationYear_ = d._notificationYear;
  NotificationMonth_ = d._notificationMonth;
  NotificationDay_ = d._notificationDay;
  NotificationHour_ = d._notificationHour;
  IsPlayBGM_ = d._isPlayBGM;
  IsPlaySFX_ = d._isPlaySFX;
  IsAdsFree_ = d._isAdsFree;
  // Just the number changes here; the labels on screen follow when LanguageManager applies a
  // language.
  NumLanguage_ = d._language;
  IsTermsOfUse_KR_ = d._isTermsOfUse_KR;
  IsTermsOfUse_EU_ = d._isTermsOfUse_EU;
  IsRateUs_ = d._isRateUs;
  RouletteYear_ = d._RouletteYear;
  RouletteMonth_ = d._RouletteMonth;
  RouletteDay_ = d._RouletteDay;
  RouletteHour_ = d._RouletteHour;
  RouletteMinute_ = d._RouletteMinute;
  RouletteSecond_ = d._RouletteSecond;
  WorldMapYear_ = d._worldMapYear;
  WorldMapMonth_ = d._worldMapMonth;
  WorldMapDay_ = d._worldMapDay;
  WorldMapHour_ = d._worldMapHour;
  WorldMapMinute_ = d._worldMapMinute;
  WorldMapSecond_ = d._worldMapSecond;
  IsDailyRoulette_ = d._isDailyRoulette;
  IsAdsRoulette_ = d._isAdsRoulette;
  IsPush_ = d._isPush;
  SavingCoin_ = d._savingCoin;
  StarBoxOpenCount_ = d._starBoxOpenCount;
  ClearCount_ = d._clearCount;
  RewardYear_ = d._RewardYear;
  RewardMonth_ = d._RewardMonth;
  RewardDay_ = d._RewardDay;
  RewardHour_ = d._RewardHour;
  RewardMinute_ = d._RewardMinute;
  RewardSecond_ = d._RewardSecond;
  PrimiumTicketStar_ = d._primiumTicketStar;
  PrimiumTicketLevel_ = d._primiumTicketLevel;
  PrimiumTicketReceiveLevel_primium_ = d._primiumTicketReceiveLevel_primium;
  PrimiumTicketReceiveLevel_free_ = d._primiumTicketReceiveLevel_free;
  IsBuyPrimiumTicket_ = d._buyprimiumTicket;
  PrimiumTicketRewardDate_ = DateFromRecord("_primiumTicketRewardDate", d._primiumTicketRewardDate);
  MainPackageCheck_ = d._mainPackageCheck;
  MainPackageTime_ = DateFromRecord("mainPackageTime", d.mainPackageTime);
  MainPackageChangeCheckTime_ = DateFromRecord("mainPackageChangeCheckTime", d.mainPackageChangeCheckTime);
  HotTime_LastGetDateTime1_ = DateFromRecord("hotTime_LastGetDateTime1", d.hotTime_LastGetDateTime1);
  HotTime_LastGetDateTime2_ = DateFromRecord("hotTime_LastGetDateTime2", d.hotTime_LastGetDateTime2);
  ContinueAdCount_ = d._continueAdCount;
  Stage_Continue_Count_ = d._stage_Continue_Count;

  // The record's stars replace the local ones; every released stage gets an entry.
  size_t n = std::min(d._levelStarCount.size(), static_cast<size_t>(SaveDataClass::kMaxStages));
  // Takes over the whole list up to the record's limit, including stages this build has not
  // released, so their stars are kept and saved as well.
  for (size_t j = 0; j < n; ++j) levelStarCount_[static_cast<int>(j) + 1] = d._levelStarCount[j];
  int total = DataContainer::ReleasedStageCount();
  // With 4 released stages and a record of 3, 2, stages 3 and 4 get 0. The zero entries matter:
  // SaveLevel writes what is in the map, so without them the old stars would stay in the store and
  // return at the next load.
  for (int s = 1; s <= total; ++s)
    levelStarCount_[s] = static_cast<size_t>(s - 1) < n ? d._levelStarCount[static_cast<size_t>(s - 1)] : 0;

  SaveAllData();
}

bool PlayerData::LoadCloudText(const std::string& text) {
  // Starts from the present state, not from an empty record, so a field the reader leaves alone
  // keeps its current value. The reader fills this local copy, so unreadable text changes neither
  // the fields nor the store.
  SaveDataClass record = MakeSaveData();
  if (!SaveDataClass::ReadJson(text, record)) return false;
  SetCloudData(record);
  return true;
}

// ---------------------------------------------------------------- by key

engine::Json PlayerData::ValuesByKey() const {
  // The keys are the storage keys, and ints and flags both appear as numbers. Values come from
  // memory, so an entry changed directly in the store does not show until the next load.
  engine::Json j = engine::Json::object();
#define GQ_DUMP_INT(P, K, M, D) j[K] = P##_;
#define GQ_DUMP_TEXT(P, K) j[K] = P##_;
#define GQ_DUMP_DATE(P, K) j[K] = P##_.ToIso();
  GQ_PLAYER_INTS(GQ_DUMP_INT)
  GQ_PLAYER_FLAGS(GQ_DUMP_INT)
  GQ_PLAYER_TEXTS(GQ_DUMP_TEXT)
  GQ_PLAYER_DATES(GQ_DUMP_DATE)
#undef GQ_DUMP_INT
#undef GQ_DUMP_TEXT
#undef GQ_DUMP_DATE
  j["IsBuyPrimiumTicket"] = IsBuyPrimiumTicket_ ? "True" : "False";
  j["AccDateTime"] = AccDateTime_.ToIso();
  // Lists the stages that have an entry, so a missing star key means 0 stars.
  for (auto& [level, stars] : levelStarCount_) j[StarKey(level)] = stars;
  return j;
}

bool PlayerData::SetByKey(const std::string& key, const engine::Json& value, std::string* error) {
  // Answers false so that a branch can return it directly. The caller may pass no error text.
  auto fail = [&](const std::string& why) {
    if (error) *error = key + ": " + why;
    return false;
  };
  // A count is a whole number, never true or false; only a flag takes those.
  auto asInt = [&](int& out, int lo, int hi) {
    // out is written only on success.
    auto n = value.is_boolean() ? std::nullopt : engine::WholeInRange(value, lo, hi);
    if (n) out = static_cast<int>(*n);
    return n.has_value();
  };
  // Accepts true, false, 0 and 1, and hands on 0 or 1.
  auto asFlag = [&](int& out) {
    if (!value.is_boolean()) return asInt(out, 0, 1);
    out = value.get<bool>() ? 1 : 0;
    return true;
  };
  auto range = [](int lo, int hi) { return " from " + std::to_string(lo) + " to " + std::to_string(hi); };
  int i = 0;
// A value answers to its storage key or to its setter's name. The range test comes first and the
// setter rule after it: a ContinueAdCount of 5 is accepted here and then stored as 0.
#define GQ_SET_INT(P, K, M, D)                                                    \
  if (key == K || key == #P) {                                                    \
    const auto [lo, hi] = IntRange(K);                                            \
    if (!asInt(i, lo, hi)) return fail("wants a whole number" + range(lo, hi));   \
    Set##P(i);                                                                    \
    return true;                                                                  \
  }
#define GQ_SET_FLAG(P, K, M, D)                             \
  if (key == K || key == #P) {                              \
    if (!asFlag(i)) return fail("wants true/false or 0/1");     \
    Set##P(i == 1);                                         \
    return true;                                            \
  }
#define GQ_SET_TEXT(P, K)                                   \
  if (key == K || key == #P) {                              \
    if (!value.is_string()) return fail("wants a text");    \
    Set##P(value.get<std::string>());                       \
    return true;                                            \
  }
// Here unreadable text is refused and the old date stays, whereas a load would fall back to the
// earliest date.
#define GQ_SET_DATE(P, K)                                                     \
  if (key == K || key == #P) {                                                \
    auto d = value.is_string() ? engine::DateTime::ParseIso(value.get<std::string>()) : std::nullopt; \
    if (!d) return fail("wants an ISO date");                                 \
    Set##P(*d);                                                               \
    return true;                                                              \
  }
  // "Coin" is what testers call it.
  if (key == "Coin") return SetByKey("Gold", value, error);
  // Each expansion is a chain of ifs that returns at the first match, so the code below is reached
  // just for names outside the four lists.
  GQ_PLAYER_INTS(GQ_SET_INT)
  GQ_PLAYER_FLAGS(GQ_SET_FLAG)
  GQ_PLAYER_TEXTS(GQ_SET_TEXT)
  GQ_PLAYER_DATES(GQ_SET_DATE)
#undef GQ_SET_INT
#undef GQ_SET_FLAG
#undef GQ_SET_TEXT
#undef GQ_SET_DATE
  if (key == "IsBuyPrimiumTicket") {
    // A text other than "true" in some letter case sets false and is not refused; a number is
    // refused.
    if (value.is_boolean()) SetIsBuyPrimiumTicket(value.get<bool>());
    else if (value.is_string()) SetIsBuyPrimiumTicket(Lower(value.get<std::string>()) == "true");
    else return fail("wants true/false");
    return true;
  }
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test.
  if (key.rfind(kStarKeyPrefix, 0) == 0) {
    std::string digits = key.substr(std::string(kStarKeyPrefix).size());
    // At most five digits, so std::stoi below can neither throw nor overflow. Leading zeros pass:
    // Star_Level007 means stage 7.
    bool ok = !digits.empty() && digits.size() < 6 &&
              std::all_of(digits.begin(), digits.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    if (!ok) return fail("wants Star_Level<stage>");
    const int level = std::stoi(digits);
    const int released = DataContainer::ReleasedStageCount();
    if (level < 1 || level > released) return fail("stages count from 1 to " + std::to_string(released));
    if (!asInt(i, 0, 3)) return fail("wants a whole number of stars" + range(0, 3));
    // Set as given (not the best-result rule), so tests can lower stars too.
    levelStarCount_[level] = i;
    // Saves the whole map, as SetLevelStartCount does.
    SaveLevel();
    return true;
  }
  return fail("no such player value");
}

}  // namespace foundation

// ---------------------------------------------------------------- kept object

engine::GameObject* CreatePlayerStateObject() {
  // Adding the component runs the constructor, which installs the keys before LoadData reads the
  // first checked value.
  engine::GameObject* obj = engine::GameObject::Create("PlayerData");
  auto* player = obj->AddComponent<foundation::PlayerData>();
  obj->AddComponent<foundation::DontDestroy>();
  // Kept at once: the object is made before any scene, and a load may come before its Start.
  engine::GameObject::DontDestroyOnLoad(obj);
  // Loaded before the object is handed out. If a save came first, SaveAllData would write unloaded
  // fields over the stored progress.
  player->LoadData();
  return obj;
}
