// Relic targets: the cells that collect falling relics (the END cells when a stage with a relic
// mission marks none), the test for a relic resting on one, and its collection.
#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "foundation/DynamicObjectPool.h"

namespace board {

namespace {

bool IsDropRelic(blocks::EID id) {
  return id == blocks::EID::DROP_RELIC1 || id == blocks::EID::DROP_RELIC2 || id == blocks::EID::DROP_RELIC3;
}

blocks::GameBlock* RestingRelic(const GameTile* cell) {
  if (!cell || !cell->IsRelicTarget) return nullptr;
  blocks::GameBlock* b = cell->NormalBlock();
  return b && !b->IsDropMoving() && IsDropRelic(b->ID()) ? b : nullptr;
}

}  // namespace

void TileManager::RelicException() {
  auto* stage = StageManager::GetInstance();
  if (!stage) return;
  using blocks::EID;
  if (!stage->IsMissionBeing(EID::DROP_RELIC1) && !stage->IsMissionBeing(EID::DROP_RELIC2) &&
      !stage->IsMissionBeing(EID::DROP_RELIC3))
    return;
  for (const auto& h : endTiles)
    if (GameTile* t = h.Get(); t && t->IsRelicTarget) return;
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  for (const auto& h : endTiles) {
    GameTile* t = h.Get();
    if (!t) continue;
    t->IsRelicTarget = true;
    engine::GameObject* arrow = pool ? pool->GetObjectForType("Arrow", false) : nullptr;
    if (!arrow) continue;
    arrow->transform().SetParent(&t->transform(), false);
    arrow->SendMessage("Setting", t->Matrix().x * 100 + t->Matrix().y);
    switch (t->DropDirection()) {
      case EDirection::UP: arrow->transform().localPosition = {0, 0.4f, 0}; arrow->transform().localRotation = 180; break;
      case EDirection::LEFT: arrow->transform().localPosition = {-0.4f, 0, 0}; arrow->transform().localRotation = 270; break;
      case EDirection::RIGHT: arrow->transform().localPosition = {0.4f, 0, 0}; arrow->transform().localRotation = 90; break;
      case EDirection::DOWN: arrow->transform().localPosition = {0, -0.4f, 0}; break;
      default: break;
    }
    etcObjects.emplace_back(arrow);
  }
}

bool TileManager::CheckRelicDrop() const {
  // Asked every drop step; most stages collect no relics and mark no cell for them.
  if (!GameTile::AnyRelicTarget()) return false;
  for (const auto& h : Tiles())
    if (RestingRelic(h.Get())) return true;
  return false;
}

void TileManager::RelicRemove() {
  if (!GameTile::AnyRelicTarget()) return;
  for (const auto& h : Tiles()) {
    GameTile* cell = h.Get();
    blocks::GameBlock* relic = RestingRelic(cell);
    if (!relic) continue;
    relic->Remove();
    cell->RemoveBlock(relic);
    relic->ForgetTile();
    relic->Clear();
  }
}

}  // namespace board
