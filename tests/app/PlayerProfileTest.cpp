// The player's profile as a player meets it across restarts of the real executable: defaults on
// a fresh profile, values that survive a restart, clamps, and a tampered value reading as its
// default.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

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
  std::filesystem::path dir_;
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
