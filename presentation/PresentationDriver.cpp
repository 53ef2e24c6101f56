// The presentation's part of the scripted driver: the in-stage display as the player reads it
// ("ui_stage"), the effects alive on the board ("effects") and what is drawn over each cell
// (the "cells" of "render"). Registering it also dresses the play scene, so the app makes one
// call for the whole presentation.
#include "presentation/PresentationDriver.h"

#include <string_view>

#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "engine/render/DrawList.h"
#include "engine/render/Graphics.h"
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
              {"missions", missions},        {"items", items},              {"stars", stars},
              {"outline", view->ShownOutline()}, {"boosters", view->BoostersShown()},
              {"playItem", view->ShownPlayItem()}, {"movesWarning", view->MovesWarning()}};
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

// What the last frame drew over each cell of the window being played: the names of the
// pictures whose drawn rectangle holds the cell's centre, bottom layer first.
Json RenderCells() {
  Json cells = Json::array();
  auto* tiles = board::TileManager::GetInstance();
  engine::Camera* cam = engine::Camera::main();
  if (!tiles || !cam) return cells;
  const engine::DrawList& frame = engine::Graphics::Get().lastFrame();
  for (const auto& h : tiles->Tiles()) {
    board::GameTile* cell = h.Get();
    if (!cell || !tiles->IsPreViewTile(cell)) continue;
    const engine::Vec3 s = cam->WorldToScreenPoint(cell->GetPosition());
    Json pictures = Json::array();
    for (const engine::DrawCommand& c : frame.commands) {
      if (c.kind != engine::DrawKind::Sprite || !c.sprite || c.color.a <= 0 || std::string_view(c.source) != "sprite")
        continue;
      if (c.quad.Bounds().Contains({s.x, s.y})) pictures.push_back(c.sprite->name);
    }
    const board::CellPos m = cell->Matrix();
    cells.push_back({{"x", m.x}, {"y", m.y}, {"pictures", std::move(pictures)}});
  }
  return cells;
}

}  // namespace

void RegisterPresentationDriver() {
  presentation::PlaySceneDressing::Register();
  auto& d = engine::Driver::Get();
  d.AddDumpSection("ui_stage", [] { return UiStage(); });
  d.AddDumpSection("effects", [] { return Effects(); });
  engine::Driver::DumpSection counts = d.GetDumpSection("render");
  d.AddDumpSection("render", [counts] {
    Json out = counts ? counts() : Json::object();
    out["cells"] = RenderCells();
    return out;
  });
}
