// The gravity trail: on boards where pieces do not simply fall down, a wave of arrows runs from
// every start cell along the drop paths, one cell further every 0.15 s. Each arrow hides itself.
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/Routine.h"
#include "foundation/DynamicObjectPool.h"

namespace board {

void TileManager::ShowGravity() { StartCoroutine(GravityRoutine()); }

engine::Routine TileManager::GravityRoutine() {
  std::vector<engine::Handle<GameTile>> wave = startTiles;
  // A path never repeats a cell, so no trail is longer than the board has cells.
  size_t guard = Tiles().size() + 1;
  while (!wave.empty() && guard-- > 0) {
    std::vector<engine::Handle<GameTile>> next;
    auto* pool = foundation::DynamicObjectPool::GetInstance();
    for (const auto& h : wave) {
      GameTile* cell = h.Get();
      if (!cell) continue;
      if (engine::GameObject* arrow = pool ? pool->GetObjectForType("GravityObj", true) : nullptr) {
        arrow->transform().SetPosition(cell->GetPosition());
        switch (cell->DropDirection()) {
          case EDirection::UP: arrow->transform().localRotation = 180; break;
          case EDirection::LEFT: arrow->transform().localRotation = 270; break;
          case EDirection::RIGHT: arrow->transform().localRotation = 90; break;
          case EDirection::DOWN: arrow->transform().localRotation = 0; break;
          default: break;
        }
      }
      ++gravityArrowsShown;
      GameTile* follow = GetNextTileOrNull(cell);
      size_t voids = Tiles().size();
      while (follow && follow->TileKind() == ETileKind::VOID && voids-- > 0)
        follow = GetConnectedTileOrNull(follow->Matrix(), follow->DropDirection());
      if (follow) next.emplace_back(follow);
    }
    wave = std::move(next);
    co_await engine::WaitSeconds(0.15f);
  }
}

}  // namespace board
