#include "board/Rail.h"

#include "blocks/BlockManager.h"
#include "blocks/ObConnection.h"
#include "board/GameTile.h"

namespace board {

void Rail::Setting(GameTile* cell, const RailOnMatrix& record) {
  tile = engine::Handle<GameTile>(cell);
  railOnMatrix = record;
  EDirection pre, next;
  if (!blocks::ObConnection::SidesOf(static_cast<blocks::EOneWay>(record.railKind), pre, next)) return;
  preDirection = pre;
  nextDirection = next;
  if (auto* bm = blocks::BlockManager::GetInstance()) sprite = bm->GetBlockSprite(blocks::EID::RAIL, blocks::EColor::NONE, record.railKind);
  if (engine::GameObject* o = object.Get()) o->SendMessage("SetSprite", sprite);
}

}  // namespace board
