// Short random walks over the whole game, from a fresh profile and from players at stages 1, 15,
// 60 and 200: every screen a walk reaches must lead on and back, and coins and boosters change
// only with something that explains them. Each start profile is its own test, so that ctest runs
// them side by side; the long walk is tools/walk's (see its README).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <filesystem>
#include <array>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "tools/walk/Walker.h"

namespace {

std::string Describe(const walk::WalkReport& r) {
  std::string out = "seed " + std::to_string(r.seed) + " from stage " + std::to_string(r.startStage) + ":\n";
  for (const walk::WalkFault& f : r.faults) {
    out += "  step " + std::to_string(f.step) + " " + f.kind + ": " + f.detail + "\n";
    for (const std::string& line : f.recent) out += "    " + line.substr(0, 300) + "\n";
  }
  return out;
}

walk::WalkReport Walk(uint64_t seed, int startStage, int steps, std::function<void(const std::string&)> trace = {}) {
  namespace fs = std::filesystem;
  walk::WalkOptions o;
  o.trace = std::move(trace);
  o.seed = seed;
  o.steps = steps;
  o.startStage = startStage;
  o.profileDir = (fs::temp_directory_path() / ("gq_walk_test_" + std::to_string(::getpid()) + "_" + std::to_string(seed))).string();
  const char* assets = std::getenv("GQ_ASSETS");
  o.assetsDir = assets ? assets : GQ_SOURCE_DIR "/assets";
  walk::WalkReport r = walk::Walker(o).Run();
  std::error_code ec;
  fs::remove_all(o.profileDir, ec);
  return r;
}

struct Start {
  int stage;
  uint64_t seeds[2];
};

class RandomWalkTest : public ::testing::TestWithParam<Start> {};

constexpr int kSteps = 300;

TEST_P(RandomWalkTest, EveryScreenLeadsOnAndCoinsChangeOnlyWithTheirReason) {
  int steps = 0, stageScenes = 0;
  for (uint64_t seed : GetParam().seeds) {
    const walk::WalkReport r = Walk(seed, GetParam().stage, kSteps);
    EXPECT_TRUE(r.faults.empty()) << Describe(r);
    // A dead-end probe that starts near the end may take a few steps past the walk's length.
    EXPECT_GE(r.steps, kSteps) << Describe(r);
    EXPECT_LE(r.steps, kSteps + 100) << Describe(r);
    steps += r.steps;
    auto played = r.scenes.find("GameScene");
    stageScenes += played == r.scenes.end() ? 0 : played->second;
  }
  // A walk that never reached a stage's board would prove little.
  EXPECT_GT(stageScenes, steps / 10);
}

INSTANTIATE_TEST_SUITE_P(Profiles, RandomWalkTest,
                         ::testing::Values(Start{0, {11, 12}}, Start{1, {21, 22}}, Start{15, {31, 32}},
                                           Start{60, {41, 42}}, Start{200, {51, 52}}),
                         [](const ::testing::TestParamInfo<Start>& info) {
                           return info.param.stage == 0 ? std::string("FreshProfile")
                                                        : "AtStage" + std::to_string(info.param.stage);
                         });

// A popup that does not take what it is sent (a renamed call in one Receive) is a fault of the
// walk that sent it, with the popup's own line, and the walk goes on.
TEST(RandomWalk, ACallNoPopupTakesIsAWalkFault) {
  bool sent = false;
  const walk::WalkReport r = Walk(3, 15, 12, [&](const std::string& line) {
    auto* host = scenes::PopupManager::instance();
    if (sent || !host || line.rfind("step 4 ", 0) != 0) return;
    sent = true;
    scenes::PopupManager::Pass(host->Open("Popup_TextLog"), scenes::PopupCalls::kTickBox, {1});
  });
  ASSERT_TRUE(sent);
  ASSERT_EQ(r.faults.size(), 1u) << Describe(r);
  EXPECT_EQ(r.faults[0].kind, "refused call");
  EXPECT_NE(r.faults[0].detail.find("'Popup_TextLog' (TextLogPopup) does not take 'TickBox'"), std::string::npos)
      << r.faults[0].detail;
  EXPECT_EQ(r.steps, 12);
  // The test program's own refusal check is back once the walk is over.
  EXPECT_TRUE(static_cast<bool>(scenes::PopupCalls::RefusalHandler()));
}

// The tool run as the README runs it, in a process of its own: its JSON lines.
std::vector<engine::Json> RunTool(const std::string& args) {
  const std::string profiles = (std::filesystem::temp_directory_path() / ("gq_walk_tool_" + std::to_string(::getpid()))).string();
  const std::string cmd = std::string(GQ_WALK_BINARY) + " --profiles " + profiles + " " + args + " 2>/dev/null";
  std::string out;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
    pclose(p);
  }
  std::error_code ec;
  std::filesystem::remove_all(profiles, ec);
  std::vector<engine::Json> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(engine::ParseJson(line));
  return lines;
}

// Walks that once ended in a dead end, walked again by the tool, so that the roads they found
// stay open. A seed stands for one walk only while the game plays as it did: when the walk no
// longer meets its popups, a new seed is picked from the long run's trace.
struct Replay {
  const char* what;
  uint64_t seed;
  int stage;
  int steps;
  std::vector<std::string> popups;  // what the walk must meet on its way
};

class WalkReplayTest : public ::testing::TestWithParam<Replay> {};

TEST_P(WalkReplayTest, LeadsOn) {
  const Replay& c = GetParam();
  const std::vector<engine::Json> lines = RunTool("--seed " + std::to_string(c.seed) + " --stages " + std::to_string(c.stage) +
                                                  " --steps " + std::to_string(c.steps));
  ASSERT_EQ(lines.size(), 2u) << "one walk and the summary";
  const engine::Json& walk = lines[0];
  EXPECT_EQ(walk.value("steps", 0), c.steps);
  EXPECT_TRUE(walk["faults"].empty()) << c.what << ": " << walk["faults"].dump(2);
  for (const std::string& popup : c.popups)
    EXPECT_TRUE(walk["popups"].contains(popup)) << c.what << ": the walk no longer meets " << popup
                                                << "; pick a seed that does (tools/walk/gq_walk --trace)";
}

INSTANTIATE_TEST_SUITE_P(
    FoundFaults, WalkReplayTest,
    ::testing::Values(
        // The day's first loss: the limited offer comes before leaving, and once it was closed
        // Map, Retry and the back key did nothing.
        Replay{"first failure of a day", 54, 60, 60, {"Popup_BuyToRemainMove", "Popup_MissionFail", "Popup_LimitedShop"}}),
    [](const ::testing::TestParamInfo<Replay>& info) { return "Seed" + std::to_string(info.param.seed); });

// The same seed walks the same way after other walks in the same process, as gq_walk runs them
// one after another: nothing of a game outlives its restart, so a walk's seed is all it takes
// to walk to its fault again.
TEST(RandomWalk, SameSeedSameWalkInOneProcess) {
  std::vector<std::string> first, second;
  const walk::WalkReport a = Walk(7, 15, 150, [&](const std::string& line) { first.push_back(line); });
  const walk::WalkReport b = Walk(7, 15, 150, [&](const std::string& line) { second.push_back(line); });
  size_t same = 0;
  while (same < first.size() && same < second.size() && first[same] == second[same]) ++same;
  ASSERT_EQ(same, first.size()) << "parted at\n  " << (same < first.size() ? first[same] : "(end)") << "\n  "
                                << (same < second.size() ? second[same] : "(end)");
  EXPECT_EQ(first.size(), second.size());
  EXPECT_EQ(a.ToJson().dump(), b.ToJson().dump());
}

// The same seed walks the same way in a fresh process: a fault found once can be walked to again.
TEST(RandomWalk, SameSeedSameWalk) {
  const std::vector<engine::Json> a = RunTool("--seed 7 --stages 15 --steps 60"), b = RunTool("--seed 7 --stages 15 --steps 60");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_EQ(a[0].dump(), b[0].dump());
  EXPECT_GT(a[0].value("steps", 0), 0);
}

}  // namespace
