// A headless play, as the auto-play and the batch test run one a process, maps none of the
// window, font and sound libraries: with their seventy-odd dependencies, each bound at load,
// they once were most of such a process's start.
#include <gtest/gtest.h>
#include <link.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AutoPlay.h"
#include "app/GameSetup.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "services/LocalStore.h"
#include "services/ServiceHub.h"

namespace {

std::vector<std::string> MappedLibraries() {
  std::vector<std::string> names;
  dl_iterate_phdr(
      [](dl_phdr_info* info, size_t, void* out) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
        return 0;
      },
      &names);
  return names;
}

// A headless game's options over a fresh data folder of this process's own.
AppOptions HeadlessIn(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  engine::Runtime::Reset();
  AppOptions o;
  o.headless = true;
  o.dataDir = dir.string();
  const char* assets = std::getenv("GQ_ASSETS");
  o.assetsDir = assets ? assets : GQ_SOURCE_DIR "/assets";
  return o;
}

TEST(HeadlessStartTest, APlayMapsNoWindowFontOrSoundLibrary) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gq_headless_start_" + std::to_string(::getpid()));
  ASSERT_TRUE(SetUpGame(HeadlessIn(dir)));
  std::ostringstream out;
  RunAutoPlay(1, 1, 7, out);
  EXPECT_NE(out.str().find("\"play\":0"), std::string::npos) << out.str();
  const std::vector<std::string> mapped = MappedLibraries();
  EXPECT_GT(mapped.size(), 2u) << "the C and C++ libraries at least";
  for (const std::string& name : mapped) EXPECT_EQ(name.find("libSDL2"), std::string::npos) << name;
  engine::Runtime::Reset();
  engine::KeyValueStore::ResetDefault();
  fs::remove_all(dir);
}

// Each of the batch auto-test's stage processes is forked from a set-up game: the services are
// started at set-up, before any frame, so that no stage process starts them again in its first play.
TEST(HeadlessStartTest, ASetUpForStageProcessesStartsTheServicesBeforeAnyFrame) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gq_headless_services_" + std::to_string(::getpid()));
  ASSERT_TRUE(SetUpGameForStageProcesses(HeadlessIn(dir)));
  auto* hub = services::ServiceHub::GetInstance();
  ASSERT_NE(hub, nullptr);
  auto asked = [hub] {
    int n = 0;
    for (const auto& e : hub->store().journal().ToJson()) n += e.value("call", std::string()) == "Initialize";
    return n;
  };
  EXPECT_EQ(asked(), 1) << "the store is asked to start at set-up";
  engine::Runtime::Get().Step();
  engine::Runtime::Get().Step();
  EXPECT_EQ(asked(), 1) << "and not again on the first frames";
  engine::Runtime::Reset();
  engine::KeyValueStore::SetDefaultInMemory(false);
  engine::KeyValueStore::ResetDefault();
  fs::remove_all(dir);
}

// The batch's set-up readies the play scene once before it forks (a stage's opening played and
// let go): it leaves no scene behind, and a stage process's plays end exactly as the recorded
// plays of a process that readied nothing.
TEST(HeadlessStartTest, AStageProcessPlaysAsRecordedAfterTheSetUpReadiedThePlayScene) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("gq_headless_preload_" + std::to_string(::getpid()));
  AppOptions o = HeadlessIn(dir);
  o.moreAssetsDirs.push_back(GQ_SOURCE_DIR "/tests/fixtures");
  ASSERT_TRUE(SetUpGameForStageProcesses(o));
  EXPECT_EQ(engine::SceneManager::GetActiveScene(), nullptr);
  std::ifstream file(GQ_SOURCE_DIR "/tests/fixtures/AutoPlayLines/9801.jsonl");
  std::vector<std::string> recorded;
  for (std::string line; std::getline(file, line) && recorded.size() < 2;) recorded.push_back(line);
  ASSERT_EQ(recorded.size(), 2u);
  std::ostringstream out;
  RunAutoPlay(9801, 2, 7, out);
  std::istringstream in(out.str());
  std::vector<std::string> played;
  for (std::string line; std::getline(in, line);)
    if (line.find("\"play\":") != std::string::npos) played.push_back(line);
  EXPECT_EQ(played, recorded);
  engine::Runtime::Reset();
  engine::KeyValueStore::SetDefaultInMemory(false);
  engine::KeyValueStore::ResetDefault();
  fs::remove_all(dir);
}

}  // namespace
