/*
 * Adds the scene flow's commands and dump sections to the scripted driver. RegisterScenesDriver
 * wraps the "until" and "set" handlers found there: a command with the key "scene" or "safe_area"
 * is handled here, any other goes on to the earlier handler. Bad input is answered by throwing
 * DriverError. The dump functions only read live objects, while Tap and "until" run engine frames,
 * so an object pointer taken before those frames may be stale after them.
 */
#include "scenes/ScenesDriver.h"

#include <cmath>
#include <functional>

#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UIText.h"
#include "scenes/LoadManager.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupLoadingTutorial.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupSetting.h"
#include "scenes/SafeAreaController.h"
#include "scenes/TappableList.h"

namespace scenes {

namespace {

using engine::DriverError;
using engine::GameObject;
using engine::Json;

using Listed = TappableList::AlivePopup;

std::vector<Listed> AlivePopups() { return TappableList::AlivePopups(); }

// Visits g and its descendants, parents before children. An inactive object ends its branch, so
// Entry reports nothing that is hidden.
void Walk(GameObject& g, const std::function<void(GameObject&)>& fn) {
  if (!g.activeInHierarchy()) return;
  fn(g);
  for (const auto& c : g.children()) Walk(*c, fn);
}

// Buttons and texts come from the active part of the tree, so an inactive popup has both lists
// empty. An object without a PopupSetting gets a null class.
Json Entry(const Listed& l) {
  Json buttons = Json::array(), texts = Json::array();
  Walk(*l.object, [&](GameObject& g) {
    if (g.GetComponent<engine::ui::Button>()) buttons.push_back(g.name());
    if (auto* t = g.GetComponent<engine::ui::UIText>(); t && !t->text.empty()) texts.push_back(t->text);
  });
  auto* popup = l.object->GetComponent<PopupSetting>();
  return Json{{"name", l.object->name()},
              {"class", popup ? Json(popup->ClassName()) : Json(nullptr)},
              {"in_stack", l.inStack},
              {"active", l.object->activeInHierarchy()},
              {"buttons", buttons},
              {"texts", texts}};
}

// Looks the name up, then presses and releases at the point found. "tapped" repeats the requested
// name and "hit" is the bare name of the top object there, null when the ray meets nothing.
Json Tap(const Json& cmd) {
  const std::string name = engine::Driver::RequireString(cmd, "name");
  TappableList::Entry target;
  if (!TappableList::Find(name, target))
    throw DriverError("nothing tappable is named '" + name + "'; tappable: " + TappableList::Names().dump());
  // A finger would press whatever lies on top: a covered control is no way on.
  if (!target.reachable)
    throw DriverError("'" + name + "' is out of a finger's reach" +
                      (target.coveredBy.empty() ? std::string() : " (covered by '" + target.coveredBy + "')") +
                      "; tappable: " + TappableList::Names().dump());
  const engine::Vec2 point = target.point;
  GameObject* hit = engine::ui::EventSystem::RaycastTop(point);
  // The tap may remove what it hit (a popup that closes at once).
  const Json hitName = hit ? Json(hit->name()) : Json(nullptr);
  // Press and release fall in separate frames, both at the point taken before the press, so a
  // control that moves in between is not followed.
  engine::Input::PointerDown(point);
  engine::Driver::RunFrames(1);
  engine::Input::PointerUp(point);
  engine::Driver::RunFrames(1);
  return Json{{"tapped", name}, {"hit", hitName}};
}

// Null when there is no LoadManager. The fill is rounded to three decimals, 0.33333 becoming
// 0.333; without a gauge both fill and target are 0.
Json DumpBoot() {
  auto* boot = engine::Runtime::Get().FindObjectOfType<LoadManager>();
  if (!boot) return nullptr;
  LoadingBarController* bar = boot->LoadingGauge.Get();
  return Json{{"step", boot->Step()},
              {"fill", bar ? std::round(bar->Fill() * 1000.f) / 1000.f : 0.f},
              {"target", bar ? bar->Persent() : 0}};
}

// Reports the first curtain not yet marked for destruction; one that is closing can still be found
// by type and must not count as open.
Json DumpCurtain() {
  for (auto* c : engine::Runtime::Get().FindObjectsOfType<PopupLoadingTutorial>())
    if (!c->gameObject().IsDestroyPending())
      return Json{{"open", true}, {"kind", c->ShowsPicture() ? "picture" : "black"}, {"covering", c->IsCovering()}};
  return Json{{"open", false}};
}

}  // namespace

Json DumpPopups() {
  Json out = Json::array();
  for (const Listed& l : AlivePopups()) out.push_back(Entry(l));
  return out;
}

void RegisterScenesDriver() {
  engine::Driver& d = engine::Driver::Get();
  d.Register("tap", Tap);
  // The earlier handler is fetched before Register puts the new one under the same name; the other
  // way round the lambda would hold itself instead of the handler it passes commands to.
  engine::Driver::Handler earlierUntil = d.GetHandler("until");
  d.Register("until", [earlierUntil](const Json& cmd) -> Json {
    if (!cmd.contains("scene")) {
      if (!earlierUntil) throw DriverError("until wants \"scene\"");
      return earlierUntil(cmd);
    }
    const std::string want = engine::Driver::RequireString(cmd, "scene");
    float timeout = 10.f;
    if (auto it = cmd.find("timeout"); it != cmd.end()) {
      if (!it->is_number()) throw DriverError("'timeout' must be a number of seconds");
      timeout = it->get<float>();
      // Written as !(timeout > 0) so that a NaN is refused too; 3600 itself is accepted.
      if (!(timeout > 0) || timeout > 3600) throw DriverError("'timeout' out of range (0, 3600]");
    }
    auto active = [] {
      engine::Scene* s = engine::SceneManager::GetActiveScene();
      return s ? s->name() : std::string();
    };
    if (!engine::Driver::RunUntil([&] { return active() == want; }, timeout))
      throw DriverError("scene " + want + " not reached within " + std::to_string(timeout) + " s; the scene is " + active());
    return Json{{"scene", want}, {"frame", engine::Runtime::Get().frameCount()}};
  });
  engine::Driver::Handler earlierSet = d.GetHandler("set");
  d.Register("set", [earlierSet](const Json& cmd) -> Json {
    auto it = cmd.find("safe_area");
    if (it == cmd.end()) {
      if (!earlierSet) throw DriverError("nothing to set");
      return earlierSet(cmd);
    }
    // Parsed before anything changes: a bad rectangle throws with the device untouched and the
    // earlier handler not run.
    std::string error;
    const std::optional<engine::Rect> parsed = SafeAreaController::ParseSafeArea(*it, &error);
    if (!parsed) throw DriverError(error);
    const engine::Rect safe = *parsed;
    Json out = Json::object();
    Json rest = cmd;
    rest.erase("safe_area");
    // A single key left after the erase is taken as the command's own, so only two or more give
    // the earlier handler something to do. It runs before the area is set: if it throws, the area
    // stays as it was.
    if (rest.size() > 1 && earlierSet) out = earlierSet(rest);
    engine::Device::SetSafeArea(safe);
    SafeAreaController::UpdateAll();
    out["safe_area"] = Json::array({safe.x, safe.y, safe.width, safe.height});
    return out;
  });
  d.AddDumpSection("popups", [] { return DumpPopups(); });
  d.AddDumpSection("boot", [] { return DumpBoot(); });
  d.AddDumpSection("curtain", [] { return DumpCurtain(); });
  d.AddDumpSection("tappable", [] { return TappableList::Names(); });
}

}  // namespace scenes
