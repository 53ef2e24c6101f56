// Multi-map stages: the opening camera tour over the sub-maps, the move of the shown window to
// the next sub-map, the scroll after falling relics, and the window questions the missions ask.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/anim/Tween.h"
#include "engine/core/Routine.h"
#include "presentation/CameraWork.h"

namespace board {

namespace {

// The tens digit of a code is the sub-map's window column and the units digit its window row: code
// 21 starts at x = 2 * kWindow, y = kWindow.
CellPos LeftTopOf(int code) { return {TileManager::kWindow * (code / 10), TileManager::kWindow * (code % 10)}; }

}  // namespace

void TileManager::StartMultiCameraWork() {
  isMultiCameraWorkEnd_ = false;
  StartCoroutine(MultiCameraWorkRoutine());
}

// Plays multimapOrder backwards: the camera jumps to the last sub-map, then moves to each in turn
// and ends on the first. With codes 0, 1, 11 it jumps to 11 and moves to 11, 1 and 0; the first
// move covers no distance but still takes its turn.
engine::Routine TileManager::MultiCameraWorkRoutine() {
  auto targetOf = [this](int code) {
    const CellPos lt = LeftTopOf(code);
    return engine::Vec2{tileStartPosition.x + tileSize.x * (lt.x + 4), tileStartPosition.y + tileSize.y * (-lt.y - 2) - 1.25f};
  };
  engine::Camera* cam = mainCamera.Get();
  presentation::CameraWork* work = cam ? cam->GetComponent<presentation::CameraWork>() : nullptr;
  if (!multimapOrder.empty()) {
    const engine::Vec2 last = targetOf(multimapOrder.back());
    if (work) work->SetPosition(last);
    else if (cam) cam->transform().SetPosition({last.x, last.y, -10});
    for (int k = static_cast<int>(multimapOrder.size()) - 1; k >= 0; --k) {
      const engine::Vec2 t = targetOf(multimapOrder[k]);
      tourShown.push_back(multimapOrder[k]);
      if (work) {
        work->Move(t, 1.f);
        co_await engine::WaitWhile([] { return presentation::CameraWork::IsMoving; });
      } else {
        // The wait below equals this tween's 1 s; without a camera the tour still spends that
        // second and records the sub-map.
        if (cam) engine::Tween::Move(&cam->gameObject(), {t.x, t.y, -10}, 1.f);
        co_await engine::WaitSeconds(1.f);
      }
    }
  }
  // The window is left as the play has it: a sub-map cleared during the tour moved it on, and
  // the camera that ended on the first sub-map follows it there.
  if (preMapNumber != 0) SetCameraPosition();
  isMultiCameraWorkEnd_ = true;
}

void TileManager::GoNextMap() {
  if (!IsMultiMap()) return;
  // Past the last sub-map there is nowhere to go: the window stays where it is.
  if (preMapNumber + 1 >= static_cast<int>(multimapOrder.size())) return;
  ++preMapNumber;
  preViewMap_leftTopTile_matrix = LeftTopOf(multimapOrder[preMapNumber]);
  SetCameraPosition();
}

// Lets the window trail the falling relics toward the next sub-map, first by rows, then by
// columns. True means the window has drawn level with that sub-map on the scrolled axis or passed
// it; the camera is not moved in that case, and GoNextMap sets window and camera exactly. False
// covers a partial scroll as well as none.
bool TileManager::CheckRelicMultimap(blocks::EID relicID) {
  using blocks::EID;
  if (relicID != EID::DROP_RELIC1 && relicID != EID::DROP_RELIC2 && relicID != EID::DROP_RELIC3) return false;
  if (preMapNumber + 1 >= static_cast<int>(multimapOrder.size())) return false;
  const CellPos next = LeftTopOf(multimapOrder[preMapNumber + 1]);
  std::vector<CellPos> at;
  if (auto* bm = blocks::BlockManager::GetInstance())
    for (blocks::GameBlock* b : bm->GetBlocksToUseID(relicID))
      if (b->GetTile() && IsPreViewTile(b->GetTile())) at.push_back(b->GetTile()->Matrix());
  CellPos& w = preViewMap_leftTopTile_matrix;
  if (w.y != next.y) {
    if (next.y < w.y) {
      int M = -1;
      for (auto p : at) M = std::max(M, p.y);
      // M is the row of the lowest relic, so the window climbs only when all of them are in its
      // top four rows, and then has that relic six rows below its top. With w.y 9 and M 12, 12 <
      // 13 gives w.y 6.
      if (M < w.y + 4) {
        w.y = M - 6;
        if (w.y <= next.y) return true;
        SetCameraPosition();
        return false;
      }
    } else {
      int m = -1;
      for (auto p : at) m = m < 0 ? p.y : std::min(m, p.y);
      // Scrolling down waits until the highest relic is at least six rows below the window's top:
      // with w.y 0 and m 6, w.y becomes 4. With no relic shown, m stays -1 and the rows hold
      // still.
      if (m > w.y + 5) {
        w.y = m - 2;
        if (w.y >= next.y) return true;
        SetCameraPosition();
        return false;
      }
    }
  }
  if (w.x == next.x) return false;
  if (next.x < w.x) {
    int M = -1;
    for (auto p : at) M = std::max(M, p.x);
    if (M < w.x + 4) {
      w.x = M - 6;
      if (w.x <= next.x) return true;
      SetCameraPosition();
    }
    return false;
  }
  int m = -1;
  for (auto p : at) m = m < 0 ? p.x : std::min(m, p.x);
  if (m > w.x + 5) {
    w.x = m - 2;
    if (w.x >= next.x) return true;
    SetCameraPosition();
  }
  return false;
}

int TileManager::GetPreViewTile(ETileKind tileKind) const {
  int n = 0;
  for (const auto& h : Tiles())
    if (GameTile* t = h.Get(); t && t->TileKind() == tileKind && IsPreViewTile(t)) ++n;
  return n;
}

bool TileManager::IsTabletInPreViewTile() const {
  for (const auto& h : tablets)
    if (auto* t = h.Get(); t && !t->cleared && IsPreViewTile(t->leftTop)) return true;
  return false;
}

// A big object counts by its left-top tile alone: one that reaches into the window from outside is
// not found.
bool TileManager::IsBigObjInPreViewTile(blocks::EID bigID) const {
  auto* bm = blocks::BlockManager::GetInstance();
  for (const auto& [big, parts] : bigObjectDictionary) {
    blocks::BigObject* b = big.Get();
    if (!b || !IsPreViewTile(b->leftTop)) continue;
    for (const auto& h : parts)
      if (blocks::GameBlock* part = h.Get(); part && part->ID() == bigID) return true;
    (void)bm;
  }
  return false;
}

// Like the three steps after it, this shifts the window by a full kWindow without changing
// preMapNumber or looking for a sub-map there.
void TileManager::Down() {
  preViewMap_leftTopTile_matrix.y += kWindow;
  SetCameraPosition();
}
void TileManager::Up() {
  preViewMap_leftTopTile_matrix.y -= kWindow;
  SetCameraPosition();
}
void TileManager::Right() {
  preViewMap_leftTopTile_matrix.x += kWindow;
  SetCameraPosition();
}
void TileManager::Left() {
  preViewMap_leftTopTile_matrix.x -= kWindow;
  SetCameraPosition();
}

}  // namespace board
