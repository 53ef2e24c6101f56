// Headless auto-play on one core: how many seconds of game time the turn machine and the board
// get through per second of wall time (the auto-play test's "x real time"), and how many moves
// per second. The game's start (player state, game data, scenes) is paid once outside the timed
// loop, as the executable pays it once per run. Run it alone on an idle machine and take the
// median of five (--benchmark_repetitions=5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "bench/HeadlessGame.h"
#include "app/AppOptions.h"
#include "app/AutoPlay.h"
#include "app/GameSetup.h"
#include "engine/core/Json.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

namespace {

void StartGameOnce() {
  HeadlessGame::StartOnce("gq_bench_autoplay");
}

// Sums the per-play lines of one auto-play run.
struct Totals {
  double gameSeconds = 0;
  int moves = 0;
  int stalls = 0;
};

Totals Read(const std::string& out) {
  Totals t;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    engine::Json j = engine::ParseJson(line);
    if (!j.is_object() || !j.contains("play")) continue;
    t.gameSeconds += j.value("game_seconds", 0.0);
    t.moves += j.value("moves", 0);
    if (j.value("stalled", false)) ++t.stalls;
  }
  return t;
}

void BM_AutoPlay(benchmark::State& state) {
  StartGameOnce();
  const int stage = static_cast<int>(state.range(0));
  const int plays = 3;
  Totals total;
  double wall = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    std::ostringstream out;
    const auto t0 = std::chrono::steady_clock::now();
    RunAutoPlay(stage, plays, seed, out);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const Totals t = Read(out.str());
    total.gameSeconds += t.gameSeconds;
    total.moves += t.moves;
    total.stalls += t.stalls;
    seed += plays;
  }
  state.counters["game_s_per_wall_s"] = wall > 0 ? total.gameSeconds / wall : 0;
  state.counters["moves_per_s"] = wall > 0 ? total.moves / wall : 0;
  state.counters["stalls"] = total.stalls;
  state.SetLabel("stage " + std::to_string(stage) + ", " + std::to_string(plays) + " plays an iteration");
}

}  // namespace

// 1: plain pieces; 14: ice over pieces and voids; 45 and 60: obstacles that act every turn; 66:
// the longest plays; 74: two sub-maps on a large board; 39: the slowest shipped stage by
// bench_every_stage (blasts and lightning making and freeing many effects).
BENCHMARK(BM_AutoPlay)
    ->Arg(1)
    ->Arg(14)
    ->Arg(45)
    ->Arg(60)
    ->Arg(66)
    ->Arg(74)
    ->Arg(39)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
