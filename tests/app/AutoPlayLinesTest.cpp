// Auto-play is a designer's measure of a stage, so the same seed must give the same plays after
// any change that is not a change of the rules: the executable plays copies of six stages (plain
// pieces, ice over voids, obstacles acting each turn, a two-part board, the slowest stage) from a
// fixed seed, and every per-play line must equal, byte for byte, the line recorded by
// tools/autoplay/record_lines.sh.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kPlays = 5;   // as the recording script plays them
constexpr int kSeed = 7;

std::vector<std::string> Lines(std::istream& in) {
  std::vector<std::string> out;
  std::string line;
  while (std::getline(in, line))
    if (line.find("\"play\":") != std::string::npos) out.push_back(line);
  return out;
}

class AutoPlayLinesTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    data_ = fs::temp_directory_path() / ("gq_autoplay_lines_" + std::to_string(::getpid()));
    fs::create_directories(data_);
  }
  void TearDown() override { fs::remove_all(data_); }

  std::vector<std::string> Play(int stage) {
    const std::string cmd = std::string(GQ_GAME_BINARY) + " --headless --autoplay --stage " + std::to_string(stage) +
                            " --plays " + std::to_string(kPlays) + " --seed " + std::to_string(kSeed) + " --data-dir '" +
                            data_.string() + "' --assets '" GQ_SOURCE_DIR "/assets' --assets '" GQ_SOURCE_DIR
                            "/tests/fixtures' 2>/dev/null";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return {};
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
    std::istringstream in(out);
    return Lines(in);
  }
  fs::path data_;
};

TEST_P(AutoPlayLinesTest, EveryPlayEndsExactlyAsRecorded) {
  const int stage = GetParam();
  std::ifstream file(GQ_SOURCE_DIR "/tests/fixtures/AutoPlayLines/" + std::to_string(stage) + ".jsonl");
  ASSERT_TRUE(file) << "no recorded lines for stage " << stage;
  const std::vector<std::string> recorded = Lines(file);
  ASSERT_EQ(recorded.size(), static_cast<size_t>(kPlays));
  const std::vector<std::string> played = Play(stage);
  ASSERT_EQ(played.size(), recorded.size()) << "stage " << stage << " gave " << played.size() << " play lines";
  for (size_t i = 0; i < recorded.size(); ++i) EXPECT_EQ(played[i], recorded[i]) << "stage " << stage << ", play " << i;
}

// Copies of shipped stages 1, 14, 45, 60, 66 and 74.
INSTANTIATE_TEST_SUITE_P(Stages, AutoPlayLinesTest, ::testing::Values(9801, 9814, 9845, 9860, 9866, 9874));

}  // namespace
