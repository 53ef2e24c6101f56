#include "board/Rail.h"

#include <utility>

#include "blocks/BlockManager.h"
#include "blocks/ObConnection.h"
#include "blocks/BlockPrefabs.h"
#include "board/GameTile.h"
#include "engine/render/SpriteRenderer.h"

namespace board {

void Rail::Setting(GameTile* cell, const RailOnMatrix& record) {
  tile = engine::Handle<GameTile>(cell);
  railOnMatrix = record;
  EDirection pre, next;
  if (!blocks::ObConnection::SidesOf(static_cast<blocks::EOneWay>(record.railKind), pre, next)) return;
  preDirection = pre;
  nextDirection = next;
  if (auto* bm = blocks::BlockManager::GetInstance()) sprite = bm->GetBlockSprite(blocks::EID::RAIL, blocks::EColor::NONE, record.railKind);
  // The catalogue has no picture per rail kind: the track through the cell is drawn by its sides.
  if (sprite.empty()) sprite = TrackPicture(pre, next);
  if (engine::GameObject* o = object.Get())
    if (auto* r = o->GetComponent<engine::SpriteRenderer>()) {
      r->SetSprite(sprite);
      r->size = {blocks::kBlockSize, blocks::kBlockSize};
      r->sortingOrder = kTrackOrder;
      r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    }
}

std::string Rail::TrackPicture(EDirection a, EDirection b) {
  // Named by its two sides, vertical before horizontal and up before down, left before right.
  auto rank = [](EDirection d) {
    switch (d) {
      case EDirection::UP: return 0;
      case EDirection::DOWN: return 1;
      case EDirection::LEFT: return 2;
      case EDirection::RIGHT: return 3;
      default: return 4;
    }
  };
  if (rank(a) > rank(b)) std::swap(a, b);
  return "cell.rail." + std::string(ToString(a)) + "_" + std::string(ToString(b));
}

}  // namespace board
