/*
 * Turns the command line into a plain AppOptions value and holds the usage text. Parse walks the
 * arguments once from left to right, with two small lambdas that take an option's value and check
 * its range, then settles what depends on several options together. Nothing is printed and nothing
 * exits here: each problem becomes a line in errors and parsing goes on, so one run can report
 * several mistakes. A field whose option was bad still holds some value, so errors has to be
 * looked at before the fields are relied on.
 */
#include "app/AppOptions.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace {

// Succeeds when strtoll consumes the whole string, so "12" passes while "12x" and "" do not. A
// number too big for long long comes back clamped to its limit, without an error here; the
// callers' range checks, all far narrower, then refuse it. On failure out may already hold a
// partial number and must not be used.
bool ParseInt(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  return end && *end == '\0';
}

// "x,y,width,height": four finite numbers, the corner from 0, the size above 0; whether it fits the
// screen is asked once the screen is known.
bool SafeAreaShape(const std::string& s) {
  std::vector<std::string> parts;
  std::string part;
  std::istringstream in(s);
  while (std::getline(in, part, ',')) parts.push_back(part);
  // getline yields no empty last piece, so "1,2,3,4," would also split into four parts; the check
  // of the last character catches it. The empty test comes first because back() needs at least one
  // character.
  if (s.empty() || s.back() == ',' || parts.size() != 4) return false;
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    char* end = nullptr;
    // strtod skips leading blanks by itself, so "0, 5,10,10" has to be refused before the
    // conversion. An empty piece, as in "0,,10,10", ends here too.
    if (p.empty() || std::isspace(static_cast<unsigned char>(p.front()))) return false;
    const double v = std::strtod(p.c_str(), &end);
    // Pieces 0 and 1 are the corner and may be 0; pieces 2 and 3 are width and height and may not.
    // For example "0,0,100,0" fails at i = 3.
    if (!end || *end != '\0' || !std::isfinite(v) || v < 0 || (i >= 2 && v <= 0)) return false;
    // strtod reads "0x10" as 16, which passes every test above, so hex is caught by its letter.
    // Exponents such as "1e3" stay allowed.
    if (p.find_first_of("xXnN") != std::string::npos) return false;  // hex, nan, inf spelled out
  }
  return true;
}

}  // namespace

AppOptions AppOptions::Parse(int argc, char** argv) {
  AppOptions o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i onto the value, so the loop does not read it as an option of its own. The next
    // argument is taken whatever it looks like: "--script --headless" makes "--headless" the
    // script name.
    auto value = [&](const char* name) -> std::string {
      if (i + 1 >= argc) {
        o.errors.push_back(std::string(name) + " needs a value");
        return "";
      }
      return argv[++i];
    };
    auto number = [&](const char* name, long long lo, long long hi) -> long long {
      std::string v = value(name);
      long long n = 0;
      // A missing value arrives as "" and fails here as well, so it leaves two messages: one from
      // value() and this one.
      if (!ParseInt(v, n) || n < lo || n > hi) {
        o.errors.push_back(std::string(name) + " needs a whole number from " + std::to_string(lo) + " to " +
                           std::to_string(hi));
        // The lowest allowed number stands in for a bad one, which keeps the casts at the call
        // sites within range: "--jobs 0" records an error and leaves jobs at 1.
        return lo;
      }
      return n;
    };
    // Given twice, an option with a single value keeps the last one, while --assets, --languages
    // and --screens add to their lists. --help sets its flag and the remaining arguments are still
    // parsed.
    if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--headless") o.headless = true;
    else if (a == "--script") o.script = value("--script");
    else if (a == "--seed") o.seed = static_cast<uint64_t>(number("--seed", 0, 1LL << 62));
    else if (a == "--data-dir") o.dataDir = value("--data-dir");
    else if (a == "--assets") (o.assetsDir.empty() ? o.assetsDir : o.moreAssetsDirs.emplace_back()) = value("--assets");
    else if (a == "--frames") o.frames = static_cast<int>(number("--frames", 0, 1 << 30));
    else if (a == "--stage") o.stage = static_cast<int>(number("--stage", 1, 9999));
    else if (a == "--autoplay") o.autoplay = true;
    else if (a == "--plays") {
      o.plays = static_cast<int>(number("--plays", 1, 100000));
      // Tells an explicit "--plays 1" from the default of 1; the batch test uses its own count
      // when this is unset.
      o.playsGiven = true;
    }
    else if (a == "--autotest") o.autotest = true;
    else if (a == "--from") o.from = static_cast<int>(number("--from", 1, 9999));
    else if (a == "--to") o.to = static_cast<int>(number("--to", 1, 9999));
    else if (a == "--jobs") o.jobs = static_cast<int>(number("--jobs", 1, 64));
    else if (a == "--stage-timeout") o.stageTimeout = static_cast<double>(number("--stage-timeout", 1, 86400));
    else if (a == "--autotest-stage") o.autotestStage = static_cast<int>(number("--autotest-stage", 1, 9999));
    else if (a == "--fast") o.fast = true;
    else if (a == "--window-shot") o.windowShot = value("--window-shot");
    else if (a == "--editor") o.editor = true;
    else if (a == "--services") o.servicesFile = value("--services");
    else if (a == "--safe-area") {
      // If value() has already reported a missing value, the count has grown and the shape message
      // is left out.
      const size_t errorsBefore = o.errors.size();
      o.safeArea = value("--safe-area");
      if (o.errors.size() == errorsBefore && !SafeAreaShape(o.safeArea))
        o.errors.push_back("--safe-area needs X,Y,W,H: four finite numbers, X and Y from 0, W and H above 0");
    }
    else if (a == "--layout-check") o.layoutCheck = true;
    else if (a == "--languages") {
      std::stringstream list(value("--languages"));
      std::string part;
      while (std::getline(list, part, ',')) {
        long long n = 0;
        // A bad piece is reported and the others are kept: "3,20,5" stores 3 and 5 with one error.
        // An empty piece between commas counts as bad, but a trailing comma yields no piece.
        if (!ParseInt(part, n) || n < 1 || n > 16) o.errors.push_back("--languages takes numbers from 1 to 16, comma-separated");
        else o.layoutLanguages.push_back(static_cast<int>(n));
      }
    }
    else if (a == "--screenshots") o.layoutShots = value("--screenshots");
    else if (a == "--screens") {
      std::stringstream list(value("--screens"));
      std::string part;
      while (std::getline(list, part, ',')) if (!part.empty()) o.layoutScreens.push_back(part);
    }
    else o.errors.push_back("unknown option " + a);
  }
  // These rules run after the loop so that the order of the options on the command line does not
  // matter.
  if (!o.script.empty() || o.layoutCheck) o.headless = true;
  if (o.autotest || o.autotestStage > 0) o.headless = true;
  // Refuses both the default of -1 and an explicit "--frames 0".
  if (!o.windowShot.empty() && o.frames <= 0) o.errors.push_back("--window-shot needs --frames N");
  // A to of 0 means no upper end was given, so it is not compared with from.
  if (o.autotest && o.to > 0 && o.to < o.from) o.errors.push_back("--to must not be below --from");
  return o;
}

std::string AppOptions::HelpText() {
  // A raw string, so line breaks, indentation and the quotes in the JSON examples come out exactly
  // as typed. Defaults quoted in it, such as the 300 seconds of --stage-timeout, are written by
  // hand and must be changed together with the fields.
  return R"(gleamsquarry - a match-three puzzle game

Usage: ./play [options]

Modes:
  (no options)                 boot and play in a window, from the main scene (headless when
                               there is no display)
  --headless                   run without a window (fixed 1/60 s steps, as fast as the CPU allows)
  --headless --script FILE     the scripted driver: one JSON command a line from FILE
                               ('-' for standard input), one JSON answer a line on standard output
  --editor [--stage N]         the stage editor in a desktop window: stage N, else its stage list
  --stage N                    boot, then enter stage N through the loading curtain (window, or
                               headless with --headless)
  --headless --autoplay --stage N [--plays K] [--seed S]
                               auto-play stage N K times, taking the hint move each turn; one JSON
                               line a play, then a summary line
  --headless --autotest [--from A] [--to B] [--plays 9] [--jobs N] [--seed S]
                               the auto-play test over stages A..B (default: every released
                               stage), N stages side by side in processes of their own, each
                               from a new player's state (the profile is not touched); writes
                               "TestStage N.json" a stage in the data folder (see --data-dir),
                               one JSON line a stage and a summary line
  --stage-timeout S            --autotest: a stage that ends no play in S seconds (default 300) is
                               stopped and reported broken
  --autotest-stage N           one stage of that test, in this process, on the profile of
                               --data-dir; its "TestStage N.json" goes there too
  --headless --layout-check [--languages 1,2,...] [--screens NAME,...] [--safe-area X,Y,W,H]
                           [--screenshots DIR]
                               walks the world map, the stage lists, a stage, every popup, the
                               shop and the settings in every language, without and with notches
                               of 200 and 280 pixels (or only the --safe-area given), and prints
                               one JSON line per layout fault and a summary; exit 1 on any fault

Options:
  --seed S                     seed the game's random numbers (same seed, same game)
  --frames N                   headless: stop after N frames
  --data-dir DIR               keep the player's profile in DIR (default: GQ_DATA_DIR, else
                               ~/.local/share/gleamsquarry)
  --assets DIR                 read the game's data from DIR (default: GQ_ASSETS, else the
                               checkout's assets/); given again, DIR is looked in after it
  --fast                       window: do not wait for the 60 fps frame pacing
  --window-shot FILE           window: with --frames N, write the window's own picture after
                               frame N to FILE (PNG) and quit
  --services FILE              settings of the store, ads, game service and analytics stand-ins
                               (JSON: {"keys":{"ad_sdk":...},"store":{...},"ads":{...},...})
  --safe-area X,Y,W,H          the device's safe area in pixels (a phone's notch), y up from the
                               bottom
  --help                       this text

Driver commands (JSON, one a line), e.g.:
  {"do":"dump"}  {"do":"frames","n":60}  {"do":"seconds","s":1.5}  {"do":"seed","value":7}
  {"do":"load","scene":"GameScene"}  {"do":"tap","name":"PlayButton"}  {"do":"key","key":"back"}
  {"do":"buy","item":0}  {"do":"show_ad","kind":"REWARD","reward":"MAIN"}
  {"do":"service","name":"ads","set":{"fill":false}}  {"do":"service","name":"games","call":"save"}
  {"do":"load","scene":"GameScene"}  {"do":"load","scene":"LoadDummy"}  {"do":"until","scene":"MainScene"}
  {"do":"tap","name":"PlayButton"}  {"do":"tap","name":"Popup_TextLog/OkButton"}  {"do":"key","key":"back"}
  {"do":"app","event":"pause"}  {"do":"set","network":false}  {"do":"clock","iso":"2026-12-26T10:00:00"}
)";
}
