/*
 * Keeps the list of block handles for one board position and answers from it whether pieces may
 * pop, swap, fall or land there. AddBlock, RemoveBlock and Clear change the list, and each real
 * change is stamped with a shared version and logged, so readers of cached results can tell which
 * cells moved on. ReadStack condenses the list into one reading that the pop and gravity questions
 * share. A drop runs from Drop through DropToward to MoveOnto, which takes the block off this cell
 * only after the block has accepted its target. Neighbour links must be made before LineSetting,
 * the ladder walk, drops or swaps can give useful answers.
 */
#include "board/GameTile.h"

#include <algorithm>
#include <array>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "presentation/CameraWork.h"

namespace board {

using blocks::EDepth;
using blocks::EID;
using blocks::GameBlock;

namespace {
// The function-local static is built on first use, so a probe can be installed however early the
// caller runs. It starts out empty, which LineSetting must test before calling it.
std::function<bool()>& EditorProbe() {
  static std::function<bool()> probe;
  return probe;
}
}  // namespace

void GameTile::SetEditorProbe(std::function<bool()> probe) { EditorProbe() = std::move(probe); }

// Blasts may overlap, so they are counted: true, true, false leaves a count of 1 and the cell
// still bombing. A surplus false is ignored. The flag mirrors the count for AnyBombing, so both
// must change together.
void GameTile::SetBombing(bool value) {
  if (value) ++bombingCount_;
  else if (bombingCount_ > 0) --bombingCount_;
  bombing_ = bombingCount_ > 0;
}

// Gives the cell a new record and resets its turn state, but leaves the stack and the neighbour
// links alone. The record is written first because ApplyImage reads the kind and drop direction
// from it.
void GameTile::Setting(CellPos matrix, ETileKind kind, EDirection dropDirection) {
  tile_.Setting(matrix, kind, dropDirection);
  IsBombActive = false;
  bombingCount_ = 0;
  bombing_ = false;
  IsSwap = false;
  IsDamagedThisTurn = false;
  IsSideDrop = false;
  ApplyImage();
  // Any drop direction that is not a main one leaves the previous reverse direction standing.
  if (IsMainDirection(dropDirection)) reverseDirection_ = Opposite(dropDirection);
}

void GameTile::ApplyImage() {
  const ETileKind kind = TileKind();
  if (kind == ETileKind::VOID || kind == ETileKind::LADDER) {
    auto* board = TileManager::GetInstance();
    backgroundSprite = board ? board->GetTileSpriteOrNull(kind) : std::string();
  } else {
    auto* bm = blocks::BlockManager::GetInstance();
    const CellPos m = Matrix();
    // Only the sum of the coordinates is passed, so (2,3) and (3,2) ask for the same picture while
    // direct neighbours differ by one.
    backgroundSprite = bm ? bm->GetTileSprite(m.x + m.y) : std::string();
  }
  const EDirection d = DropDirection();
  const bool turned = kind == ETileKind::LADDER && (d == EDirection::LEFT || d == EDirection::RIGHT);
  // The angle is written in both cases, so a cell that was a sideways ladder before stands upright
  // again when it gets another kind.
  transform().localRotation = turned ? 90.f : 0.f;
}

// An edge is shown where the neighbour is absent, VOID or LADDER, so the links must already be in
// place: an unlinked cell would be framed on all sides. VOID and LADDER cells show no lines
// themselves.
void GameTile::LineSetting() {
  std::array<bool, 8> show{};
  const ETileKind kind = TileKind();
  if (kind != ETileKind::VOID && kind != ETileKind::LADDER) {
    auto open = [&](EDirection d) {
      GameTile* n = GetConnectTileOrNull(d);
      return !n || n->TileKind() == ETileKind::VOID || n->TileKind() == ETileKind::LADDER;
    };
    show[0] = open(EDirection::UP);
    show[3] = open(EDirection::DOWN);
    show[1] = open(EDirection::LEFT);
    show[2] = open(EDirection::RIGHT);
    // A corner needs both of its edges. A cell with nothing above and nothing to the left shows 0,
    // 1 and 4; with a plain cell on its left it shows only 0 of these.
    show[4] = show[0] && show[1];
    show[5] = show[0] && show[2];
    show[6] = show[3] && show[1];
    show[7] = show[3] && show[2];
  }
  const bool keepHidden = EditorProbe() && EditorProbe()();
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* line = lines[i].Get();
    if (!line) continue;
    line->SetActive(show[i]);
    // Outside the editor a hidden line is destroyed, not kept. The emptied handle makes later
    // calls skip that index until a new line object is put there.
    if (!show[i] && !keepHidden) {
      engine::GameObject::Destroy(line);
      lines[i].Reset();
    }
  }
}

// The first link in a direction wins; later ones are ignored until Clear empties the table. The
// cast turns a negative direction into a huge index, so the range test refuses it too.
void GameTile::ConnectTile(GameTile* tile, EDirection direction) {
  const auto d = static_cast<size_t>(direction);
  if (!tile || d >= kDirections || connected_[d]) return;
  connectTiles_[d] = tile;
  connected_[d] = true;
}

GameTile* GameTile::GetConnectTileOrNull(EDirection direction) const {
  const auto d = static_cast<size_t>(direction);
  return d < kDirections && connected_[d] ? connectTiles_[d].Get() : nullptr;
}

engine::Vec3 GameTile::GetPosition() const { return transform().position(); }

void GameTile::PruneStack() {
  blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [](const auto& h) { return !h.Get(); }), blocks_.end());
}

// Returns a copy, so a caller can add or remove blocks on this cell while walking the result.
std::vector<GameTile::BlockPtr> GameTile::Blocks() const {
  std::vector<BlockPtr> out;
  out.reserve(blocks_.size());
  for (const auto& h : blocks_)
    if (GameBlock* b = h.Get()) out.push_back(b);
  return out;
}

bool GameTile::HasBlock(const GameBlock* block) const {
  for (const auto& h : blocks_)
    if (h.Refers(block)) return true;
  return false;
}

GameTile::BlockPtr GameTile::GetBlockOrNULL(EDepth depth) const {
  for (const auto& h : blocks_)
    if (GameBlock* b = h.Get(); b && b->Property().depth == depth) return b;
  return nullptr;
}

// Walks from the newest block back, unlike GetBlockOrNULL, which answers the oldest match. The two
// differ only if two blocks share the TOP layer.
GameTile::BlockPtr GameTile::GetTopBlockOrNull() const {
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it)
    if (GameBlock* b = it->Get(); b && b->Property().depth == EDepth::TOP) return b;
  return nullptr;
}

// Must follow every change to this cell's list. The new version stamps the cell and its log entry
// alike; logged versions rise but may skip numbers, because rule changes use the same counter.
void GameTile::Written() {
  stackWritten_ = ++stackVersion_;
  // A reader that fell this far behind reads every cell instead.
  static constexpr size_t kKept = 2048;
  // At 4096 entries the oldest 2048 go in one step, so the cost of shifting the rest is rarely
  // paid. The floor takes the version of the last entry dropped, and has to be read before the
  // erase.
  if (writeLog_.size() >= 2 * kKept) {
    writeLogFloor_ = writeLog_[kKept - 1].version;
    writeLog_.erase(writeLog_.begin(), writeLog_.begin() + kKept);
  }
  writeLog_.push_back({stackWritten_, this, Matrix()});
}

// Puts the block at the end of the stack in place of the newest one on its depth layer. The
// displaced block only leaves this list; it is not cleared. Adding a block that is already here
// moves it to the end.
void GameTile::AddBlock(BlockPtr block) {
  if (!block) return;
  // The board's picture keeps handles to the blocks of each stack: it must hear when one retires.
  block->WatchRetirement();
  PruneStack();
  const EDepth depth = block->Property().depth;
  for (auto it = blocks_.rbegin(); it != blocks_.rend(); ++it) {
    GameBlock* b = it->Get();
    if (b && b->Property().depth == depth) {
      // A reverse iterator's base lies one element further on, hence the step before converting:
      // with three blocks and a match on the last, this erases index 2. The erase invalidates the
      // iterators, so the loop has to stop here.
      blocks_.erase(std::next(it).base());
      break;
    }
  }
  // A block already in the stack (on another layer before its rules changed) is kept once.
  blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [&](const auto& h) { return h.Refers(block); }),
                blocks_.end());
  blocks_.emplace_back(block);
  Written();
}

void GameTile::RemoveBlock(BlockPtr block) {
  if (!block) return;
  const auto gone = std::remove_if(blocks_.begin(), blocks_.end(), [&](const auto& h) { return h.Refers(block); });
  // Removing a block that is not here writes nothing, so the version stays put and existing
  // readings remain valid.
  if (gone == blocks_.end()) return;
  blocks_.erase(gone, blocks_.end());
  Written();
}

// The cell predicates below run thousands of times a turn: each reads the stack in one pass over
// its handles.
GameTile::StackReading GameTile::ReadStack(StackBlocks* kept) const {
  // Every answer starts out true and a block can only turn it false, so an empty stack reads as
  // passable, falling, landed and poppable. Callers that need an actual piece must also check
  // normals.
  StackReading r;
  if (kept) kept->count = 0;
  for (const auto& h : blocks_) {
    GameBlock* b = h.Get();
    if (!b) continue;
    if (kept && kept->count >= 0) {
      if (kept->count < StackBlocks::kCapacity) {
        kept->blocks[static_cast<size_t>(kept->count)] = b;
        kept->handles[static_cast<size_t>(kept->count++)] = h;
      } else {
        // A fifth live block sets the count to -1, which also stops further keeping; the reading
        // itself still covers the whole stack.
        kept->count = -1;
      }
    }
    const auto& p = b->Property();
    if (!p.moveProperty.AnotherDrop) r.othersPass = false;
    // Either pop rule is enough; a block bars popping only when it has neither.
    if (!p.popProperty.AnotherPop && !p.popProperty.ColorPop) r.popRules = false;
    // Motion affects popAble alone. It does not move the stack version, so a stored popAble can go
    // stale while popRules still holds.
    if (!r.popRules || b->IsMoving() || b->IsDropMoving()) r.popAble = false;
    if (p.depth == EDepth::NORMAL) {
      if (!r.normal) r.normal = b;
      ++r.normals;
      if (!p.moveProperty.Drop) r.normalsFall = false;
      if (!b->IsDropped) r.normalsLanded = false;
    }
  }
  return r;
}

bool GameTile::IsPopAble() const { return ReadStack().popAble; }

// With NONE this asks whether the cell's own piece may be swapped; with a direction it asks only
// whether the blocks let a swap pass and no barricade stands that way. Swap therefore asks both.
// An empty cell answers false.
bool GameTile::IsSwapAble(EDirection direction) const {
  bool any = false;
  bool normalSwaps = false;
  for (const auto& h : blocks_) {
    GameBlock* b = h.Get();
    if (!b) continue;
    any = true;
    if (!b->Property().moveProperty.AnotherSwap) return false;
    if (b->Property().depth == EDepth::NORMAL && b->Property().moveProperty.Swap) normalSwaps = true;
  }
  if (!any) return false;
  if (direction == EDirection::NONE) return normalSwaps;
  auto* board = TileManager::GetInstance();
  return !(board && board->CheckBarricade(Matrix(), direction));
}

// A cell that is no ladder, or null, comes straight back with a count of 0. The count is not
// written when the walk is given up as a circle.
GameTile* GameTile::PassLadders(GameTile* from, int* laddersPassed) {
  int passed = 0;
  GameTile* cell = from;
  // A chain of ladders can be no longer than the board; a longer walk is a circle. Most ways
  // pass no ladder, so the board is looked up only for one that does.
  size_t limit = 0;
  if (cell && cell->TileKind() == ETileKind::LADDER) {
    const auto* board = TileManager::GetInstance();
    limit = board ? board->Tiles().size() + 1 : 10000;
  }
  while (cell && cell->TileKind() == ETileKind::LADDER) {
    // On a board of 81 cells the limit is 82, more steps than any chain without a repeat can take.
    if (static_cast<size_t>(passed) >= limit) return nullptr;
    cell = cell->GetConnectTileOrNull(cell->DropDirection());
    ++passed;
  }
  if (laddersPassed) *laddersPassed = passed;
  return cell;
}

bool GameTile::IsDropAble(EDirection direction) const {
  // A piece the drop never moves is no falling piece: counting it as one would leave the turn
  // waiting for it for good, and keep it out of every match.
  auto* board = TileManager::GetInstance();
  if (board && !board->DropReaches(this)) return false;
  const StackReading stack = ReadStack();
  if (!stack.othersPass || !stack.normalsFall || stack.normals == 0) return false;
  return OpenToward(direction, board);
}

// A tunnel exit overrides the direction, even NONE: the piece can only leave through the tunnel.
// Without one, NONE is open, and a real direction needs a landing cell beyond any ladders.
// Barricades are checked for main directions only.
bool GameTile::OpenToward(EDirection direction, const TileManager* board) const {
  if (GameTile* exit = ExitTile()) return exit->IsDroppedAble();
  if (direction != EDirection::NONE) {
    if (board && IsMainDirection(direction) && board->CheckBarricade(Matrix(), direction)) return false;
    GameTile* target = PassLadders(GetConnectTileOrNull(direction));
    if (!target) return false;
    return target->IsDroppedAble();
  }
  return true;
}

// An empty cell of a suitable kind accepts a piece. An occupied one does so only while all its
// NORMAL blocks are marked IsDropped.
bool GameTile::IsDroppedAble() const {
  if (!TakesPieces(TileKind())) return false;
  const StackReading stack = ReadStack();
  return stack.othersPass && stack.normalsLanded;
}

// Refill is barred by a piece already here or by one of the listed blocks; anything else in the
// stack does not count.
bool GameTile::IsCreateBlock() const {
  for (const auto& h : blocks_) {
    GameBlock* b = h.Get();
    if (!b) continue;
    if (b->Property().depth == EDepth::NORMAL) return false;
    switch (b->ID()) {
      case EID::JAIL:
      case EID::ICE:
      case EID::BANDAGE:
      case EID::INVISIBLE_BOX:
      case EID::RELIC_IN_INVISIBLE_BOX:
        return false;
      default:
        break;
    }
  }
  return true;
}

GameBlock* GameTile::Drop(const DropLeft* left) {
  // IsDropAble(NONE), then IsDropAble of the way out, on one reading of the stack: nothing
  // changes between the two questions.
  auto* board = TileManager::GetInstance();
  if (board && !board->DropReaches(this)) return nullptr;
  const StackReading stack = ReadStack();
  if (!stack.othersPass || !stack.normalsFall || stack.normals == 0 || !OpenToward(EDirection::NONE, board)) return nullptr;
  EDirection direction;
  // A side drop is used up by this attempt, whether or not a piece then moves, and its direction
  // is not tested here as the regular one is.
  if (IsSideDrop) {
    direction = SideDropDirection;
    IsSideDrop = false;
  } else {
    direction = DropDirection();
    if (!OpenToward(direction, board)) return nullptr;
  }
  return DropToward(direction, left);
}

GameBlock* GameTile::DropToward(EDirection direction, const DropLeft* left) {
  // Nearly always one mover: kept on the stack, with room to spill.
  std::array<GameBlock*, 4> few{};
  // Movers are gathered before any moves, because RemoveBlock rewrites the list this loop walks.
  size_t fewCount = 0;
  std::vector<GameBlock*> more;
  for (const auto& h : blocks_)
    if (GameBlock* b = h.Get(); b && b->Property().depth == EDepth::NORMAL && b->IsDropAble()) {
      if (fewCount < few.size()) few[fewCount++] = b;
      else more.push_back(b);
    }
  // Stops at the first block that moves, so one call sends off at most one piece; the others are
  // tried only if those before them refuse.
  auto eachMover = [&](auto&& fn) {
    for (size_t k = 0; k < fewCount; ++k)
      if (fn(few[k])) return true;
    for (GameBlock* b : more)
      if (fn(b)) return true;
    return false;
  };
  // Two cells that fall into each other (two END cells facing) would hand a piece down and
  // straight back up in one step, the column above never getting the cell it waits for.
  auto cameFrom = [left](const GameBlock* b, const GameTile* cell) {
    return left && std::find(left->begin(), left->end(), std::make_pair(b, cell)) != left->end();
  };

  GameBlock* went = nullptr;
  if (GameTile* exit = ExitTile()) {
    eachMover([&](GameBlock* b) {
      if (cameFrom(b, exit) || !b->EnterTunnel(exit, EDirection::NONE, EDirection::NONE)) return false;
      RemoveBlock(b);
      went = b;
      return true;
    });
    return went;
  }
  GameTile* next = GetConnectTileOrNull(direction);
  if (!next || next->TileKind() == ETileKind::VOID) return nullptr;
  int ladders = 0;
  GameTile* target = PassLadders(next, &ladders);
  if (!target) return nullptr;
  // Applies only to a direct fall in the cell's own drop direction; side drops and ways through
  // ladders skip this test.
  if (ladders == 0 && direction == DropDirection() && TileManager::FallsStraightBack(this, target)) return nullptr;
  eachMover([&](GameBlock* b) {
    if (!MoveOnto(b, target, ladders > 0, left)) return false;
    went = b;
    return true;
  });
  return went;
}

// If a piece went from cell A to B in this step, `left` holds it paired with A, and a move from B
// back to A is refused. The casts give the pair the same type as the list's entries.
bool GameTile::MoveOnto(GameBlock* b, GameTile* target, bool throughLadders, const DropLeft* left) {
  if (left && std::find(left->begin(), left->end(), std::make_pair(static_cast<const GameBlock*>(b), static_cast<const GameTile*>(target))) != left->end())
    return false;
  // The block may refuse the move, so it is taken off this cell only after it agrees; a refusal
  // leaves the stack untouched.
  if (!(throughLadders ? b->EnterTunnel(target, EDirection::NONE, EDirection::NONE) : b->Drop(target))) return false;
  RemoveBlock(b);
  return true;
}

GameBlock* GameTile::DropStraight(GameBlock* mover, GameTile* target, bool throughLadders, const DropLeft* left) {
  return mover->IsDropAble() && MoveOnto(mover, target, throughLadders, left) ? mover : nullptr;
}

// All refusals come before the first change, so a rejected swap leaves both cells as they were.
void GameTile::Swap(EDirection direction) {
  auto* bm = blocks::BlockManager::GetInstance();
  // A swap made while the camera travels would land on a window the player cannot see yet.
  if (!IsSwapAble(EDirection::NONE) || !bm || !bm->IsSwapAble || IsSwap || StageManager::isAnimOn ||
      presentation::CameraWork::IsMoving)
    return;
  auto* stage = StageManager::GetInstance();
  if (stage && (!stage->IsSwapAbleInTuto(Matrix(), direction) || stage->PreMoveCount <= 0)) return;
  GameTile* other = GetConnectTileOrNull(direction);
  auto* board = TileManager::GetInstance();
  if (!other || !other->IsSwapAble(EDirection::NONE) || (board && !board->IsPreViewTile(other))) return;
  // The drag tests the wall before it asks; the auto-play and the tutorial come here directly.
  if (!IsSwapAble(direction)) return;
  // Both pieces are fetched before either is told to swap, so the second call does not depend on
  // what the first does to the stacks.
  GameBlock* mine = NormalBlock();
  GameBlock* theirs = other->NormalBlock();
  if (!mine || !theirs) return;
  // The sound belongs to the sound layer; the swap itself is what the board decides.
  if (stage && !stage->IsTutorialActive()) ++stage->moveCountForRewardItemAD;
  theirs->Swap(this);
  mine->Swap(other);
  // Marks both cells, so no new swap can start from either until its flag is reset.
  IsSwap = true;
  other->IsSwap = true;
  bm->InputSwapBlock(mine, theirs);
}

// Emptying the links matters because ConnectTile never replaces one. The emptied stack is logged
// like any other write. The blast count and IsSwap are left for Setting to reset.
void GameTile::Clear() {
  StopAllCoroutines();
  bombPopList.clear();
  blocks_.clear();
  Written();
  connectTiles_ = {};
  connected_ = {};
  IsDamagedThisTurn = false;
}

}  // namespace board
