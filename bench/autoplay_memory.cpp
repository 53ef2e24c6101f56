// Memory of a long headless run: the heap in use after 10, 100 and 1,000 auto-plays of stage 1 in
// one process, against the heap after the first play. A designer's auto-play test runs thousands
// of plays a process, so every play must give back what it took (bytes_per_play near 0).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "bench/HeadlessGame.h"
#include "app/AppOptions.h"
#include "app/AutoPlay.h"
#include "app/GameSetup.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessMemory.h"

namespace {

size_t HeapInUse() { return engine::ProcessMemory::HeapInUse(); }

void StartGameOnce() {
  HeadlessGame::StartOnce("gq_bench_memory");
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
}

void BM_HeapAfterPlays(benchmark::State& state) {
  StartGameOnce();
  const int plays = static_cast<int>(state.range(0));
  double growth = 0;
  size_t after = 0;
  for (auto _ : state) {
    std::ostringstream first;
    RunAutoPlay(1, 1, 1, first);
    const size_t base = HeapInUse();
    std::ostringstream rest;
    RunAutoPlay(1, plays - 1, 2, rest);
    after = HeapInUse();
    growth = static_cast<double>(after) - static_cast<double>(base);
  }
  state.counters["heap_bytes"] = static_cast<double>(after);
  state.counters["growth_bytes"] = growth;
  state.counters["bytes_per_play"] = plays > 1 ? growth / (plays - 1) : 0;
}

BENCHMARK(BM_HeapAfterPlays)->Arg(10)->Arg(100)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
