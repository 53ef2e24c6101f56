// The scripted driver as players and checkers reach it: the real executable with a script on
// standard input, and the same driver as a C++ API.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"

namespace {

std::string RunGame(const std::string& args, const std::string& input) {
  auto dir = std::filesystem::temp_directory_path() / ("gq_app_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string script = (dir / "in.jsonl").string();
  std::ofstream(script) << input;
  std::string cmd = std::string(GQ_GAME_BINARY) + " --data-dir " + (dir / "profile").string() + " " + args + " < " +
                    script + " 2>/dev/null";
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

std::vector<engine::Json> Lines(const std::string& out) {
  std::vector<engine::Json> v;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) v.push_back(engine::ParseJson(line));
  return v;
}

}  // namespace

TEST(GameExecutable, HelpListsTheModes) {
  std::string out = RunGame("--help", "");
  for (const char* mode : {"--headless", "--script", "--autoplay", "--stage", "--seed"})
    EXPECT_NE(out.find(mode), std::string::npos) << mode;
}

TEST(GameExecutable, AnswersEveryLineWithOneJsonLineAndNeverCrashesOnBadInput) {
  std::string out = RunGame("--headless --script -",
                            "{\"do\":\"dump\"}\n"
                            "not json at all\n"
                            "[1,2]\n"
                            "{\"do\":\"frames\"}\n"
                            "{\"do\":\"frames\",\"n\":\"many\"}\n"
                            "{\"do\":\"load\",\"scene\":\"NoSuchScene\"}\n"
                            "{\"do\":\"tap\",\"name\":\"Nothing\"}\n"
                            "{\"do\":\"clock\",\"iso\":\"2026-02-30\"}\n"
                            "{\"do\":\"frames\",\"n\":2}\n");
  auto lines = Lines(out);
  ASSERT_EQ(lines.size(), 9u) << out;
  EXPECT_TRUE(lines[0]["ok"].get<bool>());
  EXPECT_TRUE(lines[0].contains("objects"));
  EXPECT_TRUE(lines[0].contains("log"));
  for (size_t i = 1; i < 8; ++i) {
    EXPECT_FALSE(lines[i]["ok"].get<bool>()) << i;
    EXPECT_TRUE(lines[i]["error"].is_string()) << i;
  }
  EXPECT_TRUE(lines[8]["ok"].get<bool>());
}

TEST(DriverApi, ClockSeedAndFramesAnswerWhatTheyDid) {
  engine::Runtime::Reset();
  auto& d = engine::Driver::Get();
  auto a = engine::ParseJson(d.Execute(R"({"do":"clock","iso":"2026-12-26T10:00:00","utc_offset_minutes":0})"));
  EXPECT_EQ(a["now"], "2026-12-26T10:00:00");
  auto f = engine::ParseJson(d.Execute(R"({"do":"seconds","s":1})"));
  EXPECT_TRUE(f["ok"].get<bool>());
  EXPECT_EQ(f["frame"], 60);
  auto b = engine::ParseJson(d.Execute(R"({"do":"clock"})"));
  EXPECT_EQ(b["now"], "2026-12-26T10:00:01");
  EXPECT_TRUE(engine::ParseJson(d.Execute(R"({"do":"seed","value":3})"))["ok"].get<bool>());
  EXPECT_FALSE(engine::ParseJson(d.Execute(R"({"do":"seed","value":"x"})"))["ok"].get<bool>());
  engine::Runtime::Reset();
}

// Hostile numbers: too large to fit (they used to wrap), of the wrong type, not whole, outside the
// value's range, or counts and times that would hang. Each is refused and runs no frame, and the
// player's values stay as they were.
TEST(GameExecutable, RefusesEveryNumberThatDoesNotFitAndRunsNothingForIt) {
  const std::vector<std::string> bad = {
      R"({"do":"frames","n":4294967306})",
      R"({"do":"frames","n":-1})",
      R"({"do":"frames","n":2.5})",
      R"({"do":"frames","n":true})",
      R"({"do":"frames","n":2000000000})",
      R"({"do":"seconds","s":1e7})",
      R"({"do":"seconds","s":-1})",
      R"({"do":"pointer","phase":"down","x":10,"y":10,"frames":2000000000})",
      R"({"do":"pointer","phase":"down","x":1e30,"y":10})",
      R"({"do":"pointer","phase":"down","x":10,"y":"10"})",
      R"({"do":"until","state":"NoSuchState","timeout":1e7})",
      R"({"do":"until","state":"NoSuchState","timeout":"long"})",
      R"({"do":"swap","x":4294967296,"y":0,"dir":"RIGHT"})",
      R"({"do":"swap","x":0,"y":-1,"dir":"RIGHT"})",
      R"({"do":"swap","x":9,"y":0,"dir":"RIGHT"})",
      R"({"do":"tapcell","x":0.5,"y":0})",
      R"({"do":"load","scene":"GameScene","stage":1e10})",
      R"({"do":"load","scene":"GameScene","stage":0})",
      R"({"do":"drag","from":"X","dx":1,"dy":1,"frames":0})",
      R"({"do":"seed","value":-1})",
      R"({"do":"clock","utc_offset_minutes":100000})",
      R"({"do":"language","value":99})",
      R"({"do":"player_set","player":{"Gold":4294967296}})",
      R"({"do":"player_set","player":{"Gold":-5}})",
      R"({"do":"player_set","player":{"Gold":1.5}})",
      R"({"do":"player_set","player":{"Star_Level1":99}})",
      R"({"do":"player_set","player":{"Star_Level99999":1}})",
      R"({"do":"player_set","player":{"IsVibOn":2}})",
      R"({"do":"player_set","player":{"Language":99}})",
      R"({"do":"player_set","player":{"DailyMonth":13}})",
      R"({"do":"player_set","player":{"PresentLevel":201}})",
      R"({"do":"tamper","key":"Gold","value":4294967296})",
  };
  std::string script = R"({"do":"load","scene":"GameScene","stage":1})" "\n" R"({"do":"dump"})" "\n";
  for (const auto& line : bad) script += line + "\n";
  script += R"({"do":"dump"})" "\n";
  auto lines = Lines(RunGame("--headless --script -", script));
  ASSERT_EQ(lines.size(), bad.size() + 3);
  const engine::Json& before = lines[1];
  const engine::Json& after = lines.back();
  for (size_t i = 0; i < bad.size(); ++i) {
    EXPECT_FALSE(lines[i + 2]["ok"].get<bool>()) << bad[i] << " -> " << lines[i + 2].dump();
    EXPECT_TRUE(lines[i + 2]["error"].is_string()) << bad[i];
  }
  EXPECT_EQ(after["frame"], before["frame"]) << "a refused line ran frames";
  EXPECT_EQ(after["player"], before["player"]);
  EXPECT_EQ(after["board"]["cells"], before["board"]["cells"]);
}
