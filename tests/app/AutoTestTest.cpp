// The batch auto-play test as a designer runs it: the real executable over a few stages of a
// copy of the game data released up to stage 3, in a scratch working directory, checking the
// statistics files, the stage lines and the summary, the stop at the last released stage and a
// file that cannot be written.
#include <gtest/gtest.h>
#include <unistd.h>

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
  std::pair<std::vector<engine::Json>, int> Run(const std::string& args) {
    const std::string cmd = "cd '" + (dir_ / "work").string() + "' && " + GQ_GAME_BINARY + " --headless --autotest --assets '" +
                            (dir_ / "assets").string() + "' " + args + " 2>/dev/null";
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
    std::ifstream in(dir_ / "work" / ("TestStage " + std::to_string(stage) + ".json"), std::ios::binary);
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
  EXPECT_FALSE(fs::exists(dir_ / "work" / "TestStage 4.json"));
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
  fs::create_directories(dir_ / "work" / "TestStage 1.json");  // a folder where the file should be
  auto [lines, code] = Run("--from 1 --to 2 --plays 1 --jobs 1");
  EXPECT_NE(code, 0) << "a lost file is no success";
  ASSERT_EQ(lines.size(), 3u);
  for (size_t i = 0; i < 2; ++i) {
    const int stage = lines[i]["stage"].get<int>();
    EXPECT_EQ(lines[i]["plays"], 1);
    EXPECT_EQ(lines[i].contains("file_error"), stage == 1) << lines[i].dump();
  }
  EXPECT_TRUE(fs::is_directory(dir_ / "work" / "TestStage 1.json"));
  ExpectFileMatchesLine(File(2), lines[0]["stage"] == 2 ? lines[0] : lines[1]);
  EXPECT_EQ(lines.back()["broken_stages"], engine::Json::array({1}));
}

}  // namespace
