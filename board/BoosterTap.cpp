/*
 * Turns a tap on the board into a ClickBlock while a booster item is selected. OnPointer finds the
 * cell under the pointer, remembers it on the press and acts on the release. With no item selected
 * or no cell under the pointer, it reports the event as not handled.
 */
#include "board/BoosterTap.h"

#include <cmath>

#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"

namespace board {

namespace {

// Above the block colliders, below the interface's controls.
constexpr int kPriority = 1;

GameTile* CellAt(engine::Vec2 screen) {
  auto* board = TileManager::GetInstance();
  engine::Camera* cam = engine::Camera::main();
  if (!board || !cam) return nullptr;
  const engine::Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  const engine::Vec2 half{board->TileSize().x * 0.5f, board->TileSize().y * 0.5f};
  for (const auto& h : board->Tiles()) {
    GameTile* t = h.Get();
    if (!t) continue;
    const engine::Vec3 p = t->GetPosition();
    // The box includes its edges: with a tile size of 0.8, points up to 0.4 from the centre match.
    // On an edge shared by two cells, the first in Tiles() wins.
    if (std::fabs(w.x - p.x) <= half.x && std::fabs(w.y - p.y) <= half.y) return t;
  }
  return nullptr;
}

bool OnPointer(const engine::PointerEvent& e) {
  auto* stage = StageManager::GetInstance();
  if (!stage || stage->SelectItem == EUseItem::NONE) return false;
  static GameTile* pressed = nullptr;
  GameTile* cell = CellAt(e.screen);
  if (!cell) return false;
  if (e.phase == engine::PointerPhase::Down) pressed = cell;
  if (e.phase == engine::PointerPhase::Up) {
    const bool same = pressed == cell;
    pressed = nullptr;
    // A release on another cell cancels the tap but still counts as handled.
    if (!same) return true;
    blocks::GameBlock* block = cell->GetTopBlockOrNull();
    if (!block) block = cell->NormalBlock();
    if (auto* board = TileManager::GetInstance(); board && block) board->ClickBlock(block);
  }
  return true;
}

}  // namespace

void InstallBoosterTaps() {
  static bool hooked = false;
  engine::Input::AddPointerConsumer(kPriority, OnPointer);
  // The hook adds the consumer again after a runtime reset, and is itself installed once however
  // often this function runs.
  if (!hooked) {
    hooked = true;
    engine::Runtime::AddResetHook([] { engine::Input::AddPointerConsumer(kPriority, OnPointer); });
  }
}

}  // namespace board
