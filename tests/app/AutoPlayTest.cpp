// Auto-play of the shipped stages: each play must end, cleared or failed, and never stall in a
// turn state. The game is started once, as the executable starts it, and every stage is played
// once from a fixed seed; each of the first ten, tuned so that the hint player clears them in
// every play, must be cleared (later stages are tuned to be lost now and then).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AutoPlay.h"
#include "app/GameSetup.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "presentation/BoardView.h"
#include "presentation/ScoreMovement.h"
#include "presentation/UiSparkle.h"

namespace {


std::string Assets() {
  if (const char* env = std::getenv("GQ_ASSETS")) return env;
  return GQ_SOURCE_DIR "/assets";
}

// The numbered stages 0001, 0002, ... up to the first gap (the test boards from 9601 are not
// stages a player meets).
std::vector<int> ShippedStages() {
  std::vector<int> out;
  for (int n = 1;; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.json", n);
    if (!std::filesystem::exists(std::filesystem::path(Assets()) / "MapData" / name)) break;
    out.push_back(n);
  }
  return out;
}

constexpr int kTunedStages = 10;

class AutoPlayTest : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    dir_ = (fs::temp_directory_path() / ("gq_autoplay_" + std::to_string(::getpid()))).string();
    fs::create_directories(dir_);
    engine::Runtime::Reset();
    AppOptions o;
    o.headless = true;
    o.dataDir = dir_;
    o.assetsDir = Assets();
    ASSERT_TRUE(SetUpGame(o));
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::KeyValueStore::ResetDefault();
    std::filesystem::remove_all(dir_);
  }
  std::string dir_;
};

// Every shipped stage is played, in three interleaved shares that ctest runs side by side (a
// play under the address sanitizer costs some ten times as much).
TEST_P(AutoPlayTest, EveryShippedStageEndsEveryPlayWithoutAStall) {
  const std::vector<int> stages = ShippedStages();
  ASSERT_GE(stages.size(), 40u) << "stage files under " << Assets();
  constexpr size_t kShares = 3;
  int cleared = 0;
  int played = 0;
  std::string missed;  // stages of the first ten that the hint player failed
  for (size_t i = static_cast<size_t>(GetParam()); i < stages.size(); i += kShares) {
    const int stage = stages[i];
    std::ostringstream out;
    RunAutoPlay(stage, 1, 3, out);
    std::istringstream lines(out.str());
    std::string line;
    ASSERT_TRUE(std::getline(lines, line)) << "stage " << stage << " gave no result";
    const engine::Json play = engine::ParseJson(line);
    ASSERT_TRUE(play.is_object()) << line;
    EXPECT_FALSE(play.value("stalled", false)) << "stage " << stage << ": " << line;
    EXPECT_GT(play.value("moves", 0), 0) << "stage " << stage << " was never played: " << line;
    cleared += play.value("cleared", false) ? 1 : 0;
    if (stage <= kTunedStages && !play.value("cleared", false)) missed += " " + std::to_string(stage);
    ++played;
  }
  // The first ten are tuned so that the hint player clears them; one it fails points at an
  // obstacle that never breaks or a mission that never counts as much as at a stage too hard.
  EXPECT_TRUE(missed.empty()) << "not cleared:" << missed;
  // The hint player is no expert, but most stages must be within its reach.
  EXPECT_GE(cleared * 2, played) << cleared << " of " << played << " stages cleared";
}

INSTANTIATE_TEST_SUITE_P(Shares, AutoPlayTest, ::testing::Values(0, 1, 2));

// Nothing ever draws an auto-played play, so it makes no floating score, no sparkle over the
// stage panel, no dressing of the board and, once it has seen that a template is a plain burst,
// no copy of it (a driver's play, which can be looked at, shows them all: BoardSeenTest).
class UnseenAutoPlayTest : public AutoPlayTest {};

TEST_P(UnseenAutoPlayTest, AnAutoPlayedPlayMakesNoFloatingScoreAndNoBurstItHasSeenBefore) {
  auto& rt = engine::Runtime::Get();
  size_t frames = 0, scores = 0, sparkles = 0;
  int dressed = 0;
  std::map<std::string, std::set<std::pair<uint32_t, uint32_t>>> bursts;  // copies made, by template name
  const int watch = rt.AddSystem(engine::FramePhase::AfterFrame, [&] {
    ++frames;
    scores = std::max(scores, rt.FindObjectsOfType<presentation::ScoreMovement>().size());
    sparkles = std::max(sparkles, rt.FindObjectsOfType<presentation::UiSparkle>().size());
    if (auto* view = rt.FindObjectOfType<presentation::BoardView>()) dressed = std::max(dressed, view->dressedCells());
    for (const auto* ps : rt.FindObjectsOfType<engine::ParticleSystem>()) {
      const auto id = ps->InstanceId();
      bursts[ps->gameObject().name()].insert({id.index, id.generation});
    }
  });
  std::ostringstream out;
  RunAutoPlay(GetParam(), 1, 7, out);
  rt.RemoveSystem(watch);
  EXPECT_GT(frames, 600u) << out.str();
  EXPECT_EQ(scores, 0u);
  EXPECT_EQ(sparkles, 0u);
  EXPECT_EQ(dressed, 0);
  // One copy of a template, and one of each of the dusty bursts' six stages, over a play that
  // breaks a few hundred pieces.
  for (const auto& [name, copies] : bursts) {
    if (name == "Particle_GleamMove" || name == "Particle_ChangeItem") continue;  // fetched by the board itself
    EXPECT_LE(copies.size(), name == "Particle_Obstacle" ? 6u : 1u) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Stages, UnseenAutoPlayTest, ::testing::Values(1, 45));

// Test boards whose plays once stalled: the three sub-maps of 9711, where the move to the next
// sub-map left the turn waiting for ever; closed boards (nothing refills, nothing falls) whose
// pieces over a gap read as falling, so that every hint over a gap was turned back; and 9513,
// whose pieces under a hole read as falling and held the drop for good.
class TestBoardAutoPlayTest : public AutoPlayTest {};

TEST_P(TestBoardAutoPlayTest, EveryPlayEndsWithoutAStall) {
  engine::Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");
  const int stage = GetParam();
  for (uint64_t seed : {1, 2, 3}) {
    std::ostringstream out;
    RunAutoPlay(stage, 2, seed, out);
    std::istringstream lines(out.str());
    std::string line;
    for (int play = 0; play < 2 && std::getline(lines, line); ++play) {
      const engine::Json result = engine::ParseJson(line);
      ASSERT_TRUE(result.is_object()) << line;
      EXPECT_FALSE(result.value("stalled", false)) << "stage " << stage << " seed " << seed << ": " << line;
      EXPECT_GT(result.value("moves", 0), 0) << line;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Boards, TestBoardAutoPlayTest,
                         ::testing::Values(9501, 9503, 9504, 9505, 9506, 9513, 9701, 9706, 9711, 9712));

}  // namespace
