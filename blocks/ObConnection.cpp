/*
 * Wears a link down to one hit point, then burns it and passes the fire to its neighbours. Setup
 * stores the two sides and shows their ropes, and WrapUpConnection later hides those that lead
 * nowhere. Each link fires once, and burning_ records whether it still owes the shared AnimCount a
 * decrement.
 */
#include "blocks/ObConnection.h"

#include "board/GameTile.h"
#include "foundation/SoundManager.h"
#include "presentation/AnimationManager.h"

namespace blocks {

namespace {
// Gives the index into ropeShown; other directions yield -1, so a side that may be NONE must be
// tested before indexing.
int RopeIndex(EDirection d) {
  switch (d) {
    case EDirection::LEFT: return 0;
    case EDirection::RIGHT: return 1;
    case EDirection::UP: return 2;
    case EDirection::DOWN: return 3;
    default: return -1;
  }
}
}  // namespace

// The first word of the kind is the previous side and the last is the next. On false both outputs
// are left untouched.
bool ObConnection::SidesOf(EOneWay way, EDirection& pre, EDirection& next) {
  using D = EDirection;
  switch (way) {
    case EOneWay::RIGHT_TO_LEFT: pre = D::RIGHT; next = D::LEFT; return true;
    case EOneWay::LEFT_TO_RIGHT: pre = D::LEFT; next = D::RIGHT; return true;
    case EOneWay::DOWN_TO_UP: pre = D::DOWN; next = D::UP; return true;
    case EOneWay::UP_TO_DOWN: pre = D::UP; next = D::DOWN; return true;
    case EOneWay::RIGHT_TO_DOWN: pre = D::RIGHT; next = D::DOWN; return true;
    case EOneWay::DOWN_TO_LEFT: pre = D::DOWN; next = D::LEFT; return true;
    case EOneWay::DOWN_TO_RIGHT: pre = D::DOWN; next = D::RIGHT; return true;
    case EOneWay::LEFT_TO_DOWN: pre = D::LEFT; next = D::DOWN; return true;
    case EOneWay::UP_TO_RIGHT: pre = D::UP; next = D::RIGHT; return true;
    case EOneWay::LEFT_TO_UP: pre = D::LEFT; next = D::UP; return true;
    case EOneWay::RIGHT_TO_UP: pre = D::RIGHT; next = D::UP; return true;
    case EOneWay::UP_TO_LEFT: pre = D::UP; next = D::LEFT; return true;
    default: return false;
  }
}

void ObConnection::Init() {
  ObstacleBlock::Init();
  isChainBomb_ = false;
  nextConnection.Reset();
  preConnection.Reset();
  wornPieces = 0;
}

void ObConnection::Setting(EColor color, EID id, int hp, int etc) {
  ObstacleBlock::Setting(color, id, hp, etc);
  SetSprite();
}

// Wear runs opposite to hit points: 4 gives 1 worn piece, 3 gives 2, 1 gives 4, and 5 or more
// gives none. It only grows, so regained hit points do not lower it before Init.
void ObConnection::SetSprite() {
  for (int i = 0; i < 4; ++i)
    if (HP() <= i + 1 && wornPieces < 4 - i) wornPieces = 4 - i;
}

void ObConnection::SettingConnection(board::GameTile* cell, const board::ConnectionOnMatrix& record) {
  connectionOnMatrix = record;
  (void)cell;
  EDirection pre, next;
  if (!SidesOf(record.direction, pre, next)) return;
  preDirection = pre;
  nextDirection = next;
  for (bool& r : ropeShown) r = false;
  ropeShown[RopeIndex(pre)] = true;
  ropeShown[RopeIndex(next)] = true;
}

// Call only after the neighbours are joined, as a link without any loses both ropes.
void ObConnection::WrapUpConnection() {
  if (!NextConnection() && RopeIndex(nextDirection) >= 0) ropeShown[RopeIndex(nextDirection)] = false;
  if (!PreConnection() && RopeIndex(preDirection) >= 0) ropeShown[RopeIndex(preDirection)] = false;
}

void ObConnection::SidePop(EColor color, EDirection direction) {
  if (HP() != 1) {
    if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->Band, 0.5f);
    ObstacleBlock::SidePop(color, direction);
    SetSprite();
  } else if (GetTile()) {
    StartChainBomb(true, true);
  }
}

void ObConnection::BombPop() {
  if (HP() != 1) {
    if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->Band, 0.5f);
    ObstacleBlock::BombPop();
    SetSprite();
  } else if (GetTile()) {
    StartChainBomb(true, true);
  }
}

void ObConnection::StartChainBomb(bool isNextDirection, bool isPreDirection) {
  if (isChainBomb_) return;
  isChainBomb_ = true;
  // Leaves before the count is raised, because no Burn would follow to lower it.
  if (!gameObject().activeInHierarchy()) return;
  burning_ = true;
  ++presentation::AnimationManager::AnimCount;
  StartCoroutine(Burn(isNextDirection, isPreDirection));
}

void ObConnection::Clear() {
  if (burning_) {
    burning_ = false;
    if (presentation::AnimationManager::AnimCount > 0) --presentation::AnimationManager::AnimCount;
  }
  isChainBomb_ = false;
  ObstacleBlock::Clear();
}

engine::Routine ObConnection::Burn(bool toNext, bool toPre) {
  co_await engine::WaitSeconds(kBurnStep);
  // Neighbours start before this link clears itself, so they raise AnimCount before it drops its
  // own share and the count does not touch zero between links.
  if (toNext)
    if (ObConnection* n = NextConnection()) n->StartChainBomb(true, false);
  if (toPre)
    if (ObConnection* p = PreConnection()) p->StartChainBomb(false, true);
  if (board::GameTile* cell = GetTile()) {
    cell->RemoveBlock(this);
    Remove();
    ForgetTile();
    Clear();
  } else if (burning_) {
    // Reached when the link lost its cell while waiting; if Clear already ran, burning_ is false
    // and nothing is subtracted twice.
    burning_ = false;
    if (presentation::AnimationManager::AnimCount > 0) --presentation::AnimationManager::AnimCount;
  }
}

}  // namespace blocks
