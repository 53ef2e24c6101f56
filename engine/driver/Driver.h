// The scripted driver: the game played and inspected from outside, one JSON command a line in,
// one JSON answer a line out. Every subsystem adds its own verbs and dump sections here, so that
// whatever a player can do is reachable the way a player reaches it (taps, drags, keys), and
// whatever the game shows is visible in the dump. Tests use the same object as a C++ API.
#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/Json.h"

namespace engine {

// Thrown by a handler to answer {"ok":false,"error":what()}.
struct DriverError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The years the clock verb takes: those the game stores dates in and counts days over.
inline constexpr int kClockFirstYear = 2000;
inline constexpr int kClockLastYear = 2200;

class Driver {
 public:
  // A handler gets the whole command and returns the fields to add to {"ok":true}.
  using Handler = std::function<Json(const Json& cmd)>;
  using DumpSection = std::function<Json()>;

  static Driver& Get();

  void Register(const std::string& verb, Handler handler);
  void AddDumpSection(const std::string& key, DumpSection section);
  bool HasVerb(const std::string& verb) const { return handlers_.count(verb) > 0; }
  // The current handler of a verb, so that a subsystem can extend one (e.g. "load" with a stage).
  Handler GetHandler(const std::string& verb) const;
  // The current builder of a dump section, so that a subsystem can add fields to one.
  DumpSection GetDumpSection(const std::string& key) const;

  // Never throws: malformed lines and failing handlers give error answers.
  std::string Execute(const std::string& line);
  Json ExecuteJson(const Json& cmd);
  // Reads commands until end of input; answers each on out. Returns the count of error answers.
  int RunScript(std::istream& in, std::ostream& out);

  // The most game time one command may run, so that no input line hangs the driver.
  static constexpr int kMaxFrames = 216'000;
  static constexpr double kMaxSeconds = 3600.0;
  // Pointer places a verb takes, in screen pixels either side of the screen's corner.
  static constexpr double kMaxScreenPixels = 100'000.0;

  // Helpers for handlers. Both refuse a count or time above the bounds above.
  static void RunFrames(int n);
  // Advances frames until pred holds; false when timeoutSeconds of game time pass first.
  static bool RunUntil(const std::function<bool()>& pred, float timeoutSeconds);
  // Numbers are read as what they are and refused, naming the key and the range, when missing,
  // of another type, not whole (for the Int forms) or outside [lo, hi]: nothing wraps.
  static int IntArg(const Json& cmd, const char* key, int def, int lo, int hi);
  static int RequireInt(const Json& cmd, const char* key, int lo, int hi);
  static double NumberArg(const Json& cmd, const char* key, double def, double lo, double hi);
  static double RequireNumber(const Json& cmd, const char* key, double lo, double hi);
  static bool BoolArg(const Json& cmd, const char* key, bool def);
  static std::string RequireString(const Json& cmd, const char* key);
  // A real press and release on the first active object of that name (control or collider).
  static void Tap(const std::string& objectName);

 private:
  Driver();
  std::map<std::string, Handler> handlers_;
  std::map<std::string, DumpSection> dumpSections_;
};

}  // namespace engine
