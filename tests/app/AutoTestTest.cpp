// The batch auto-play test as a designer runs it: the real executable over a few stages of a
// copy of the game data released up to stage 3, in a scratch working directory, checking the
// statistics files (in the data folder, none in the working directory), the stage lines against
// the stage run alone in a process of its own, the summary, the stop at the last released stage
// and a file that cannot be written; and the runner's own cases, a stage process that crashes,
// hangs or ends without its line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoTest.h"
#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;

class AutoTestTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gq_autotest_test_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
    fs::copy(GQ_SOURCE_DIR "/assets", dir_ / "assets", fs::copy_options::recursive);
    std::ifstream in(dir_ / "assets" / "build_config.json");
    std::stringstream config;
    config << in.rdbuf();
    in.close();
    engine::Json j = engine::ParseJson(config.str());
    j["releaseStage"] = 3;
    std::ofstream(dir_ / "assets" / "build_config.json") << j.dump();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the executable in the scratch working directory; its standard output and exit code.
  std::pair<std::vector<engine::Json>, int> Run(const std::string& args, const std::string& mode = "--autotest") {
    const std::string cmd = "cd '" + (dir_ / "work").string() + "' && " + GQ_GAME_BINARY + " --headless " + mode + " --assets '" +
                            (dir_ / "assets").string() + "' --data-dir '" + (dir_ / "data").string() + "' " + args + " 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {{}, -1};
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    const int status = pclose(p);
    std::vector<engine::Json> lines;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) lines.push_back(engine::ParseJson(line));
    return {lines, WEXITSTATUS(status)};
  }
  std::string File(int stage) {
    std::ifstream in(dir_ / "data" / ("TestStage " + std::to_string(stage) + ".json"), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

// The file of a stage agrees with its line: five lines and a blank one, the moves list with a
// ", " after every entry, fails as plays minus clears.
void ExpectFileMatchesLine(const std::string& file, const engine::Json& line) {
  const int stage = line["stage"].get<int>();
  std::string moves;
  for (int m : line["moves_left"]) moves += std::to_string(m) + ", ";
  const std::string expected = "Stage : " + std::to_string(stage) + "\nStageChallengeCount : " +
                               std::to_string(line["plays"].get<int>()) + "\nStageClearCount : " +
                               std::to_string(line["clears"].get<int>()) + "\nRamainMoveCount : [" + moves +
                               "]\nStageFailCount : " + std::to_string(line["fails"].get<int>()) + "\n\n";
  EXPECT_EQ(file, expected);
}

TEST_F(AutoTestTest, EveryStageOfTheRangeIsPlayedItsCountAndWrittenAndTheRunStopsAtTheLastReleasedStage) {
  auto [lines, code] = Run("--from 2 --to 40 --plays 4 --jobs 2");
  EXPECT_EQ(code, 0);
  ASSERT_EQ(lines.size(), 3u) << "stages 2 and 3, then the summary";
  std::vector<int> seen;
  int plays = 0;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    const engine::Json& line = lines[i];
    ASSERT_TRUE(line.is_object() && line.contains("stage")) << line.dump();
    seen.push_back(line["stage"].get<int>());
    EXPECT_EQ(line["plays"].get<int>(), 4) << line.dump();
    EXPECT_EQ(line["clears"].get<int>() + line["fails"].get<int>(), 4) << line.dump();
    EXPECT_EQ(line["moves_left"].size(), static_cast<size_t>(line["clears"].get<int>())) << line.dump();
    EXPECT_GT(line["game_seconds"].get<double>(), 0.0);
    EXPECT_TRUE(line.contains("wall_seconds"));
    ExpectFileMatchesLine(File(line["stage"].get<int>()), line);
    plays += line["plays"].get<int>();
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3})) << "lines in stage order, whichever finished first";
  const engine::Json& summary = lines.back();
  EXPECT_TRUE(summary.value("summary", false));
  EXPECT_EQ(summary["to"], 3);
  EXPECT_EQ(summary["stages"], 2);
  EXPECT_EQ(summary["plays"], plays);
  EXPECT_FALSE(fs::exists(dir_ / "data" / "TestStage 4.json"));
  EXPECT_TRUE(fs::is_empty(dir_ / "work")) << "nothing is left where the batch was started";
  EXPECT_FALSE(fs::exists(dir_ / "data" / "prefs.sqlite")) << "the batch plays on a player state of its own";

  // Each stage plays as it does alone in a new process of its own, however many ran before it
  // in the batch.
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    auto [alone, aloneCode] = Run("--plays 4 --seed 1", "--autotest-stage " + std::to_string(seen[i]));
    EXPECT_EQ(aloneCode, 0);
    ASSERT_EQ(alone.size(), 1u);
    engine::Json batched = lines[i];
    batched.erase("wall_seconds");
    alone[0].erase("wall_seconds");
    EXPECT_EQ(batched, alone[0]);
  }
}

TEST(AutoTestOrderTest, TheLongestStagesStartFirst) {
  struct Case {
    const char* what;
    std::vector<StageCost> stages;
    std::vector<int> order;
  };
  const Case cases[] = {
      {"by move limit, the largest first", {{1, 20}, {2, 45}, {3, 30}}, {2, 3, 1}},
      {"equal limits by stage number", {{7, 30}, {5, 30}, {6, 40}}, {6, 5, 7}},
      {"a stage whose file tells nothing may be long", {{1, 50}, {2, -1}, {3, 10}}, {2, 1, 3}},
      {"nothing to run", {}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(StartOrder(c.stages), c.order) << c.what;
}

TEST_F(AutoTestTest, AFileThatCannotBeWrittenIsReportedAndTheRunGoesOn) {
  fs::create_directories(dir_ / "data" / "TestStage 1.json");  // a folder where the file should be
  auto [lines, code] = Run("--from 1 --to 2 --plays 1 --jobs 1");
  EXPECT_NE(code, 0) << "a lost file is no success";
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const int stage = lines[i]["stage"].get<int>();
    EXPECT_EQ(lines[i]["plays"], 1);
    EXPECT_EQ(lines[i].contains("file_error"), stage == 1) << lines[i].dump();
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "data" / "TestStage 1.json"));
  ExpectFileMatchesLine(File(2), lines[0]["stage"] == 2 ? lines[0] : lines[1]);
  EXPECT_EQ(lines.back()["broken_stages"], engine::Json::array({1}));
}

// The runner with stand-in stages: 1 plays well, 2 crashes, 3 hangs after its first play, 4 ends
// without its line, 5 runs past the time limit but ends a play well within it each time, 6
// crashes after its line, 7 ends with a code after its line. Each broken one is that stage's
// failure; the others report as ever.
TEST(AutoTestRunnerTest, AStageWhoseProcessCrashesHangsOrEndsWithoutItsLineIsReportedBroken) {
  AppOptions o;
  o.from = 1;
  o.to = 7;
  o.plays = 2;
  o.playsGiven = true;
  o.jobs = 3;
  o.stageTimeout = 1;
  auto run = [](int stage, int plays, uint64_t, std::ostream& out, const std::function<void(int)>& played) {
    if (stage == 2) std::abort();
    if (stage == 3) {
      played(0);
      for (;;) ::pause();
    }
    if (stage == 4) return 0;
    // Stage 5 takes longer than the time limit, telling of a play every 0.4 s.
    for (int i = 0; i < (stage == 5 ? 4 : plays); ++i) {
      if (stage == 5) ::usleep(400 * 1000);
      played(i);
    }
    out << engine::Json{{"stage", stage}, {"plays", plays}, {"clears", plays}, {"fails", 0}}.dump() << "\n";
    if (stage == 6) std::abort();
    return stage == 7 ? 1 : 0;
  };
  std::ostringstream printed;
  EXPECT_EQ(RunAutoTest(o, run, printed), 1);
  std::vector<engine::Json> lines;
  std::istringstream in(printed.str());
  for (std::string line; std::getline(in, line);) lines.push_back(engine::ParseJson(line));
  ASSERT_EQ(lines.size(), 8u) << printed.str();
  struct Want {
    int stage;
    const char* error;  // a part of the error, or none
  };
  const Want wants[] = {{1, nullptr},
                        {2, "killed by signal 6 without its line"},
                        {3, "ended no play in 1 s"},
                        {4, "ended with code 0 without its line"},
                        {5, nullptr},
                        {6, "killed by signal 6 after its line"},
                        {7, "ended with code 1 after its line"}};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(lines[i]["stage"], wants[i].stage) << lines[i].dump();
    if (wants[i].error)
      EXPECT_NE(lines[i].value("error", std::string()).find(wants[i].error), std::string::npos) << lines[i].dump();
    else
      EXPECT_TRUE(lines[i]["plays"] == 2 && !lines[i].contains("error")) << lines[i].dump();
  }
  EXPECT_EQ(lines.back()["broken_stages"], engine::Json::array({2, 3, 4, 6, 7}));
  EXPECT_EQ(lines.back()["stages"], 7);
}

}  // namespace
