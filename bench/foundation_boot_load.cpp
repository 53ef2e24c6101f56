// Boot-time loading of all the shipped game data: the base map, the obstacle rules, every stage
// file (through the mission table the stage lists read), the tutorial index and scripts, as the
// window's boot does it once and the stage editor again when it opens.
#include <benchmark/benchmark.h>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"

namespace {

void BM_FoundationBootLoad(benchmark::State& state) {
  engine::Runtime::Reset();
  engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  int stages = 0;
  for (auto _ : state) {
    foundation::DataContainer data;
    data.InitData();
    benchmark::DoNotOptimize(data.GetMissionID().data());
    stages = static_cast<int>(data.LoadedStageCount());
  }
  state.counters["stages"] = stages;
}
BENCHMARK(BM_FoundationBootLoad)->Unit(benchmark::kMillisecond);

// One stage file read and checked, the cost a stage start pays for a stage not loaded at boot.
void BM_StageFileRead(benchmark::State& state) {
  engine::Runtime::Reset();
  engine::Resources::SetRoot(GQ_SOURCE_DIR "/assets");
  auto text = engine::Resources::LoadText("MapData/0030");
  if (!text) {
    state.SkipWithError("MapData/0030 missing");
    return;
  }
  for (auto _ : state) {
    foundation::StageMapData stage;
    benchmark::DoNotOptimize(foundation::DataContainer::ReadStageText(*text, "MapData/0030", stage));
  }
}
BENCHMARK(BM_StageFileRead)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
