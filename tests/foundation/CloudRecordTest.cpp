// The cloud-save record: its JSON form, a round trip through another device, fields the text
// lacks, values out of range, stars with gaps, and texts that are not records at all.
#include "PlayerStateFixture.h"
#include "engine/core/Json.h"
#include "foundation/SaveDataClass.h"

using foundation::PlayerData;
using foundation::SaveDataClass;
using Prefs = foundation::EncryptedPlayerPrefs;

TEST_F(PlayerStateTest, TheRecordIsOneCompactObjectInFieldOrderWithStarsAsAList) {
  PlayerData& p = Start();
  p.SetLevelStartCount(1, 3);
  p.SetLevelStartCount(2, 2);
  p.SetLevelStartCount(3, 1);
  p.SetIsBuyPrimiumTicket(true);
  std::string text = p.ToJsonData();
  EXPECT_EQ(text.rfind("{\"_presentLevel\":0,\"_gold\":0,\"_itemHammer\":3,", 0), 0u) << text;
  EXPECT_EQ(text.find(' '), std::string::npos);
  auto j = engine::ParseJson(text);
  ASSERT_TRUE(j.is_object());
  EXPECT_EQ(j["_levelStarCount"], engine::Json::parse("[3,2,1]"));
  EXPECT_EQ(j["_buyprimiumTicket"], true);
  EXPECT_EQ(j["_isGpgsLogin"], 0);
  EXPECT_EQ(j["_isVibOn"], 0);
  EXPECT_EQ(j["_dontShowUpForWeek_Date"], "");
  EXPECT_EQ(j.begin().key(), "_presentLevel");
  EXPECT_EQ((--j.end()).key(), "_isVibOn");
  EXPECT_EQ(j.size(), 77u);
}

TEST_F(PlayerStateTest, ARecordCarriesTheStateToAnotherDeviceButNotTheDevicesOwnValues) {
  PlayerData& p = Start();
  p.SetGold(1234);
  p.SetItemColor(7);
  p.SetPresentLevel(12);
  p.SetLevelStartCount(1, 3);
  p.SetLevelStartCount(4, 2);  // stages 2 and 3 have no stars: the gap keeps its place
  p.SetRouletteYear(2026);
  p.SetRouletteMonth(3);
  p.SetRouletteDay(14);
  p.SetRouletteHour(23);
  p.SetRouletteMinute(5);
  p.SetRouletteSecond(59);
  p.SetWorldMapSecond(30);
  p.SetRewardHour(8);
  p.SetIsPush(false);
  p.SetPrimiumTicketRewardDate({2026, 3, 1, 12, 0, 0});
  p.SetContinueAdCount(3);
  p.SetIsBuyPrimiumTicket(true);
  std::string text = p.ToJsonData();

  // Another device: its own vibration, sign-in and limited-offer values.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  PlayerData& q = Restart();
  q.SetIsVibOn(false);
  q.SetIsGpgsLogin(true);
  q.SetLimited_Bought_Day(20260310);
  q.SetDontShowUpForWeek_Date("2026_3_10");
  ASSERT_TRUE(q.LoadCloudText(text));
  PlayerData& r = Restart();  // and what was stored, not only what is in memory
  EXPECT_EQ(r.Gold(), 1234);
  EXPECT_EQ(r.ItemColor(), 7);
  EXPECT_EQ(r.PresentLevel(), 12);
  EXPECT_EQ(r.GetLevelStartCount(1), 3);
  EXPECT_EQ(r.GetLevelStartCount(2), 0);
  EXPECT_EQ(r.GetLevelStartCount(4), 2);
  EXPECT_EQ(r.GetTotalStarCount(), 5);
  EXPECT_EQ(r.RouletteYear(), 2026);
  EXPECT_EQ(r.RouletteSecond(), 59);
  EXPECT_EQ(r.WorldMapSecond(), 30);
  EXPECT_EQ(r.RewardHour(), 8);
  EXPECT_FALSE(r.IsPush());
  EXPECT_EQ(r.PrimiumTicketRewardDate(), (engine::DateTime{2026, 3, 1, 12, 0, 0}));
  EXPECT_EQ(r.ContinueAdCount(), 3);
  EXPECT_TRUE(r.IsBuyPrimiumTicket());
  EXPECT_FALSE(r.IsVibOn());
  EXPECT_TRUE(r.IsGpgsLogin());
  EXPECT_EQ(r.Limited_Bought_Day(), 20260310);
  EXPECT_EQ(r.DontShowUpForWeek_Date(), "2026_3_10");
}

TEST_F(PlayerStateTest, AFieldTheTextLacksKeepsThePlayersValue) {
  PlayerData& p = Start();
  p.SetGold(500);
  p.SetNumLanguage(4);
  p.SetLevelStartCount(2, 3);
  p.SetMainPackageTime({2026, 1, 2, 3, 4, 5});
  ASSERT_TRUE(p.LoadCloudText("{\"_itemBomb\": 9}"));
  EXPECT_EQ(p.ItemBomb(), 9);
  EXPECT_EQ(p.Gold(), 500);
  EXPECT_EQ(p.NumLanguage(), 4);
  EXPECT_EQ(p.GetLevelStartCount(2), 3);
  EXPECT_EQ(p.MainPackageTime(), (engine::DateTime{2026, 1, 2, 3, 4, 5}));
  EXPECT_TRUE(p.IsPlayBGM());
}

TEST_F(PlayerStateTest, OutOfRangeValuesAreClampedOrRefusedWithALogLine) {
  PlayerData& p = Start();
  p.SetNumLanguage(4);
  p.SetDailyMonth(6);
  p.SetIsAdsFree(true);
  p.SetItemHammer(3);
  p.SetMoreGameDay(11);
  p.SetMainPackageTime({2026, 1, 2, 3, 4, 5});
  engine::Log::TakeRecent();
  ASSERT_TRUE(p.LoadCloudText(R"({
    "_gold": -50, "_savingCoin": 999999, "_continueAdCount": 7, "_itemCross": 5000000000,
    "_language": 17, "_dailyMonth": 13, "_isAdsFree": 2, "_itemHammer": "lots", "_moreGameDay": 2.5,
    "mainPackageTime": "yesterday", "_levelStarCount": [3, 9, -1, "x", 2]})"));
  struct Case {
    const char* what;
    int got, want;
  };
  const Case cases[] = {
      {"gold clamped to 0", p.Gold(), 0},
      {"saving coin capped", p.SavingCoin(), 4000},
      {"continue count restarts", p.ContinueAdCount(), 0},
      {"huge count capped", p.ItemCross(), 2147483647},
      {"language refused", p.NumLanguage(), 4},
      {"month refused", p.DailyMonth(), 6},
      {"yes/no refused", p.IsAdsFree() ? 1 : 0, 1},
      {"text refused", p.ItemHammer(), 3},
      {"fraction refused", p.MoreGameDay(), 11},
      {"stars clamped", p.GetLevelStartCount(2), 3},
      {"negative stars", p.GetLevelStartCount(3), 0},
      {"unreadable entry", p.GetLevelStartCount(4), 0},
      {"last entry", p.GetLevelStartCount(5), 2},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  EXPECT_EQ(p.MainPackageTime(), (engine::DateTime{2026, 1, 2, 3, 4, 5}));
  auto lines = engine::Log::TakeRecent();
  std::string all;
  for (auto& l : lines) all += l + "\n";
  for (const char* field : {"_gold", "_savingCoin", "_continueAdCount", "_language", "_dailyMonth", "_isAdsFree",
                            "_itemHammer", "mainPackageTime", "_levelStarCount"})
    EXPECT_NE(all.find(field), std::string::npos) << field << "\n" << all;
}

TEST_F(PlayerStateTest, ShortStarListsZeroTheRestOfTheReleasedStages) {
  releasedStages = 100;
  PlayerData& p = Start();
  for (int s = 1; s <= 10; ++s) p.SetLevelStartCount(s, 1);
  ASSERT_TRUE(p.LoadCloudText("{\"_levelStarCount\": [3, 3]}"));
  EXPECT_EQ(p.GetLevelStartCount(1), 3);
  EXPECT_EQ(p.GetLevelStartCount(2), 3);
  EXPECT_EQ(p.GetLevelStartCount(3), 0);
  EXPECT_EQ(p.GetTotalStarCount(), 6);
  EXPECT_EQ(p.LevelStarCount().size(), 100u);
  EXPECT_EQ(Prefs::GetInt("Star_Level100", -1), 0);
  // A list that is all zeros writes none back.
  EXPECT_EQ(engine::ParseJson(p.ToJsonData())["_levelStarCount"], engine::Json::parse("[3,3]"));
}

TEST_F(PlayerStateTest, TextsThatAreNotRecordsChangeNothing) {
  PlayerData& p = Start();
  p.SetGold(77);
  for (const char* text : {"", "null", "[1,2]", "\"text\"", "{\"_gold\": 5", "{\"_gold\":}", "\xff\xfe{}", "42"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(p.LoadCloudText(text));
    EXPECT_EQ(p.Gold(), 77);
  }
  SaveDataClass record;
  record._gold = 3;
  EXPECT_FALSE(SaveDataClass::ReadJson("{oops", record));
  EXPECT_EQ(record._gold, 3);
}

namespace {

// A value for one field that a fresh player does not hold, within the range the reader takes,
// and different from field to field so that two fields crossed over show too.
engine::Json NonDefault(const std::string& rule, const engine::Json& fresh, int i) {
  auto differing = [&](std::initializer_list<int> candidates) {
    for (int c : candidates)
      if (fresh != c) return engine::Json(c);
    return engine::Json(-1);
  };
  if (rule == "kCount") return 100 + i;
  if (rule == "kSavingCoin") return 10 + i;
  if (rule == "kYear") return 2000 + i;
  if (rule == "kMonth") return differing({1 + i % 12, 1 + (i + 1) % 12});
  if (rule == "kDay") return differing({1 + i % 28, 1 + (i + 1) % 28});
  if (rule == "kHour") return differing({1 + i % 23, 1 + (i + 1) % 23});
  if (rule == "kMinute") return differing({1 + i % 59, 1 + (i + 1) % 59});
  if (rule == "kLanguage") return differing({1 + i % 16, 1 + (i + 1) % 16});
  if (rule == "kContinueAd") return differing({3, 2});
  if (rule == "kFlag") return fresh == 1 ? 0 : 1;
  if (rule == "kBool") return !fresh.get<bool>();
  if (rule == "kDate") return engine::DateTime{2020 + i % 5, 1 + i % 12, 1 + i % 28, i % 24, i % 60, (7 * i) % 60}.ToIso();
  if (rule == "kStars") return engine::Json::array({3, 1, 2, 0, 2});
  // Not carried: whatever the record says, the device keeps its own.
  return fresh.is_string() ? engine::Json("2024-05-06T07:08:09") : engine::Json(7);
}

}  // namespace

// Every carried field set to a value a fresh player does not have, through a cloud load and a
// restart, and written again: each field comes back as sent (one the load or the save leaves
// out would come back as the device's own), and the fields not carried stay the device's.
TEST_F(PlayerStateTest, EveryCarriedFieldComesBackFromTheCloudAsSent) {
  PlayerData& p = Start();
  const engine::Json fresh = engine::ParseJson(p.ToJsonData());
  engine::Json sent = engine::Json::object();
  std::vector<std::pair<std::string, bool>> fields;  // name, carried
  int i = 0;
#define GQ_PICK(type, name, rule)                                     \
  sent[#name] = NonDefault(#rule, fresh[#name], ++i);                 \
  fields.emplace_back(#name, std::string(#rule) != "kNotCarried");
  GQ_SAVE_DATA_FIELDS(GQ_PICK)
#undef GQ_PICK
  ASSERT_EQ(fields.size(), fresh.size());
  for (const auto& [name, carried] : fields)
    if (carried) ASSERT_NE(sent[name], fresh[name]) << name << ": the test must send a value a fresh player lacks";

  engine::Log::TakeRecent();
  ASSERT_TRUE(p.LoadCloudText(sent.dump()));
  for (const auto& line : engine::Log::TakeRecent()) EXPECT_EQ(line.find("cloud record"), std::string::npos) << line;
  const engine::Json written = engine::ParseJson(Restart().ToJsonData());
  for (const auto& [name, carried] : fields) {
    SCOPED_TRACE(name);
    EXPECT_EQ(written[name], carried ? sent[name] : fresh[name]);
  }
}
