// The board operations the turn states call, in one place. Matching, special creation, hints,
// gravity, refill, shuffles, combinations, bonus bombs and multi-map moves are being added to the
// block and board managers piece by piece; each call here uses the manager's operation as soon
// as it exists and otherwise a stand-in that completes at once (no match, nothing to drop, no
// obstacle acts). To be replaced by direct calls once every operation has landed.
#pragma once

#include <concepts>
#include <type_traits>
#include <vector>

#include "blocks/BlockManager.h"
#include "blocks/ECombine.h"
#include "blocks/GameBlock.h"
#include "board/EDirection.h"
#include "board/TileManager.h"
#include "engine/core/Math.h"

namespace board {

// The move found by the hint search: swap moveBlock toward moveDirection.
struct HintMove {
  bool found = false;
  blocks::ECombine combine = blocks::ECombine::NONE;
  engine::Handle<blocks::GameBlock> moveBlock;
  EDirection moveDirection = EDirection::NONE;
  engine::Handle<blocks::GameBlock> centerBlock;
  EDirection centerDirection = EDirection::NONE;
  std::vector<engine::Handle<blocks::GameBlock>> blocks;
};

namespace turnops {

// Declared on the board ahead of their code: called only once their code has landed, so that
// every program keeps linking in the meantime. Switch each on with its code.
inline constexpr bool kMultiMapMovesLanded = false;  // StartMultiCameraWork, GoNextMap
inline constexpr bool kRelicsLanded = false;          // RelicException, CheckRelicDrop, RelicRemove
inline constexpr bool kGravityArrowsLanded = false;   // ShowGravity

#define GQ_TURN_VOID(NAME)                                   \
  template <class M>                                         \
  void NAME(M* m) {                                          \
    if constexpr (requires { m->NAME(); })                   \
      if (m) m->NAME();                                      \
  }
#define GQ_TURN_VOID_WHEN(NAME, LANDED)                         \
  template <class M>                                            \
  void NAME(M* m) {                                             \
    if constexpr ((LANDED) && requires { m->NAME(); })          \
      if (m) m->NAME();                                         \
  }
#define GQ_TURN_BOOL(NAME, FALLBACK)                                              \
  template <class M>                                                              \
  bool NAME(M* m) {                                                               \
    if constexpr (requires { { m->NAME() } -> std::convertible_to<bool>; })       \
      return m ? static_cast<bool>(m->NAME()) : (FALLBACK);                       \
    else                                                                          \
      return (FALLBACK);                                                          \
  }

// Block manager.
GQ_TURN_VOID(ClearPopCondition)
GQ_TURN_VOID(Pop)
GQ_TURN_VOID(CreateSpecialBlock)
GQ_TURN_VOID(CreateGiftBlock)
GQ_TURN_VOID(SetNotMasterBlock)
GQ_TURN_VOID(RelicCountCheck)
GQ_TURN_VOID(ActiveRainbowBox)
GQ_TURN_VOID(ActiveObstacle)
GQ_TURN_VOID(ActiveCombine)
GQ_TURN_VOID(DestroyInvisibleBox)
GQ_TURN_BOOL(IsRainbowBoxBroken, false)
GQ_TURN_BOOL(IsCombineBlocks, false)
// Board.
GQ_TURN_VOID_WHEN(RelicException, kRelicsLanded)
GQ_TURN_VOID_WHEN(StartMultiCameraWork, kMultiMapMovesLanded)
GQ_TURN_VOID(Drop)
GQ_TURN_VOID(CreateBlock)
GQ_TURN_VOID_WHEN(RelicRemove, kRelicsLanded)
GQ_TURN_VOID_WHEN(ShowGravity, kGravityArrowsLanded)
GQ_TURN_VOID(SetShuffleTile)
GQ_TURN_VOID_WHEN(GoNextMap, kMultiMapMovesLanded)
GQ_TURN_BOOL(IsMultiMap, false)
GQ_TURN_BOOL(DropCheck, false)
GQ_TURN_BOOL(IsAbleToCreateBlock, false)

template <class M>
bool CheckRelicDrop(M* m) {
  if constexpr (kRelicsLanded && requires { { m->CheckRelicDrop() } -> std::convertible_to<bool>; })
    return m && m->CheckRelicDrop();
  else
    return false;
}

#undef GQ_TURN_VOID
#undef GQ_TURN_VOID_WHEN
#undef GQ_TURN_BOOL

template <class M>
bool PopCheck(M* m, bool flag) {
  if constexpr (requires { { m->PopCheck(flag) } -> std::convertible_to<bool>; })
    return m && m->PopCheck(flag);
  else
    return false;
}

// Stand-in until the stage-clear bombs exist: nothing to set off, so the pass ends at once and
// hands the board back as the real routine does when its last bomb has gone off.
template <class M, class OnDone>
void ShowClearBomb(M* m, OnDone onDone) {
  if constexpr (requires { m->ShowClearBomb(); }) {
    if (m) m->ShowClearBomb();
  } else {
    onDone();
  }
}

// Stand-in until the bonus missiles exist: the missile lands at once and scores its 1500.
template <class M, class OnLanded>
void CreateChangeBlockMissile(M* m, engine::Vec3 from, OnLanded onLanded) {
  if constexpr (requires { m->CreateChangeBlockMissile(from); }) {
    if (m) m->CreateChangeBlockMissile(from);
  } else {
    onLanded();
  }
}

namespace detail {
template <class T>
blocks::GameBlock* AsBlock(const T& v) {
  if constexpr (std::is_convertible_v<const T&, blocks::GameBlock*>)
    return v;
  else if constexpr (requires { v.Get(); })
    return v.Get();
  else
    return nullptr;
}
template <class H>
HintMove FromHint(const H& h) {
  HintMove out;
  out.found = true;
  if constexpr (requires { h.moveBlock; }) {
    out.moveBlock = AsBlock(h.moveBlock);
    out.found = out.moveBlock.Get() != nullptr;
  }
  if constexpr (requires { h.moveBlockDirection; }) out.moveDirection = static_cast<EDirection>(h.moveBlockDirection);
  if constexpr (requires { h.centerBlock; }) out.centerBlock = AsBlock(h.centerBlock);
  if constexpr (requires { h.centerBlockDirection; })
    out.centerDirection = static_cast<EDirection>(h.centerBlockDirection);
  if constexpr (requires { h.combine; }) out.combine = static_cast<blocks::ECombine>(h.combine);
  if constexpr (requires { h.blocks.begin(); })
    for (const auto& b : h.blocks)
      if (auto* p = AsBlock(b)) out.blocks.push_back(p);
  return out;
}
}  // namespace detail

// The hint search. Until it exists every board counts as having a move (none is shown), so the
// idle state lets the player swap and never shuffles.
template <class M>
HintMove HintCheck(M* m) {
  if constexpr (requires { m->HintCheck(); }) {
    if (!m) return {};
    auto r = m->HintCheck();
    if constexpr (requires { static_cast<bool>(r); *r; }) {
      if (!r) return {};
      return detail::FromHint(*r);
    } else {
      return detail::FromHint(r);
    }
  } else {
    HintMove any;
    any.found = true;
    return any;
  }
}

}  // namespace turnops
}  // namespace board
