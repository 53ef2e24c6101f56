// The player's profile as a player meets it across restarts of the real executable: defaults on
// a fresh profile, values that survive a restart, clamps, a tampered or odd value reading as its
// default with its key named, a damaged profile coming back from its newest good copy with the
// player told, and a profile another program holds read and played on.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/Json.h"

namespace {

class PlayerProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("gq_profile_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // One run of the game on the same profile: the answers to the script, one JSON a line.
  std::vector<engine::Json> Run(const std::string& script) {
    std::string in = (dir_ / "in.jsonl").string();
    std::ofstream(in) << script;
    std::string cmd = std::string(GQ_GAME_BINARY) + " --data-dir " + (dir_ / "profile").string() +
                      " --headless --script - < " + in + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    std::array<char, 4096> buf{};
    size_t n;
    while (p && (n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    if (p) pclose(p);
    std::vector<engine::Json> lines;
    std::istringstream s(out);
    std::string line;
    while (std::getline(s, line)) lines.push_back(engine::ParseJson(line));
    return lines;
  }
  std::filesystem::path Profile() const { return dir_ / "profile" / "prefs.sqlite"; }
  void Sql(const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(Profile().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
  }
  std::filesystem::path dir_;
};

bool LogSays(const engine::Json& dump, const std::string& text) {
  for (const auto& line : dump["log"])
    if (line.get<std::string>().find(text) != std::string::npos) return true;
  return false;
}

// The message of each open popup (its first text), bottom first.
std::vector<std::string> PopupTexts(const engine::Json& dump) {
  std::vector<std::string> out;
  for (const auto& popup : dump["popups"])
    out.push_back(popup["texts"].empty() ? "" : popup["texts"][0].get<std::string>());
  return out;
}

const char* kRestoredText = "Your saved progress was damaged; it has been restored from an earlier copy.";
const char* kLostText = "Your saved progress was damaged and could not be restored; the game starts anew.";
const char* kNotSavedText = "Progress can't be saved on this device right now.";

// A player's progress up to a safe point (the main scene's start), and a change after it.
const char* kProgress =
    "{\"do\":\"player_set\",\"player\":{\"Coin\":150,\"PresentLevel\":5,\"Star_Level1\":3,\"ItemBomb\":9}}\n"
    "{\"do\":\"load\",\"scene\":\"MainScene\"}\n"
    "{\"do\":\"frames\",\"n\":5}\n"
    "{\"do\":\"player_set\",\"player\":{\"Coin\":777}}\n";
const char* kLookAtMainScene =
    "{\"do\":\"load\",\"scene\":\"MainScene\"}\n{\"do\":\"frames\",\"n\":30}\n{\"do\":\"dump\"}\n";

// Each way the profile is found broken, done between two runs.
struct Damage {
  const char* name;
  void (*apply)(const std::filesystem::path& file);
};

}  // namespace

TEST_F(PlayerProfileTest, DefaultsSurviveRestartsClampsApplyAndTamperingReadsAsTheDefault) {
  auto first = Run(
      "{\"do\":\"dump\"}\n"
      "{\"do\":\"player_set\",\"player\":{\"Coin\":150,\"ContinueAdCount\":5,\"SavingCoin\":4500,\"ClearCount\":7}}\n"
      "{\"do\":\"tamper\",\"key\":\"ClearCount\",\"value\":99}\n");
  ASSERT_EQ(first.size(), 3u);
  const auto& fresh = first[0]["player"];
  EXPECT_EQ(fresh["Gold"], 0);
  for (const char* item : {"ItemHammer", "ItemCross", "ItemBomb", "ItemColor"}) EXPECT_EQ(fresh[item], 3) << item;
  for (const char* on : {"IsPlayBGM", "IsPlaySFX", "IsVibOn"}) EXPECT_EQ(fresh[on], 1) << on;
  EXPECT_TRUE(first[1]["ok"].get<bool>()) << first[1].dump();
  EXPECT_TRUE(first[2]["ok"].get<bool>()) << first[2].dump();

  auto second = Run("{\"do\":\"dump\"}\n");
  ASSERT_EQ(second.size(), 1u);
  const auto& again = second[0]["player"];
  EXPECT_EQ(again["Gold"], 150) << "coins survive a restart";
  EXPECT_EQ(again["ContinueAdCount"], 0) << "five or more continue ads store as 0";
  EXPECT_EQ(again["SavingCoin"], 4000) << "the saving box holds at most 4000";
  EXPECT_EQ(again["ClearCount"], 0) << "a value written past the check reads as its default";
  std::string all = second[0].dump();
  EXPECT_EQ(all.find("Md5"), std::string::npos);
}

namespace {

namespace fs = std::filesystem;

const Damage kDamages[] = {
    {"cut to one page", [](const fs::path& p) { fs::resize_file(p, 4096); }},
    {"cut to half", [](const fs::path& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"random bytes",
     [](const fs::path& p) {
       const auto size = fs::file_size(p);
       std::ofstream out(p, std::ios::binary | std::ios::trunc);
       uint32_t x = 88675123u;
       for (uintmax_t i = 0; i < size; ++i) {
         x ^= x << 13, x ^= x >> 17, x ^= x << 5;
         out.put(static_cast<char>(x & 0xff));
       }
     }},
    {"cut to 0 bytes", [](const fs::path& p) { fs::resize_file(p, 0); }},
    {"a folder in its place",
     [](const fs::path& p) {
       fs::remove(p);
       fs::create_directories(p / "inside");
     }},
    {"a kv table without its columns",
     [](const fs::path& p) {
       fs::remove(p);
       sqlite3* db = nullptr;
       sqlite3_open(p.c_str(), &db);
       sqlite3_exec(db, "CREATE TABLE kv(name TEXT, value TEXT); INSERT INTO kv VALUES('Gold', '5');", nullptr, nullptr, nullptr);
       sqlite3_close(db);
     }},
};

}  // namespace

// Whatever broke the profile, the next start plays on the progress of the last safe point, tells
// the player once, and writes it back so that the start after is a plain one.
TEST_F(PlayerProfileTest, ADamagedProfileComesBackFromItsNewestGoodCopyAndThePlayerIsToldOnce) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    fs::remove_all(dir_ / "profile");
    ASSERT_EQ(Run(kProgress).size(), 4u);
    ASSERT_TRUE(fs::exists(Profile().string() + ".good1")) << "no good copy at the main scene's start";
    ASSERT_GT(fs::file_size(Profile()), 2 * 4096u) << "the profile is too small to cut";
    damage.apply(Profile());

    auto restored = Run(kLookAtMainScene);
    ASSERT_EQ(restored.size(), 3u);
    const auto& dump = restored[2];
    EXPECT_EQ(dump["player"]["Gold"], 150) << "the progress of the last safe point";
    EXPECT_EQ(dump["player"]["PresentLevel"], 5);
    EXPECT_EQ(dump["player"]["Star_Level1"], 3);
    EXPECT_EQ(dump["player"]["ItemBomb"], 9);
    EXPECT_EQ(dump["profile"]["recovery"], "restored");
    EXPECT_TRUE(dump["profile"]["writable"].get<bool>());
    EXPECT_EQ(PopupTexts(dump), std::vector<std::string>{kRestoredText});
    EXPECT_TRUE(LogSays(dump, "restored from the copy"));

    auto after = Run(kLookAtMainScene);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[2]["player"]["Gold"], 150);
    EXPECT_EQ(after[2]["profile"]["recovery"], "none") << "the restored profile was not written back";
    EXPECT_TRUE(PopupTexts(after[2]).empty()) << "told again";
  }
}

// A damaged profile with no good copy cannot come back: the player is told it is lost, once,
// rather than finding a new player's state without a word.
TEST_F(PlayerProfileTest, ADamagedProfileWithoutACopyIsToldAsLost) {
  ASSERT_EQ(Run("{\"do\":\"player_set\",\"player\":{\"Coin\":150}}\n").size(), 1u);
  ASSERT_FALSE(fs::exists(Profile().string() + ".good1"));
  std::ofstream(Profile(), std::ios::trunc) << "this is no database";
  auto lost = Run(kLookAtMainScene);
  ASSERT_EQ(lost.size(), 3u);
  EXPECT_EQ(lost[2]["player"]["Gold"], 0);
  EXPECT_EQ(lost[2]["profile"]["recovery"], "lost");
  EXPECT_EQ(PopupTexts(lost[2]), std::vector<std::string>{kLostText});
  auto after = Run(kLookAtMainScene);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_TRUE(PopupTexts(after[2]).empty());
}

// Another program holds the profile: the stored progress is read and played on (never a new
// player's), the player is told once that changes cannot be saved, and no change is answered
// as saved; the next start, the lock gone, has the progress as it was.
TEST_F(PlayerProfileTest, AProfileHeldByAnotherProgramIsPlayedOnAndNotSavedToldOnce) {
  ASSERT_EQ(Run(kProgress).size(), 4u);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Profile().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET ival=ival;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  auto held = Run(std::string(kLookAtMainScene) + "{\"do\":\"player_set\",\"player\":{\"Coin\":5}}\n");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_EQ(held.size(), 4u);
  const auto& dump = held[2];
  EXPECT_EQ(dump["player"]["Gold"], 777);
  EXPECT_EQ(dump["player"]["PresentLevel"], 5);
  EXPECT_EQ(dump["player"]["Star_Level1"], 3);
  EXPECT_FALSE(dump["profile"]["writable"].get<bool>());
  EXPECT_EQ(PopupTexts(dump), std::vector<std::string>{kNotSavedText});
  EXPECT_FALSE(held[3].value("ok", true)) << "a change that is not on disk answered saved";
  auto after = Run("{\"do\":\"dump\"}\n");
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0]["player"]["Gold"], 777);
  EXPECT_TRUE(after[0]["profile"]["writable"].get<bool>());
}

// A stored value no setter writes (99,999,999,999 coins, past 32 bits) or one changed past the
// check reads as its default, and the log names its key.
TEST_F(PlayerProfileTest, AnOddOrTamperedStoredValueReadsAsItsDefaultAndItsKeyIsNamed) {
  ASSERT_EQ(Run("{\"do\":\"player_set\",\"player\":{\"Coin\":150,\"ClearCount\":7,\"DailyMonth\":4}}\n"
                "{\"do\":\"tamper\",\"key\":\"ClearCount\",\"value\":99}\n")
                .size(),
            2u);
  Sql("UPDATE kv SET ival = 99999999999 WHERE key = 'Gold'");
  auto next = Run("{\"do\":\"dump\"}\n");
  ASSERT_EQ(next.size(), 1u);
  EXPECT_EQ(next[0]["player"]["Gold"], 0);
  EXPECT_EQ(next[0]["player"]["ClearCount"], 0);
  EXPECT_EQ(next[0]["player"]["DailyMonth"], 4);
  EXPECT_TRUE(LogSays(next[0], "Gold (99999999999)")) << next[0]["log"].dump();
  EXPECT_TRUE(LogSays(next[0], "ClearCount fails its check"));
  EXPECT_FALSE(LogSays(next[0], "DailyMonth"));
  EXPECT_EQ(next[0]["profile"]["recovery"], "none");
}

// A stored stamp no calendar has (30 February) is read again every frame by the rewards that
// count from it: it counts as never stamped, and the log says so once, not sixty times a second.
TEST_F(PlayerProfileTest, AStoredDateTheRewardsCannotReadIsLoggedOnceNotEveryFrame) {
  auto run = Run(
      "{\"do\":\"player_set\",\"player\":{\"WorldMapYear\":2026,\"WorldMapMonth\":2,\"WorldMapDay\":30,"
      "\"RouletteYear\":2026,\"RouletteMonth\":4,\"RouletteDay\":31}}\n"
      "{\"do\":\"load\",\"scene\":\"MainScene\"}\n{\"do\":\"frames\",\"n\":600}\n{\"do\":\"dump\"}\n");
  ASSERT_EQ(run.size(), 4u);
  for (const char* keys : {"WorldMapYear..WorldMapSecond hold no time", "RouletteYear..RouletteSecond hold no time"}) {
    int said = 0;
    for (const auto& line : run[3]["log"]) said += line.get<std::string>().find(keys) != std::string::npos;
    EXPECT_EQ(said, 1) << keys;
  }
}
