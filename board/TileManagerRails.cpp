// The board's conveyors, gear turns and rope chains: building them from the placed pieces, and
// the two steps of the obstacle phase that move them (conveyors first, then gears).
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/ObConnection.h"
#include "blocks/ObConnectionUnion.h"
#include "board/GameTile.h"
#include "board/Rail.h"
#include "board/RailUnion.h"
#include "board/TileManager.h"
#include "engine/core/Routine.h"
#include "foundation/SoundManager.h"

namespace board {

// Rebuilds everything from the placed records, so it can be called again. Each distinct order
// number gets one union, and unions stand in order of first appearance, not sorted: rails with
// orders 2, 1, 2 give union 2 with two rails, then union 1. Unions are handed raw pointers, while
// railList owns the rails.
void TileManager::SetRailUnion() {
  railList.clear();
  railUnionList.clear();
  for (auto& [obj, record] : rails) {
    auto rail = std::make_shared<Rail>();
    rail->object = obj;
    rail->Setting(GetTileOrNull(record.matrix), record);
    railList.push_back(rail);
  }
  std::vector<int> orders;
  for (const auto& r : railList)
    if (std::find(orders.begin(), orders.end(), r->railOnMatrix.order) == orders.end())
      orders.push_back(r->railOnMatrix.order);
  for (int order : orders) {
    auto unionPtr = std::make_shared<RailUnion>();
    unionPtr->order = order;
    for (const auto& r : railList)
      if (r->railOnMatrix.order == order) unionPtr->AddRail(r.get());
    unionPtr->ConnectRail();
    railUnionList.push_back(unionPtr);
  }
}

void TileManager::SetConnectionUnions() {
  connectionUnionList.clear();
  std::vector<blocks::ObConnection*> links;
  for (auto& [h, record] : connections)
    if (auto* link = dynamic_cast<blocks::ObConnection*>(h.Get())) {
      // The link must have its record before the grouping below reads connectionOnMatrix.order.
      link->SettingConnection(link->GetTile(), record);
      links.push_back(link);
    }
  std::vector<int> orders;
  for (auto* l : links)
    if (std::find(orders.begin(), orders.end(), l->connectionOnMatrix.order) == orders.end())
      orders.push_back(l->connectionOnMatrix.order);
  for (int order : orders) {
    auto u = std::make_shared<blocks::ObConnectionUnion>();
    u->Order = order;
    for (auto* l : links)
      if (l->connectionOnMatrix.order == order) u->AddConnection(l);
    u->ConnectConnections();
    connectionUnionList.push_back(u);
  }
  // Runs only after every union has joined its links.
  for (auto* l : links) l->WrapUpConnection();
}

bool TileManager::MovingRail() {
  // The stage set-up places the pieces; the conveyors are built from them on first use.
  if (railUnionList.empty() && !rails.empty()) SetRailUnion();
  // Lowered before the routine starts, because the routine raises it, without any wait when there
  // are no unions.
  IsRailEnd = false;
  StartCoroutine(RailRoutine());
  return !railUnionList.empty();
}

// Unions move one after another, each taking Power() steps and waiting for the blocks to settle
// after each step. Two unions with powers 2 and 1 spend 0.3 + (0.4 + 0.1) + (0.2 + 0.1) = 1.1 s in
// fixed waits, plus the settling.
engine::Routine TileManager::RailRoutine() {
  if (railUnionList.empty()) {
    IsRailEnd = true;
    co_return;
  }
  co_await engine::WaitSeconds(0.3f);
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->RailActive, 0.5f);
  auto still = [] {
    auto* bm = blocks::BlockManager::GetInstance();
    return !bm || bm->IsMovingEnd();
  };
  // The copy keeps the unions and the loop valid if SetRailUnion clears the list during a wait.
  const auto unions = railUnionList;
  for (const auto& u : unions) {
    for (int i = 0; i < u->Power(); ++i) {
      u->Moving();
      co_await engine::WaitUntil(still);
      co_await engine::WaitSeconds(0.2f);
    }
    co_await engine::WaitSeconds(0.1f);
  }
  IsRailEnd = true;
}

// Shares IsRailEnd with MovingRail, so the two steps must not overlap: the first to finish would
// signal the end of both.
void TileManager::MovingGear() {
  IsRailEnd = false;
  StartCoroutine(GearRoutine());
}

engine::Routine TileManager::GearRoutine() {
  bool any = false;
  for (auto& g : gears) any = any || g.Get();
  if (any)
    if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->GearActive, 0.5f);
  for (auto& g : gears)
    if (blocks::Gear* gear = g.Get()) gear->Moving();
  // A fixed pause, spent even when there are no gears; unlike the conveyors, it does not ask
  // whether the blocks have settled.
  co_await engine::WaitSeconds(0.2f);
  IsRailEnd = true;
}

}  // namespace board
