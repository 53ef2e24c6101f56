/*
 * A press finds the core's gear, plays sound and animation, then has the gear change direction.
 */
#include "blocks/GearCore.h"

#include "blocks/Gear.h"
#include "board/TileManager.h"
#include "foundation/SoundManager.h"

namespace blocks {

void GearCore::SettingGear(Gear* g) { gear = engine::Handle<Gear>(g); }

void GearCore::Tap() {
  Gear* g = gear.Get();
  // Without a live link, the board's gears are searched by core.
  if (!g)
    if (auto* board = board::TileManager::GetInstance())
      for (auto& h : board->gears)
        if (Gear* candidate = h.Get(); candidate && candidate->core.Refers(this)) g = candidate;
  if (!g) return;
  gear = engine::Handle<Gear>(g);
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->GearPush, 0.5f);
  // Picked before ChangeDirection, from the sense held when tapped.
  SetAnimTrigger(g->clockwise ? "R_L" : "L_R");
  g->ChangeDirection();
}

void GearCore::OnMouseDown() { Tap(); }

}  // namespace blocks
