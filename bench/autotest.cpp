// The batch auto-play test over every shipped stage, nine plays each, with one stage process at
// a time and with eight side by side: on an eight-core machine eight jobs should finish at
// least six times sooner. Each run writes its statistics files into a scratch directory.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void BM_AutoTestAllStages(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path work = fs::temp_directory_path() / ("gq_bench_autotest_" + std::to_string(::getpid()));
  fs::create_directories(work);
  const std::string cmd = "cd '" + work.string() + "' && " GQ_GAME_BINARY " --headless --autotest --assets '" GQ_SOURCE_DIR
                          "/assets' --plays 9 --jobs " + std::to_string(state.range(0)) + " >/dev/null 2>&1";
  for (auto _ : state) {
    if (std::system(cmd.c_str()) != 0) {
      state.SkipWithError("the auto test reported a broken stage");
      break;
    }
  }
  fs::remove_all(work);
}

BENCHMARK(BM_AutoTestAllStages)->Arg(1)->Arg(8)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
