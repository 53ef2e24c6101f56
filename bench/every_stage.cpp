// Headless auto-play speed of every released stage on one core, to see that none is slow: each
// stage is played a few times from one seed and its game seconds per wall second ("x real
// time") are printed, slowest first, with the minimum as the benchmark's counter. Every stage is
// timed in several rounds, one after the other over all stages so that a passing load elsewhere
// touches one round only, and its median round counts. The game's start and the first play's
// one-time loading are paid before the first stage is timed. Run it pinned to an idle core
// (taskset -c N); a figure that looks off is re-run on its own with bench_autoplay. Each stage's
// board size is printed beside its speed (the cells of its grid, and its sub-maps, which the
// camera travels over one after the other), as a stage's cost a frame grows with its cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/AutoPlay.h"
#include "bench/HeadlessGame.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "foundation/DataContainer.h"
#include "foundation/StageMapData.h"
#include "services/BuildOptionManager.h"

namespace {

constexpr int kPlays = 3;
constexpr uint64_t kSeed = 7;
constexpr int kRounds = 3;

struct StageSpeed {
  int stage = 0;
  double gameSeconds = 0;
  double wallSeconds = 0;
  int stalls = 0;
  int cells = 0;
  int maps = 0;
  double Speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

StageSpeed Measure(int stage) {
  StageSpeed s;
  s.stage = stage;
  std::ostringstream out;
  const auto t0 = std::chrono::steady_clock::now();
  RunAutoPlay(stage, kPlays, kSeed, out);
  s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  if (auto* data = foundation::DataContainer::GetInstance())
    if (const foundation::StageMapData* map = data->GetMapDataOrNULL(stage)) {
      s.cells = map->TileCount();
      s.maps = map->SubMapsAcross() * map->SubMapsDown();
    }
  std::istringstream in(out.str());
  std::string line;
  while (std::getline(in, line)) {
    const engine::Json j = engine::ParseJson(line);
    if (!j.is_object() || !j.contains("play")) continue;
    s.gameSeconds += j.value("game_seconds", 0.0);
    if (j.value("stalled", false)) ++s.stalls;
  }
  return s;
}

void BM_EveryStageSpeed(benchmark::State& state) {
  HeadlessGame::StartOnce("gq_bench_every_stage");
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  std::vector<int> stages;
  const int released = services::BuildOptionManager::releaseStage();
  for (int n : services::BuildOptionManager::StageFiles())
    if (n <= released) stages.push_back(n);
  std::vector<StageSpeed> speeds;
  for (auto _ : state) {
    Measure(stages.empty() ? 1 : stages.front());  // the one-time loading, untimed
    std::vector<std::vector<StageSpeed>> rounds(stages.size());
    for (int round = 0; round < kRounds; ++round)
      for (size_t i = 0; i < stages.size(); ++i) rounds[i].push_back(Measure(stages[i]));
    speeds.clear();
    for (auto& r : rounds) {
      std::sort(r.begin(), r.end(), [](const StageSpeed& a, const StageSpeed& b) { return a.Speed() < b.Speed(); });
      speeds.push_back(r[r.size() / 2]);
    }
  }
  std::sort(speeds.begin(), speeds.end(), [](const StageSpeed& a, const StageSpeed& b) { return a.Speed() < b.Speed(); });
  std::printf("%d stages, %d plays each from seed %llu, median of %d rounds; game seconds per wall second, slowest first\n",
              static_cast<int>(speeds.size()), kPlays, static_cast<unsigned long long>(kSeed), kRounds);
  std::printf("%6s %10s %10s %10s %7s %6s %5s\n", "stage", "x_real", "game_s", "wall_ms", "stalls", "cells", "maps");
  for (const StageSpeed& s : speeds)
    std::printf("%6d %10.0f %10.1f %10.1f %7d %6d %5d\n", s.stage, s.Speed(), s.gameSeconds, s.wallSeconds * 1000, s.stalls, s.cells, s.maps);
  if (!speeds.empty()) {
    std::printf("minimum %.0fx (stage %d)\n", speeds.front().Speed(), speeds.front().stage);
    state.counters["min_x_real"] = speeds.front().Speed();
    state.counters["slowest_stage"] = speeds.front().stage;
  }
  state.counters["stages"] = static_cast<double>(speeds.size());
}

}  // namespace

BENCHMARK(BM_EveryStageSpeed)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

BENCHMARK_MAIN();
