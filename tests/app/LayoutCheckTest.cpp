// The layout check as a person runs it: the real executable walks the world map, the stage lists,
// a stage, every popup, the shop and the settings, one language a test so the languages run side
// by side, without a notch and under notches of 200 and 280 pixels set through the driver, and
// once with a notch given on the command line as a phone reports it. Every fault it prints fails
// the test, except the few written down in the fixture as not yet mended; a listed fault that no
// longer shows fails too, so the list only shrinks.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;

struct CheckRun {
  int exitCode = -1;
  std::vector<engine::Json> faults;
  engine::Json summary;
};

CheckRun LayoutCheck(const std::string& args) {
  const fs::path dir = fs::temp_directory_path() / ("gq_layout_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string cmd = std::string(GQ_GAME_BINARY) + " --data-dir " + (dir / "profile").string() +
                          " --layout-check " + args + " 2>/dev/null";
  CheckRun run;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return run;
  std::string out;
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int status = pclose(p);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    engine::Json j = engine::ParseJson(line);
    if (j.is_discarded()) continue;
    if (j.contains("summary")) run.summary = j["summary"];
    else if (j.contains("fault")) run.faults.push_back(j);
  }
  fs::remove_all(dir);
  return run;
}

// A fault as the fixture names it: kind, screen and object, without the language or the inset.
std::string Key(const engine::Json& f) {
  return f.value("fault", std::string()) + " " + f.value("screen", std::string()) + " " +
         f.value("object", std::string());
}

std::set<std::string> KnownFaults() {
  std::set<std::string> known;
  std::ifstream in(GQ_SOURCE_DIR "/tests/fixtures/layout/known_faults.txt");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') known.insert(line);
  return known;
}

void ExpectOnlyKnownFaults(const CheckRun& run, const std::string& what) {
  ASSERT_TRUE(run.summary.is_object()) << what << ": the check printed no summary (exit " << run.exitCode << ")";
  EXPECT_GT(run.summary.value("screens_looked_at", 0), 0) << what;
  const std::set<std::string> known = KnownFaults();
  for (const engine::Json& f : run.faults)
    EXPECT_TRUE(known.count(Key(f))) << what << ": " << f.dump();
  EXPECT_EQ(run.exitCode == 0, run.faults.empty()) << what << ": the exit code must tell a fault";
}

class LayoutCheckLanguageTest : public ::testing::TestWithParam<int> {};

TEST_P(LayoutCheckLanguageTest, EveryScreenFitsWithAndWithoutANotch) {
  const int language = GetParam();
  ExpectOnlyKnownFaults(LayoutCheck("--languages " + std::to_string(language)), "language " + std::to_string(language));
}

INSTANTIATE_TEST_SUITE_P(Languages, LayoutCheckLanguageTest, ::testing::Range(1, 17));

TEST(LayoutCheckTest, ANotchGivenOnTheCommandLineMovesTheMapAndTheStage) {
  // Korean and Arabic: the tallest letters and the right-to-left one.
  for (const char* notch : {"0,0,720,1080", "0,0,720,1000"})
    ExpectOnlyKnownFaults(LayoutCheck(std::string("--languages 9,16 --safe-area ") + notch), notch);
}

TEST(LayoutCheckTest, KnownFaultsStillShowSoTheListOnlyShrinks) {
  // Every listed fault must still be found somewhere in English under the three notches, or it
  // was mended and leaves the list.
  const CheckRun run = LayoutCheck("--languages 1");
  std::set<std::string> seen;
  for (const engine::Json& f : run.faults) seen.insert(Key(f));
  for (const std::string& k : KnownFaults())
    if (k.find("[all languages]") == std::string::npos) EXPECT_TRUE(seen.count(k)) << "mended, so off the list: " << k;
}

}  // namespace
