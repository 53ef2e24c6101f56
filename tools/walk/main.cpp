// gq_walk: random walks over the game, one after another in this process. One JSON line a walk
// (its figures and faults), then a summary line; the exit code is 1 when any walk found a fault.
//
//   gq_walk --seeds 1-20 --steps 1000 --stages 0,1,15,60,200 [--profiles DIR] [--trace]
//
// Walk i of the seeds starts from the i-th entry of --stages (cycling): 0 is a fresh profile,
// N a profile whose next stage is N.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/driver/Driver.h"
#include "tools/walk/Walker.h"

namespace {

// The defaults stand for flags that are not given. The seeds run from first to last inclusive;
// profiles and assets left empty are filled in by main, not by Parse.
struct Args {
  uint64_t first = 1, last = 1;
  int steps = 1000;
  std::vector<int> stages{0, 1, 15, 60, 200};
  std::string profiles;
  std::string assets;
  bool trace = false;
  bool dump = false;
  int maxFaults = 5;
};

const char* kHelp =
    "gq_walk: random walks over the game through the driver\n"
    "  --seeds A-B | --seed S   the walks' seeds (default 1)\n"
    "  --steps N                steps a walk (default 1000, at most 1000000)\n"
    "  --stages LIST            start profiles, cycled over the seeds: 0 fresh, N next stage N\n"
    "                           (default 0,1,15,60,200)\n"
    "  --profiles DIR           where the walks' profiles go (default a scratch folder)\n"
    "  --assets DIR             the game's data (default GQ_ASSETS, else the checkout's assets/)\n"
    "  --max-faults N           a walk ends after N faults (default 5)\n"
    "  --trace                  every step on standard error\n"
    "  --dump                   the game's whole dump on standard error when a walk ends\n";

// Takes plain decimal digits only, so a sign, a space or an empty string is refused. The limit of
// 19 digits keeps the value below 2^64, so stoull cannot throw. When the range check fails, out
// has already been written.
bool Number(const std::string& s, uint64_t lo, uint64_t hi, uint64_t& out) {
  if (s.empty() || s.size() > 19 || s.find_first_not_of("0123456789") != std::string::npos) return false;
  out = std::stoull(s);
  return out >= lo && out <= hi;
}

bool Parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string k = argv[i];
    // Takes the next argument and moves i past it. Each branch below tests the flag's name first,
    // so only the matching flag consumes a value. A missing or out-of-range value makes that
    // branch false and falls through to the final else, which names the flag: "--steps 0" is
    // reported as "cannot read --steps 0".
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string v;
    uint64_t n = 0;
    if (k == "--help" || k == "-h") return false;
    if (k == "--trace") {
      a.trace = true;
    } else if (k == "--dump") {
      a.dump = true;
    } else if (k == "--seed" && value(v) && Number(v, 0, 1ULL << 62, n)) {
      a.first = a.last = n;
    } else if (k == "--seeds" && value(v)) {
      // The first seed must be read before the second, because n is the lower bound for b: "5-9"
      // gives 5 to 9, while "9-5" and a lone "7" are refused.
      const size_t dash = v.find('-');
      uint64_t b = 0;
      if (dash == std::string::npos || !Number(v.substr(0, dash), 0, 1ULL << 62, n) ||
          !Number(v.substr(dash + 1), n, n + 100000, b))
        return false;
      a.first = n;
      a.last = b;
    } else if (k == "--steps" && value(v) && Number(v, 1, 1000000, n)) {
      a.steps = static_cast<int>(n);
    } else if (k == "--max-faults" && value(v) && Number(v, 1, 1000, n)) {
      a.maxFaults = static_cast<int>(n);
    } else if (k == "--stages" && value(v)) {
      // The given list replaces the defaults. An empty entry, as in "1,,2", is refused. The list
      // must not end up empty, since main takes a remainder by its size.
      a.stages.clear();
      std::stringstream in(v);
      std::string item;
      while (std::getline(in, item, ','))
        if (Number(item, 0, 9999, n)) a.stages.push_back(static_cast<int>(n));
        else return false;
      if (a.stages.empty()) return false;
    } else if (k == "--profiles" && value(v)) {
      a.profiles = v;
    } else if (k == "--assets" && value(v)) {
      a.assets = v;
    } else {
      std::cerr << "gq_walk: cannot read " << k << (v.empty() ? "" : " " + v) << "\n";
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!Parse(argc, argv, args)) {
    std::cerr << kHelp;
    return 2;
  }
  namespace fs = std::filesystem;
  // The process id in the name keeps runs going on at the same time out of each other's profiles.
  if (args.profiles.empty()) args.profiles = (fs::temp_directory_path() / ("gq_walk_" + std::to_string(::getpid()))).string();
  if (args.assets.empty()) {
    const char* env = std::getenv("GQ_ASSETS");
    args.assets = env ? env : GQ_SOURCE_DIR "/assets";
  }
  engine::Log::SetEchoLevel(engine::LogLevel::Error);
  int steps = 0, won = 0, lost = 0, faults = 0, walks = 0;
  engine::Json popups = engine::Json::object();
  for (uint64_t seed = args.first; seed <= args.last; ++seed) {
    walk::WalkOptions o;
    o.seed = seed;
    o.steps = args.steps;
    // The entry depends on the seed's place in the range, not on the seed alone. With the default
    // list, seed 3 of 1-20 has index 2 and starts at stage 15, but "--seed 3" has index 0 and
    // starts fresh; repeating that walk alone needs "--stages 15".
    o.startStage = args.stages[static_cast<size_t>((seed - args.first) % args.stages.size())];
    o.profileDir = args.profiles + "/walk_" + std::to_string(seed);
    o.assetsDir = args.assets;
    o.maxFaults = args.maxFaults;
    // Traces go to standard error, so standard output holds just the JSON lines.
    if (args.trace) o.trace = [seed](const std::string& line) { std::cerr << "[" << seed << "] " << line << "\n"; };
    if (args.dump)
      o.atEnd = [] { std::cerr << engine::Driver::Get().ExecuteJson({{"do", "dump"}}).dump() << "\n"; };
    walk::WalkReport r = walk::Walker(o).Run();
    // endl flushes, so the lines of finished walks are already out if a later walk brings the
    // process down.
    std::cout << r.ToJson().dump() << std::endl;
    ++walks;
    steps += r.steps;
    won += r.won;
    lost += r.lost;
    faults += static_cast<int>(r.faults.size());
    // A popup not yet in the totals counts from 0.
    for (const auto& [name, n] : r.popups) popups[name] = popups.value(name, 0) + n;
    // With an error code passed in, remove_all reports a failed removal there instead of throwing,
    // and the remaining walks go on.
    std::error_code ec;
    if (r.faults.empty()) fs::remove_all(o.profileDir, ec);  // a faulty walk's profile is kept to look at
  }
  std::cout << engine::Json{{"summary", true}, {"walks", walks}, {"steps", steps}, {"won", won}, {"lost", lost},
                            {"faults", faults}, {"popups", popups}}
                   .dump()
            << std::endl;
  // Bad arguments return 2 earlier, so 1 means that walks ran and found faults.
  return faults == 0 ? 0 : 1;
}
