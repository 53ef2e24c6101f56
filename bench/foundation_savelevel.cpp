// One SaveLevel with 1,000 stages of stars: every star key rewritten with its check entries, in
// one transaction on a real settings file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/PlayerData.h"
#include "foundation/SaveDataClass.h"

// Times SaveLevel alone, with all preparation outside the loop. The default store is pointed at a
// scratch file before PlayerData loads, and its own save record, refilled with stars, goes back in
// through SetCloudData. Store path and stage source are process-wide, so both are reset at the
// end.
static void BM_SaveLevelThousandStages(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("gq_bench_savelevel_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  engine::Runtime::Reset();
  engine::KeyValueStore::SetDefaultPath((dir / "prefs.sqlite").string());
  foundation::DataContainer::SetReleasedStageSource([] { return 1000; });
  auto* player = engine::GameObject::Create("PlayerData")->AddComponent<foundation::PlayerData>();
  player->LoadData();
  foundation::SaveDataClass record = player->MakeSaveData();
  record._levelStarCount.assign(1000, 0);
  // Stars cycle 1, 2, 3: stage index 0 gets 1, index 2 gets 3, index 3 gets 1 again.
  for (int s = 0; s < 1000; ++s) record._levelStarCount[static_cast<size_t>(s)] = 1 + s % 3;
  player->SetCloudData(record);

  for (auto _ : state) player->SaveLevel();

  // The folder goes last, as the store's file lies in it.
  engine::Runtime::Reset();
  engine::KeyValueStore::ResetDefault();
  foundation::DataContainer::SetReleasedStageSource(nullptr);
  fs::remove_all(dir);
}
BENCHMARK(BM_SaveLevelThousandStages)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
