/*
 * Turns lines of JSON into actions on the running game and one-line JSON answers. RunScript cuts
 * the input into lines, Execute parses a line and prints its answer, and ExecuteJson finds the
 * handler by verb and merges the fields it returns into the answer. Handlers read their arguments
 * through checking helpers that throw DriverError, which ExecuteJson turns into an error answer.
 * Input verbs send their event first and then step frames, so the game runs with the event already
 * in place.
 */
#include "engine/driver/Driver.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>

#include "engine/core/DateTime.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"

namespace engine {

Driver& Driver::Get() {
  static Driver d;
  return d;
}

// A second registration of a verb replaces the first. To extend one, take the old handler with
// GetHandler before registering the new one, which then calls it.
void Driver::Register(const std::string& verb, Handler handler) { handlers_[verb] = std::move(handler); }
void Driver::AddDumpSection(const std::string& key, DumpSection section) { dumpSections_[key] = std::move(section); }
// Gives a copy, which stays usable after the verb is registered again, or an empty function for an
// unknown verb; calling an empty one throws, so test it first.
Driver::Handler Driver::GetHandler(const std::string& verb) const {
  auto it = handlers_.find(verb);
  return it == handlers_.end() ? Handler{} : it->second;
}

Driver::DumpSection Driver::GetDumpSection(const std::string& key) const {
  auto it = dumpSections_.find(key);
  return it == dumpSections_.end() ? DumpSection{} : it->second;
}

// The count is checked before the first step, so a refused command leaves game time where it was.
void Driver::RunFrames(int n) {
  if (n < 0 || n > kMaxFrames) throw DriverError("a command runs 0 to " + std::to_string(kMaxFrames) + " frames");
  for (int i = 0; i < n; ++i) Runtime::Get().Step();
}

// The condition is tested before the first step and again after the last, one test more than there
// are steps. A timeout of 0 gives 0 frames: one test and no step.
bool Driver::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
  // Written as a negated range test so that NaN, which fails both comparisons, is refused before
  // it reaches the cast to int.
  if (!(timeoutSeconds >= 0 && timeoutSeconds <= kMaxSeconds))
    throw DriverError("a command waits 0 to " + std::to_string(static_cast<int>(kMaxSeconds)) + " s");
  int frames = static_cast<int>(std::ceil(timeoutSeconds / Runtime::Get().fixedDeltaTime));
  for (int i = 0; i <= frames; ++i) {
    if (pred()) return true;
    if (i < frames) Runtime::Get().Step();
  }
  return false;
}

namespace {

std::string Quoted(const char* key) { return std::string("'") + key + "'"; }

// A stream prints whole doubles without trailing zeros, so the range for seconds reads "0 to
// 3600", where std::to_string would give "3600.000000".
std::string Range(double lo, double hi) {
  auto text = [](double v) {
    std::ostringstream o;
    o << v;
    return o.str();
  };
  return text(lo) + " to " + text(hi);
}

int WholeOrThrow(const Json& v, const char* key, int lo, int hi) {
  auto n = WholeInRange(v, lo, hi);
  if (!n) {
    // The offending value is quoted back only when it is a number; a string or an object of any
    // length stays out of the message.
    if (!v.is_number()) throw DriverError(Quoted(key) + " must be a whole number from " + Range(lo, hi));
    throw DriverError(Quoted(key) + " must be a whole number from " + Range(lo, hi) + ", not " + v.dump());
  }
  return static_cast<int>(*n);
}

double NumberOrThrow(const Json& v, const char* key, double lo, double hi) {
  if (!v.is_number()) throw DriverError(Quoted(key) + " must be a number from " + Range(lo, hi));
  const double d = v.get<double>();
  if (!(d >= lo && d <= hi)) throw DriverError(Quoted(key) + " must be a number from " + Range(lo, hi) + ", not " + v.dump());
  return d;
}

}  // namespace

// The default is returned as it is, without a check against lo and hi, so a caller may pass one
// outside the range to mean "absent".
int Driver::IntArg(const Json& cmd, const char* key, int def, int lo, int hi) {
  auto it = cmd.find(key);
  return it == cmd.end() ? def : WholeOrThrow(*it, key, lo, hi);
}

int Driver::RequireInt(const Json& cmd, const char* key, int lo, int hi) {
  auto it = cmd.find(key);
  if (it == cmd.end()) throw DriverError(Quoted(key) + " (a whole number from " + Range(lo, hi) + ") is required");
  return WholeOrThrow(*it, key, lo, hi);
}

double Driver::NumberArg(const Json& cmd, const char* key, double def, double lo, double hi) {
  auto it = cmd.find(key);
  return it == cmd.end() ? def : NumberOrThrow(*it, key, lo, hi);
}

double Driver::RequireNumber(const Json& cmd, const char* key, double lo, double hi) {
  auto it = cmd.find(key);
  if (it == cmd.end()) throw DriverError(Quoted(key) + " (a number from " + Range(lo, hi) + ") is required");
  return NumberOrThrow(*it, key, lo, hi);
}

bool Driver::BoolArg(const Json& cmd, const char* key, bool def) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return def;
  if (!it->is_boolean()) throw DriverError(Quoted(key) + " must be true or false");
  return it->get<bool>();
}

std::string Driver::RequireString(const Json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) throw DriverError(std::string("'") + key + "' (a string) is required");
  return it->get<std::string>();
}

// The screen point is taken once, before the press, so the release lands on the same spot even if
// the object moves or is destroyed in the first frame. Press and release each get a frame of their
// own, so the game sees them as two separate states.
void Driver::Tap(const std::string& name) {
  GameObject* obj = GameObject::Find(name);
  if (!obj) throw DriverError("no active object named '" + name + "'");
  Vec2 p;
  if (!Input::ScreenPointOf(*obj, p)) throw DriverError("'" + name + "' has no place on the screen");
  Input::PointerDown(p);
  RunFrames(1);
  Input::PointerUp(p);
  RunFrames(1);
}

namespace {

int KeyCode(const std::string& k) {
  if (k == "back" || k == "escape") return Key::Escape;
  if (k == "backspace") return Key::Backspace;
  if (k == "return" || k == "enter") return Key::Return;
  if (k == "space") return Key::Space;
  if (k == "left") return Key::Left;
  if (k == "right") return Key::Right;
  if (k == "up") return Key::Up;
  if (k == "down") return Key::Down;
  // Any other single byte is its own code, so "a" gives 97. The cast to unsigned keeps bytes above
  // 127 from turning negative; a character of several UTF-8 bytes is refused below.
  if (k.size() == 1) return static_cast<unsigned char>(k[0]);
  throw DriverError("unknown key '" + k + "'");
}

}  // namespace

Driver::Driver() {
  Register("seed", [](const Json& c) {
    auto it = c.find("value");
    // Both integer kinds are accepted because a Json built in C++ from an int is signed even when
    // positive, while the parser stores 5 as unsigned. The Int helpers are not used here, as a
    // seed may need all 64 bits.
    if (it == c.end() || !(it->is_number_unsigned() || (it->is_number_integer() && it->get<int64_t>() >= 0)))
      throw DriverError("'value' (a whole number from 0 to 18446744073709551615) is required");
    Random::Seed(it->get<uint64_t>());
    return Json::object();
  });
  Register("load", [](const Json& c) {
    std::string scene = RequireString(c, "scene");
    if (!SceneManager::LoadScene(scene)) throw DriverError("unknown scene '" + scene + "'");
    RunFrames(1);
    return Json{{"scene", scene}};
  });
  Register("frames", [](const Json& c) {
    RunFrames(RequireInt(c, "n", 0, kMaxFrames));
    return Json{{"frame", Runtime::Get().frameCount()}};
  });
  Register("seconds", [](const Json& c) {
    const double s = RequireNumber(c, "s", 0, kMaxSeconds);
    // Rounds up to whole frames, less a small allowance for float error: a quotient of 60.00001
    // becomes 59.99991 and gives 60 frames, not 61. Zero seconds gives no frames.
    RunFrames(static_cast<int>(std::ceil(s / Runtime::Get().fixedDeltaTime - 1e-4)));
    return Json{{"frame", Runtime::Get().frameCount()}, {"time", Runtime::Get().time}};
  });
  Register("key", [](const Json& c) {
    // The key is resolved before any input is sent, so an unknown name changes nothing.
    int key = KeyCode(RequireString(c, "key"));
    std::string mode = c.value("action", std::string("tap"));
    if (mode == "tap") Input::TapKey(key);
    else if (mode == "down") Input::KeyDown(key);
    else if (mode == "up") Input::KeyUp(key);
    else throw DriverError("'action' is tap, down or up");
    RunFrames(1);
    return Json::object();
  });
  Register("app", [](const Json& c) {
    std::string ev = RequireString(c, "event");
    if (ev != "pause" && ev != "resume") throw DriverError("'event' is pause or resume");
    Input::AppPause(ev == "pause");
    RunFrames(1);
    return Json::object();
  });
  Register("tap", [](const Json& c) {
    Tap(RequireString(c, "name"));
    return Json::object();
  });
  Register("pointer", [](const Json& c) {
    std::string phase = RequireString(c, "phase");
    Vec2 p{static_cast<float>(RequireNumber(c, "x", -kMaxScreenPixels, kMaxScreenPixels)),
           static_cast<float>(RequireNumber(c, "y", -kMaxScreenPixels, kMaxScreenPixels))};
    // Zero frames is allowed, so several pointer events can be sent before the next step.
    const int frames = IntArg(c, "frames", 1, 0, kMaxFrames);
    if (phase == "down") Input::PointerDown(p);
    else if (phase == "move") Input::PointerMove(p);
    else if (phase == "up") Input::PointerUp(p);
    else throw DriverError("'phase' is down, move or up");
    RunFrames(frames);
    return Json::object();
  });
  Register("set", [](const Json& c) {
    Json out = Json::object();
    if (auto it = c.find("network"); it != c.end()) {
      if (!it->is_boolean()) throw DriverError("'network' must be true or false");
      Device::SetNetworkReachable(it->get<bool>());
      out["network"] = it->get<bool>();
    }
    if (c.contains("language")) {
      const std::string language = RequireString(c, "language");
      Device::SetLanguage(language);
      out["language"] = language;
    }
    // Keys this verb doesn't know add nothing to the answer, so a command with only a misspelt key
    // is refused instead of reported as done.
    if (out.empty()) throw DriverError("nothing to set");
    return out;
  });
  Register("clock", [](const Json& c) {
    // Time zones run from UTC-12 to UTC+14.
    if (c.contains("utc_offset_minutes")) Clock::SetUtcOffsetMinutes(RequireInt(c, "utc_offset_minutes", -12 * 60, 14 * 60));
    if (c.contains("iso")) {
      auto t = DateTime::ParseIso(RequireString(c, "iso"));
      if (!t) throw DriverError("'iso' is not a date like 2026-12-26T10:00:00");
      // The years the game stores and counts days over; the rewards' dates outside them cannot be right.
      if (t->year < kClockFirstYear || t->year > kClockLastYear)
        throw DriverError("'iso' takes years " + std::to_string(kClockFirstYear) + " to " + std::to_string(kClockLastYear));
      Clock::Set(*t);
    }
    // With neither key given, the verb just reads the clock.
    return Json{{"now", Clock::Now().ToIso()}};
  });
  Register("dump", [this](const Json& c) {
    // "what" names one section (or a list of them) and the answer holds only those; without it
    // every section is dumped.
    static const char* kBuiltIn[] = {"scene", "objects", "frame", "log"};
    std::vector<std::string> wanted;
    if (auto it = c.find("what"); it != c.end()) {
      // A lone name is wrapped in an array, so both forms pass through the same checks.
      const Json list = it->is_array() ? *it : Json::array({*it});
      // An empty list must be refused here, because an empty wanted list means every section
      // further down.
      if (list.empty() || list.size() > 64) throw DriverError("'what' must name 1 to 64 dump sections");
      for (const auto& w : list) {
        if (!w.is_string()) throw DriverError("'what' must be a section name or a list of them");
        const std::string name = w.get<std::string>();
        const bool builtIn = std::find(std::begin(kBuiltIn), std::end(kBuiltIn), name) != std::end(kBuiltIn);
        // Names are checked before any section is built, so one unknown name fails the whole
        // command.
        if (!builtIn && !dumpSections_.count(name)) {
          std::string known;
          for (const char* b : kBuiltIn) known += std::string(known.empty() ? "" : ", ") + b;
          for (const auto& [key, fn] : dumpSections_) known += ", " + key;
          throw DriverError("no dump section '" + name + "' (there are: " + known + ")");
        }
        wanted.push_back(name);
      }
    }
    auto want = [&](const std::string& key) {
      return wanted.empty() || std::find(wanted.begin(), wanted.end(), key) != wanted.end();
    };
    Json out = Json::object();
    if (want("scene")) {
      Scene* s = SceneManager::GetActiveScene();
      out["scene"] = s ? s->name() : "";
    }
    if (want("objects")) {
      Json objects = Json::array();
      Runtime::Get().ForEachObject([&](GameObject& g) { objects.push_back(g.name()); });
      out["objects"] = std::move(objects);
    }
    if (want("frame")) out["frame"] = Runtime::Get().frameCount();
    // These run after the scene, objects and frame sections, so one registered under such a name
    // replaces the built-in value.
    for (auto& [key, fn] : dumpSections_) {
      if (!want(key)) continue;
      // A section that throws leaves its error in its own place, and the other sections are still
      // dumped.
      try {
        out[key] = fn();
      } catch (const std::exception& e) {
        out[key] = Json{{"error", e.what()}};
      }
    }
    // Taken after the section builders have run, so lines they log can be part of this answer.
    if (want("log")) out["log"] = Log::TakeRecent();
    return out;
  });
}

Json Driver::ExecuteJson(const Json& cmd) {
  if (!cmd.is_object()) return Json{{"ok", false}, {"error", "a command is a JSON object"}};
  auto it = cmd.find("do");
  if (it == cmd.end() || !it->is_string()) return Json{{"ok", false}, {"error", "'do' (the verb) is required"}};
  std::string verb = it->get<std::string>();
  auto h = handlers_.find(verb);
  if (h == handlers_.end()) return Json{{"ok", false}, {"error", "unknown verb '" + verb + "'"}};
  // DriverError is caught ahead of its base class: its text was written for the caller and goes
  // out unchanged, while other exceptions get the "failed: " prefix.
  try {
    Json fields = h->second(cmd);
    Json out{{"ok", true}};
    // A result that isn't an object adds no fields but still counts as success. A returned field
    // named "ok" would overwrite the true set above.
    if (fields.is_object())
      for (auto& [k, v] : fields.items()) out[k] = v;
    return out;
  } catch (const DriverError& e) {
    return Json{{"ok", false}, {"error", e.what()}};
  } catch (const std::exception& e) {
    return Json{{"ok", false}, {"error", std::string("failed: ") + e.what()}};
  }
}

std::string Driver::Execute(const std::string& line) {
  Json cmd = ParseJson(line);
  Json answer = cmd.is_discarded() ? Json{{"ok", false}, {"error", "not valid JSON"}} : ExecuteJson(cmd);
  // The answer has to stay on one line, hence no indentation. Bytes that are not valid UTF-8, such
  // as in an object's name, are replaced instead of making dump throw.
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::RunScript(std::istream& in, std::ostream& out) {
  // Far above any command; a script without line ends (a device given as the script) stops here
  // instead of filling the memory.
  constexpr size_t kMaxLine = size_t{1} << 20;
  int errors = 0;
  std::string line;
  while (true) {
    line.clear();
    int c = 0;
    while ((c = in.get()) != EOF && c != '\n' && line.size() <= kMaxLine) line.push_back(static_cast<char>(c));
    // A line of exactly kMaxLine bytes passes; one byte more ends the script, since the rest of
    // that line can't be told from a new command.
    if (line.size() > kMaxLine) {
      out << Json{{"ok", false}, {"error", "a script line longer than " + std::to_string(kMaxLine) + " bytes; the script stops"}}.dump()
          << '\n';
      out.flush();
      return errors + 1;
    }
    // Only an empty read at the end stops the loop, so a last line without a line end is still
    // run.
    if (c == EOF && line.empty()) break;
    // Blank lines get no answer, so answers match commands and not input lines. The \r covers
    // files with Windows line ends.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string answer = Execute(line);
    // Judged by the answer's text, so the count depends on "ok" being dumped first and without
    // spaces.
    if (answer.rfind("{\"ok\":false", 0) == 0) ++errors;
    out << answer << '\n';
    // Flushed at once, so a program on the other end of a pipe can wait for this answer before
    // sending its next command.
    out.flush();
    if (Device::QuitRequested()) break;
  }
  return errors;
}

}  // namespace engine
