// The tamper check, the player state's keys, defaults and clamps, write-through across a restart,
// the star map and its single transaction, dates in their one stored form, and the secrets kept
// out of the log.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>

#include "PlayerStateFixture.h"
#include "engine/core/Md5.h"
#include "foundation/SaveDataClass.h"

using foundation::EncryptedPlayerPrefs;
using foundation::PlayerData;
using Prefs = foundation::EncryptedPlayerPrefs;

// ---------------------------------------------------------------- the check

TEST_F(PlayerStateTest, CheckedValuesReadBackAndEveryKindOfTamperingReadsAsTheDefault) {
  // A checked write leaves three entries: the value under its key, a digest under
  // key_encryption_check and a salt number under key_used_key. Raw() reaches the same entries
  // without the check, which is how the cases below damage one of them and leave the others as
  // they were.
  Prefs::SetInt("Gold", 150);
  Prefs::SetString("Name", "Ünï");
  Prefs::SetFloat("Volume", 1.5f);
  EXPECT_EQ(Prefs::GetInt("Gold", -1), 150);
  EXPECT_EQ(Prefs::GetString("Name", "d"), "Ünï");
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Volume", -1), 1.5f);

  struct Case {
    const char* what;
    std::function<void()> tamper;
  };
  // The salt rows cover both failures: 7, -1 and 5 lie outside the range 0 to 4, while "another
  // salt" steps to a different valid number (4 wraps to 0), so there it is the digest that no
  // longer matches.
  std::vector<Case> cases = {
      {"value edited", [] { Raw().SetInt("Gold", 151); }},
      {"digest removed", [] { Raw().DeleteKey("Gold_encryption_check"); }},
      {"digest changed", [] { Raw().SetString("Gold_encryption_check", std::string(32, '0')); }},
      {"salt number 7", [] { Raw().SetInt("Gold_used_key", 7); }},
      {"salt number -1", [] { Raw().SetInt("Gold_used_key", -1); }},
      {"salt number 5, one past the last", [] { Raw().SetInt("Gold_used_key", 5); }},
      {"another salt", [] { Raw().SetInt("Gold_used_key", (Raw().GetInt("Gold_used_key") + 1) % 5); }},
      {"value of another type", [] { Raw().SetString("Gold", "150"); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Rewriting the value makes all three entries agree again. Otherwise the damage of the
    // previous row would still be there and the next row would pass without testing its own.
    Prefs::SetInt("Gold", 150);
    c.tamper();
    EXPECT_EQ(Prefs::GetInt("Gold", -1), -1);
  }
  // Written by the store directly, without companions.
  Raw().SetInt("Plain", 5);
  EXPECT_EQ(Prefs::GetInt("Plain", -1), -1);
  // HasKey reports that the entry exists, not that it passes the check, so a key can be present
  // and still read as the default.
  EXPECT_TRUE(Prefs::HasKey("Plain"));
}

TEST_F(PlayerStateTest, FloatsAreCheckedToAThousandthAndDeleteRemovesAllThreeEntries) {
  // The digest covers the float as a whole number of thousandths. 1.5004 gives 1500, the same text
  // as 1.5, so that edit passes and the edited value is returned; 1.501 gives 1501 and is refused.
  Prefs::SetFloat("F", 1.5f);
  Raw().SetFloat("F", 1.5004f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("F", -1), 1.5004f);
  Raw().SetFloat("F", 1.501f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat("F", -1), -1);
  EXPECT_EQ(Prefs::FloatText(1.5f), "1500");
  // About -1.5 thousandths becomes -2, so the text is rounded; cutting off the fraction would give
  // -1.
  EXPECT_EQ(Prefs::FloatText(-0.0015f), "-2");

  Prefs::SetInt("K", 3);
  Prefs::DeleteKey("K");
  for (const char* k : {"K", "K_encryption_check", "K_used_key"}) EXPECT_FALSE(Raw().HasKey(k)) << k;
  EXPECT_EQ(Prefs::GetInt("K", 9), 9);
}

TEST_F(PlayerStateTest, DigestFollowsTheStoredFormAndSaltsVaryBetweenWrites) {
  // The comma-separated text holds the private text first, then the five salts in the order of
  // their numbers, which is why salts[] below can be indexed by the stored number.
  Prefs::ConfigureKeys("AbCdEfGhIjKlMnOpQrSt,saltA123,saltB456,aaaaaaa,bbbbbbb,ccccccc");
  const char* salts[] = {"saltA123", "saltB456", "aaaaaaa", "bbbbbbb", "ccccccc"};
  std::set<int> seen;
  // Forty writes of the same value make it practically certain that a random choice shows more
  // than one salt, while each round also checks the digest for the salt that was drawn.
  for (int i = 0; i < 40; ++i) {
    Prefs::SetInt("Gold", -150);
    int salt = Raw().GetInt("Gold_used_key", -1);
    ASSERT_GE(salt, 0);
    ASSERT_LT(salt, 5);
    seen.insert(salt);
    // The hashed text is type, private text, salt and value joined by underscores. Salt number 1
    // gives int_AbCdEfGhIjKlMnOpQrSt_saltB456_-150. Changing any part of this layout would make
    // values already saved on devices read as their defaults.
    EXPECT_EQ(Raw().GetString("Gold_encryption_check"),
              engine::Md5Hex(std::string("int_AbCdEfGhIjKlMnOpQrSt_") + salts[salt] + "_-150"));
    EXPECT_EQ(Prefs::GetInt("Gold", 0), -150);
  }
  EXPECT_GT(seen.size(), 1u);
  // ConfigureKeys is static and the fixture never calls it, so these keys would otherwise stay set
  // for later tests in the same process.
  Prefs::ConfigureKeys("");
}

TEST_F(PlayerStateTest, TheKeysNeverAppearInALogLine) {
  Prefs::ConfigureKeys("SecretPrivateText123,SaltOne1,SaltTwo2,qqqqqqq,wwwwwww,zzzzzzz");
  engine::Log::TakeRecent();
  PlayerData& p = Start();
  p.SetGold(5);
  p.LoadCloudText("{\"_gold\": -4, \"_language\": 99, \"_primiumTicketRewardDate\": \"12/26/2026\"}");
  Raw().SetString("MainPackageTime", "SecretPrivateText123 qqqqqqq");
  // This second write gives the unparsable date a valid digest, so LoadData gets past the check
  // and fails on the date itself. A log line that quoted the bad text would then carry the
  // secrets.
  Prefs::SetString("MainPackageTime", "SecretPrivateText123 qqqqqqq");
  p.LoadData();
  // Here the caller passes the secrets on openly, so the masking has to happen inside the log and
  // cannot depend on callers being careful.
  engine::Log::Info("echo SecretPrivateText123 and SaltTwo2 and zzzzzzz");
  auto lines = engine::Log::TakeRecent();
  // Finding no leaks proves nothing if nothing was logged, so enough lines must exist first.
  ASSERT_GT(lines.size(), 2u);
  // Only a count on failure: printing the offending line would leak it into the test output.
  int leaks = 0;
  for (const auto& line : lines)
    for (const char* secret : {"SecretPrivateText123", "SaltOne1", "SaltTwo2", "qqqqqqq", "wwwwwww", "zzzzzzz"})
      leaks += line.find(secret) != std::string::npos;
  EXPECT_EQ(leaks, 0);
  EXPECT_NE(lines.back().find("echo *** and *** and ***"), std::string::npos);
  // The built-in keys are secrets too.
  Prefs::ConfigureKeys("");
  // The earlier TakeRecent emptied the list, so a line found here could come only from
  // ConfigureKeys.
  EXPECT_EQ(engine::Log::TakeRecent().size(), 0u);
}

// ---------------------------------------------------------------- player state

TEST_F(PlayerStateTest, AFreshProfileLoadsTheTableDefaultsAndStoresItsStartTime) {
  PlayerData& p = Start();
  EXPECT_EQ(p.Gold(), 0);
  EXPECT_EQ(p.PresentLevel(), 0);
  for (int items : {p.ItemHammer(), p.ItemCross(), p.ItemBomb(), p.ItemColor()}) EXPECT_EQ(items, 3);
  EXPECT_TRUE(p.IsPlayBGM());
  EXPECT_TRUE(p.IsPlaySFX());
  EXPECT_TRUE(p.IsVibOn());
  EXPECT_TRUE(p.IsPush());
  EXPECT_FALSE(p.IsAdsFree());
  EXPECT_FALSE(p.IsBuyPrimiumTicket());
  EXPECT_EQ(p.NumLanguage(), 0);
  EXPECT_EQ(p.GetTotalStarCount(), 0);
  EXPECT_EQ(p.PrimiumTicketRewardDate(), PlayerData::EarliestDate());
  EXPECT_EQ(p.AccDateTime(), (engine::DateTime{2026, 3, 15, 10, 0, 0}));
  // Reading the stored text shows that the start time was written during the load and is not just
  // held in memory. The fixture's fixed clock makes the exact comparison possible.
  EXPECT_EQ(Prefs::GetString("AccDateTime"), "2026-03-15T10:00:00");
}

TEST_F(PlayerStateTest, SettersWriteThroughAndSurviveARestart) {
  PlayerData& p = Start();
  p.SetGold(150);
  p.SetItemBomb(0);
  p.SetIsVibOn(false);
  p.SetNumLanguage(9);
  p.SetIsBuyPrimiumTicket(true);
  p.SetDontShowUpForWeek_Date("2026_3_15");
  p.SetHotTime_LastGetDateTime1({2026, 12, 26, 23, 59, 58});
  // Restart resets the runtime that held the first player state, so p must not be used after this
  // line.
  PlayerData& q = Restart();
  EXPECT_EQ(q.Gold(), 150);
  EXPECT_EQ(q.ItemBomb(), 0);
  EXPECT_FALSE(q.IsVibOn());
  EXPECT_EQ(q.NumLanguage(), 9);
  EXPECT_EQ(Prefs::GetInt("Language"), 9);
  EXPECT_TRUE(q.IsBuyPrimiumTicket());
  EXPECT_EQ(q.DontShowUpForWeek_Date(), "2026_3_15");
  EXPECT_EQ(q.HotTime_LastGetDateTime1(), (engine::DateTime{2026, 12, 26, 23, 59, 58}));
  EXPECT_EQ(Prefs::GetString("HotTime_LastGetDateTime1"), "2026-12-26T23:59:58");
  // The start time is kept from the first run.
  engine::Clock::Set({2027, 1, 1, 0, 0, 0});
  // The clock now stands in 2027, so a load that stamped the start time again would show up here.
  EXPECT_EQ(Restart().AccDateTime(), (engine::DateTime{2026, 3, 15, 10, 0, 0}));
}

TEST_F(PlayerStateTest, SettersApplyTheirClamps) {
  PlayerData& p = Start();
  struct Case {
    const char* key;
    void (PlayerData::*set)(int);
    int (PlayerData::*get)() const;
    int given, stored;
  };
  // Two kinds of limit appear: the counters fall back to 0 when they reach 5 or 4, while
  // SavingCoin stops at 4000, so 4500 is stored as 4000. Gold has no lower limit here and keeps
  // -20.
  const Case cases[] = {
      {"ContinueAdCount", &PlayerData::SetContinueAdCount, &PlayerData::ContinueAdCount, 4, 4},
      {"ContinueAdCount", &PlayerData::SetContinueAdCount, &PlayerData::ContinueAdCount, 5, 0},
      {"ContinueAdCount", &PlayerData::SetContinueAdCount, &PlayerData::ContinueAdCount, 9, 0},
      {"Limited_Fail_Count_GameScene", &PlayerData::SetLimited_Fail_Count_GameScene,
       &PlayerData::Limited_Fail_Count_GameScene, 3, 3},
      {"Limited_Fail_Count_GameScene", &PlayerData::SetLimited_Fail_Count_GameScene,
       &PlayerData::Limited_Fail_Count_GameScene, 4, 0},
      {"SavingCoin", &PlayerData::SetSavingCoin, &PlayerData::SavingCoin, 4000, 4000},
      {"SavingCoin", &PlayerData::SetSavingCoin, &PlayerData::SavingCoin, 4500, 4000},
      {"Gold", &PlayerData::SetGold, &PlayerData::Gold, -20, -20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.given));
    (p.*c.set)(c.given);
    EXPECT_EQ((p.*c.get)(), c.stored);
    // The store must hold the clamped number too, or the value would change at the next start. No
    // row expects -99, so a key that was never written fails as well.
    EXPECT_EQ(Prefs::GetInt(c.key, -99), c.stored);
  }
}

TEST_F(PlayerStateTest, StoredValuesLoadByTheirRules) {
  Start();
  Prefs::SetInt("IsPlayBGM", 2);  // yes/no reads true only for exactly 1
  Prefs::SetInt("Gold", 150);
  // The digest still belongs to 150, so the load finds a mismatch and falls back to 0, not to the
  // earlier 150.
  Raw().SetInt("Gold", 99999);  // edited outside the game
  Prefs::SetString("IsBuyPrimiumTicket", "tRUE");
  Prefs::SetInt("Star_Level3", 2);
  Prefs::SetInt("Star_Level4", 0);
  Prefs::SetInt("Star_Level31", 3);  // above the released stages: kept, not loaded
  PlayerData& p = Restart();
  EXPECT_FALSE(p.IsPlayBGM());
  EXPECT_EQ(p.Gold(), 0);
  EXPECT_TRUE(p.IsBuyPrimiumTicket());
  EXPECT_EQ(p.GetLevelStartCount(3), 2);
  // A stored 0 makes no map entry, yet the getter still answers 0. Code that walks the map
  // therefore doesn't meet levels without stars.
  EXPECT_EQ(p.LevelStarCount().count(4), 0u);
  EXPECT_EQ(p.GetLevelStartCount(4), 0);
  EXPECT_EQ(p.LevelStarCount().count(31), 0u);
  EXPECT_EQ(Prefs::GetInt("Star_Level31"), 3);
  // Not repaired by the load.
  EXPECT_EQ(Raw().GetInt("Gold"), 99999);
}

TEST_F(PlayerStateTest, ACalendarFieldOutsideItsRangeLoadsAsNoDate) {
  Start();
  // The rows sit on the edges of each range: month 12 stays and 13 becomes 0, hour 23 stays and 24
  // becomes 0, year 9999 stays and 10000 becomes 0. The keys are all different, so a single
  // restart can check the whole table.
  const struct {
    const char* key;
    int (PlayerData::*get)() const;
    int stored, loaded;
  } cases[] = {
      {"DailyMonth", &PlayerData::DailyMonth, 13, 0},         {"RouletteMonth", &PlayerData::RouletteMonth, 12, 12},
      {"WorldMapDay", &PlayerData::WorldMapDay, 32, 0},       {"RouletteDay", &PlayerData::RouletteDay, 31, 31},
      {"RouletteHour", &PlayerData::RouletteHour, 24, 0},     {"WorldMapHour", &PlayerData::WorldMapHour, 23, 23},
      {"RouletteMinute", &PlayerData::RouletteMinute, 60, 0}, {"WorldMapMinute", &PlayerData::WorldMapMinute, 59, 59},
      {"RouletteSecond", &PlayerData::RouletteSecond, 60, 0}, {"RouletteYear", &PlayerData::RouletteYear, 10000, 0},
      {"WorldMapYear", &PlayerData::WorldMapYear, 9999, 9999}, {"DailyDay", &PlayerData::DailyDay, -1, 0},
  };
  // Written with a valid check, as an older build or a restored record could.
  for (const auto& c : cases) Prefs::SetInt(c.key, c.stored);
  PlayerData& p = Restart();
  for (const auto& c : cases) EXPECT_EQ((p.*c.get)(), c.loaded) << c.key << " stored as " << c.stored;
}

TEST_F(PlayerStateTest, OldOrDamagedDatesLoadAsTheEarliestDateWithALogLine) {
  Start();
  Prefs::SetString("MainPackageTime", "3/15/2026 10:00:00 AM");  // a culture form of an older build
  Prefs::SetString("MainPackageChangeCheckTime", "");
  // This text has the right form but names a day that doesn't exist, so matching the pattern is
  // not enough; the calendar must be checked too.
  Prefs::SetString("PrimiumTicketRewardDate", "2026-02-30T00:00:00");
  Prefs::SetString("HotTime_LastGetDateTime2", "2026-03-01T08:30:00");
  Raw().SetString("HotTime_LastGetDateTime1", "2026-03-01T08:30:00");  // fails its check: named once
  engine::Log::TakeRecent();
  PlayerData& p = Restart();
  EXPECT_EQ(p.MainPackageTime(), PlayerData::EarliestDate());
  EXPECT_EQ(p.MainPackageChangeCheckTime(), PlayerData::EarliestDate());
  EXPECT_EQ(p.PrimiumTicketRewardDate(), PlayerData::EarliestDate());
  EXPECT_EQ(p.HotTime_LastGetDateTime1(), PlayerData::EarliestDate());
  EXPECT_EQ(p.HotTime_LastGetDateTime2(), (engine::DateTime{2026, 3, 1, 8, 30, 0}));
  auto lines = engine::Log::TakeRecent();
  // Counts lines containing the key as plain text. This works because MainPackageTime is not a
  // part of MainPackageChangeCheckTime, so their counts stay apart. The empty date must load
  // silently, hence its 0 below.
  auto mentions = [&](const char* key) {
    return std::count_if(lines.begin(), lines.end(), [&](auto& l) { return l.find(key) != std::string::npos; });
  };
  EXPECT_EQ(mentions("MainPackageTime"), 1);
  EXPECT_EQ(mentions("PrimiumTicketRewardDate"), 1);
  EXPECT_EQ(mentions("MainPackageChangeCheckTime"), 0);
  EXPECT_EQ(mentions("HotTime_LastGetDateTime1"), 1);
}

TEST_F(PlayerStateTest, TheBestStarResultStaysAndTotalsAddUp) {
  PlayerData& p = Start();
  p.SetLevelStartCount(5, 2);
  p.SetLevelStartCount(5, 1);
  EXPECT_EQ(p.GetLevelStartCount(5), 2);
  p.SetLevelStartCount(5, 3);
  p.SetLevelStartCount(1, 1);
  EXPECT_EQ(p.GetLevelStartCount(5), 3);
  EXPECT_EQ(p.GetLevelStartCount(2), 0);
  // Level 5 counts once with its best result: 3 plus 1 for level 1 makes 4, not the sum of every
  // result handed in.
  EXPECT_EQ(p.GetTotalStarCount(), 4);
  PlayerData& q = Restart();
  EXPECT_EQ(q.GetLevelStartCount(5), 3);
  EXPECT_EQ(q.GetTotalStarCount(), 4);
}

// Two player states hold different star maps over the same file; a child process saves them in
// turn until it is killed. Whatever moment the kill lands on, every star key is all one or all
// the other, never a mixture.
TEST_F(PlayerStateTest, AKillDuringSaveLevelLeavesAllOldOrAllNewStars) {
  // The fixture's stage source reads this field when called, so raising it from 30 lets all
  // thousand levels count as released. A large map also makes each save longer and easier to hit
  // with the kill.
  releasedStages = 1000;
  std::vector<int> ones(1000, 1), twos(1000, 2);
  for (int delayMs : {120, 260, 410}) {
    SCOPED_TRACE(delayMs);
    // An open SQLite connection must not be carried across fork, so the parent lets go of its own
    // first.
    engine::KeyValueStore::ResetDefault();  // the child opens its own connection
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      engine::Runtime::Reset();
      auto make = [](const std::vector<int>& stars) {
        auto* obj = engine::GameObject::Create("P");
        auto* p = obj->AddComponent<PlayerData>();
        foundation::SaveDataClass r = p->MakeSaveData();
        r._levelStarCount = stars;
        p->SetCloudData(r);
        return p;
      };
      PlayerData* a = make(ones);
      PlayerData* b = make(twos);
      // Both maps are saved once before the signal, so the file holds a full set of stars by the
      // time a kill can arrive. Without this, missing keys would look like a broken save.
      a->SaveLevel();
      b->SaveLevel();
      // The kill must land while saves run, however slow the machine: say when they do.
      char one = 1;
      (void)!write(ready[1], &one, 1);
      // The loop has no exit on purpose: a child that returned would go on into the test framework
      // and the fixture's TearDown, which deletes the directory the parent is about to read.
      for (;;) {
        a->SaveLevel();
        b->SaveLevel();
      }
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // and the assertion fails, where otherwise the read would block forever.
    close(ready[1]);
    char got = 0;
    ASSERT_EQ(read(ready[0], &got, 1), 1);
    close(ready[0]);
    usleep(static_cast<useconds_t>(delayMs) * 1000);
    // SIGKILL cannot be caught, so the child gets no chance to finish a save or close the file.
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is really gone also means its file locks are released before the
    // parent opens the store.
    waitpid(child, &status, 0);
    engine::KeyValueStore::ResetDefault();
    int first = Prefs::GetInt("Star_Level1", -1);
    ASSERT_TRUE(first == 1 || first == 2) << first;
    int mixed = 0;
    // A missing star, or one whose value and digest come from different saves, reads as -1 and
    // counts as mixed too. The transaction must therefore cover the companion entries as well as
    // the values.
    for (int n = 1; n <= 1000; ++n) mixed += Prefs::GetInt("Star_Level" + std::to_string(n), -1) != first;
    EXPECT_EQ(mixed, 0);
  }
}
