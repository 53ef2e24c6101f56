// The presentation's part of the scripted driver: the in-stage display as the player reads it
// ("ui_stage") and the effects alive on the board ("effects"). Registering it also dresses the
// play scene, so the app makes one call for the whole presentation.
#include "presentation/PresentationDriver.h"

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraShake.h"
#include "presentation/GameUI.h"
#include "presentation/GameUIView.h"
#include "presentation/PlaySceneDressing.h"

namespace {

using engine::Json;

Json UiStage() {
  auto* view = engine::Runtime::Get().FindObjectOfType<presentation::GameUIView>();
  if (!view) return nullptr;
  Json missions = Json::array(), items = Json::array(), stars = Json::array();
  for (int i = 0; i < presentation::GameUIView::kSlots; ++i) {
    std::string shown = view->ShownMissionCount(i);
    if (!shown.empty()) missions.push_back(shown);
  }
  for (int i = 0; i < 4; ++i) items.push_back(view->ShownItemCount(i));
  for (int i = 0; i < 3; ++i) stars.push_back(view->StarLit(i));
  return Json{{"stage", view->ShownStage()}, {"moves", view->ShownMoves()}, {"score", view->ShownScore()},
              {"missions", missions},        {"items", items},              {"stars", stars}};
}

Json Effects() {
  Json live = Json::object();
  int total = 0;
  if (engine::GameObject* parent = engine::GameObject::Find("NotShakingObj")) {
    engine::Transform& t = parent->transform();
    for (int i = 0; i < t.childCount(); ++i) {
      engine::GameObject& child = t.GetChild(i)->gameObject();
      if (!child.activeSelf() || child.IsDestroyPending()) continue;
      live[child.name()] = live.value(child.name(), 0) + 1;
      ++total;
    }
  }
  auto* shake = presentation::CameraShake::GetInstance();
  return Json{{"count", total},
              {"live", live},
              {"shaking", shake && shake->IsShaking()},
              {"AnimCount", presentation::AnimationManager::AnimCount},
              {"RainbowCount", presentation::AnimationManager::RainbowCount},
              {"FactionCount", presentation::AnimationManager::FactionCount}};
}

}  // namespace

void RegisterPresentationDriver() {
  presentation::PlaySceneDressing::Register();
  auto& d = engine::Driver::Get();
  d.AddDumpSection("ui_stage", [] { return UiStage(); });
  d.AddDumpSection("effects", [] { return Effects(); });
}
