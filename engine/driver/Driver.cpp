#include "engine/driver/Driver.h"

#include <cmath>
#include <iostream>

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

void Driver::Register(const std::string& verb, Handler handler) { handlers_[verb] = std::move(handler); }
void Driver::AddDumpSection(const std::string& key, DumpSection section) { dumpSections_[key] = std::move(section); }
Driver::Handler Driver::GetHandler(const std::string& verb) const {
  auto it = handlers_.find(verb);
  return it == handlers_.end() ? Handler{} : it->second;
}

Driver::DumpSection Driver::GetDumpSection(const std::string& key) const {
  auto it = dumpSections_.find(key);
  return it == dumpSections_.end() ? DumpSection{} : it->second;
}

void Driver::RunFrames(int n) {
  for (int i = 0; i < n; ++i) Runtime::Get().Step();
}

bool Driver::RunUntil(const std::function<bool()>& pred, float timeoutSeconds) {
  int frames = static_cast<int>(std::ceil(timeoutSeconds / Runtime::Get().fixedDeltaTime));
  for (int i = 0; i <= frames; ++i) {
    if (pred()) return true;
    if (i < frames) Runtime::Get().Step();
  }
  return false;
}

int Driver::IntArg(const Json& cmd, const char* key, int def) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return def;
  if (!it->is_number()) throw DriverError(std::string("'") + key + "' must be a number");
  return it->get<int>();
}

int Driver::RequireInt(const Json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) throw DriverError(std::string("'") + key + "' (a number) is required");
  return it->get<int>();
}

std::string Driver::RequireString(const Json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) throw DriverError(std::string("'") + key + "' (a string) is required");
  return it->get<std::string>();
}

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
  if (k.size() == 1) return static_cast<unsigned char>(k[0]);
  throw DriverError("unknown key '" + k + "'");
}

}  // namespace

Driver::Driver() {
  Register("seed", [](const Json& c) {
    auto it = c.find("value");
    if (it == c.end() || !it->is_number_integer()) throw DriverError("'value' (an integer) is required");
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
    int n = RequireInt(c, "n");
    if (n < 0 || n > 10'000'000) throw DriverError("'n' out of range");
    RunFrames(n);
    return Json{{"frame", Runtime::Get().frameCount()}};
  });
  Register("seconds", [](const Json& c) {
    auto it = c.find("s");
    if (it == c.end() || !it->is_number()) throw DriverError("'s' (seconds) is required");
    double s = it->get<double>();
    if (!(s >= 0) || s > 100000) throw DriverError("'s' out of range");
    RunFrames(static_cast<int>(std::ceil(s / Runtime::Get().fixedDeltaTime - 1e-4)));
    return Json{{"frame", Runtime::Get().frameCount()}, {"time", Runtime::Get().time}};
  });
  Register("key", [](const Json& c) {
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
    auto x = c.find("x"), y = c.find("y");
    if (x == c.end() || y == c.end() || !x->is_number() || !y->is_number()) throw DriverError("'x' and 'y' are required");
    Vec2 p{x->get<float>(), y->get<float>()};
    if (phase == "down") Input::PointerDown(p);
    else if (phase == "move") Input::PointerMove(p);
    else if (phase == "up") Input::PointerUp(p);
    else throw DriverError("'phase' is down, move or up");
    RunFrames(IntArg(c, "frames", 1));
    return Json::object();
  });
  Register("set", [](const Json& c) {
    Json out = Json::object();
    if (auto it = c.find("network"); it != c.end()) {
      if (!it->is_boolean()) throw DriverError("'network' must be true or false");
      Device::SetNetworkReachable(it->get<bool>());
      out["network"] = it->get<bool>();
    }
    if (auto it = c.find("language"); it != c.end() && it->is_string()) Device::SetLanguage(it->get<std::string>());
    if (out.empty() && !c.contains("language")) throw DriverError("nothing to set");
    return out;
  });
  Register("clock", [](const Json& c) {
    if (auto it = c.find("utc_offset_minutes"); it != c.end() && it->is_number_integer())
      Clock::SetUtcOffsetMinutes(it->get<int>());
    if (c.contains("iso")) {
      auto t = DateTime::ParseIso(RequireString(c, "iso"));
      if (!t) throw DriverError("'iso' is not a date like 2026-12-26T10:00:00");
      Clock::Set(*t);
    }
    return Json{{"now", Clock::Now().ToIso()}};
  });
  Register("dump", [this](const Json&) {
    Json out;
    Scene* s = SceneManager::GetActiveScene();
    out["scene"] = s ? s->name() : "";
    Json objects = Json::array();
    Runtime::Get().ForEachObject([&](GameObject& g) { objects.push_back(g.name()); });
    out["objects"] = std::move(objects);
    out["frame"] = Runtime::Get().frameCount();
    for (auto& [key, fn] : dumpSections_) {
      try {
        out[key] = fn();
      } catch (const std::exception& e) {
        out[key] = Json{{"error", e.what()}};
      }
    }
    out["log"] = Log::TakeRecent();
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
  try {
    Json fields = h->second(cmd);
    Json out{{"ok", true}};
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
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

int Driver::RunScript(std::istream& in, std::ostream& out) {
  int errors = 0;
  std::string line;
  while (std::getline(in, line)) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::string answer = Execute(line);
    if (answer.rfind("{\"ok\":false", 0) == 0) ++errors;
    out << answer << '\n';
    out.flush();
    if (Device::QuitRequested()) break;
  }
  return errors;
}

}  // namespace engine
