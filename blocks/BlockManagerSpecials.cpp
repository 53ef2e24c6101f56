// Special creation: the shape classifier that cuts a matched group into entries, the master
// piece that becomes the special, the pieces that slide into it and pop on arrival, and the
// block manager's queue that turns masters into their specials.
#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/ItemBlockList.h"
#include "blocks/MatchQueries.h"
#include "board/GameTile.h"
#include "board/StageManager.h"
#include "engine/anim/TweenSequence.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/SoundManager.h"

namespace blocks {

using board::EDirection;
using board::GameTile;
using match::CanFallNow;
using match::Contains;
using match::InWindow;
using match::kSides;

namespace {

// True when the top block of the piece's cell is a jail. A null piece or one without a cell counts
// as free. A true result also proves that the cell and its top block exist, which
// ItemCreatePopBase relies on when it pops the jail without checking again.
bool IsJailed(const GameBlock* b) {
  const GameTile* cell = b ? b->GetTile() : nullptr;
  const GameBlock* top = cell ? cell->GetTopBlockOrNull() : nullptr;
  return top && top->ID() == EID::JAIL;
}

// A jailed master hands the special to the first free plain or chameleon piece of the group.
GameBlock* JailRule(GameBlock* chosen, const std::vector<GameBlock*>& group) {
  // A null choice passes straight through, since NextAlong may find no piece.
  if (!IsJailed(chosen)) return chosen;
  for (GameBlock* b : group)
    if ((b->ID() == EID::NORMAL || b->ID() == EID::CHAMELEON) && !IsJailed(b)) return b;
  // With no free plain or chameleon piece in the group, the jailed choice stays master.
  return chosen;
}

// What the classifier asks of a cell, asked once per classification: it writes only the
// pieces' run counts, which none of these answers reads, while the same few cells are asked
// again for every piece, side and shape. With a board, the cells are read through its picture.
class GroupCells {
 public:
  GroupCells(const std::vector<GameBlock*>& group, const board::FallQueries* fall) : group_(group), fall_(fall) {}
  // One cell's answers. A null cell or piece leaves the later flags false, so a default Read fails
  // every test.
  struct Read {
    const GameTile* cell = nullptr;
    bool shown = false;    // in the window being played
    bool popAble = false;  // the cell's IsPopAble
    GameBlock* piece = nullptr;
    bool inGroup = false;
    bool falls = false;  // the piece can fall now
  };
  // Returns a copy, because a later call can grow reads_ and move its elements. A linear search is
  // enough for the few cells around one group.
  Read Of(const GameTile* cell) {
    for (const Read& r : reads_)
      if (r.cell == cell) return r;
    Read r;
    r.cell = cell;
    r.shown = InWindow(cell);
    r.popAble = fall_ ? fall_->PopAble(cell) : cell->IsPopAble();
    r.piece = fall_ ? fall_->Piece(cell) : cell->NormalBlock();
    r.inGroup = r.piece && Contains(group_, r.piece);
    r.falls = r.piece && Falls(r.piece);
    reads_.push_back(r);
    return r;
  }
  // A further piece of B's colour in the group that cannot fall now, on a shown cell that is
  // pop-able too when `needPopAble` is set.
  bool Joins(const GameTile* cell, const GameBlock* b, bool needPopAble) {
    if (!cell) return false;
    const Read r = Of(cell);
    return r.shown && (!needPopAble || r.popAble) && r.inGroup && !r.falls && r.piece->Color() == b->Color();
  }
  // A run may start only from a shown, pop-able cell with a piece that is not falling. The stored
  // answer belongs to the piece the cell reports, so when that is not b, b itself is asked.
  bool CanMeasure(const GameBlock* b) {
    const GameTile* cell = b->GetTile();
    if (!cell) return false;
    const Read r = Of(cell);
    return r.shown && r.popAble && !(r.piece == b ? r.falls : Falls(b));
  }

 private:
  bool Falls(const GameBlock* b) const { return fall_ ? fall_->CanFallNow(b) : CanFallNow(b); }
  const std::vector<GameBlock*>& group_;
  const board::FallQueries* fall_;
  std::vector<Read> reads_;
};

// Counts b and the matching pieces in direction d only, so the result is 0 or at least 2, never 1.
// In a row A B C D, A gets 4 to the right, while B gets 3 to the right and 2 to the left. Only the
// first neighbour must be pop-able; later ones need not be, so a run can be longer than the arm
// CollectArm gathers.
int MeasureRun(GroupCells& cells, const GameBlock* b, EDirection d) {
  if (!cells.CanMeasure(b)) return 0;
  const GameTile* n = b->GetTile()->GetConnectTileOrNull(d);
  if (!cells.Joins(n, b, true)) return 0;
  int run = 2;
  for (const GameTile* t = n->GetConnectTileOrNull(d); cells.Joins(t, b, false); t = t->GetConnectTileOrNull(d)) ++run;
  return run;
}

// Up to k pieces beyond b, without b itself, stopping at the first cell that fails. Every cell
// here must be pop-able, so callers check the size of the finished shape instead of trusting the
// run length.
std::vector<GameBlock*> CollectArm(GroupCells& cells, const GameBlock* b, EDirection d, int k) {
  std::vector<GameBlock*> arm;
  const GameTile* t = b->GetTile() ? b->GetTile()->GetConnectTileOrNull(d) : nullptr;
  while (static_cast<int>(arm.size()) < k && cells.Joins(t, b, true)) {
    arm.push_back(t->NormalBlock());
    t = t->GetConnectTileOrNull(d);
  }
  return arm;
}

// The piece on the next cell, with no check of its colour or group; null when there is no cell or
// no piece.
GameBlock* NextAlong(const GameBlock* b, EDirection d) {
  const GameTile* cell = b ? b->GetTile() : nullptr;
  const GameTile* n = cell ? cell->GetConnectTileOrNull(d) : nullptr;
  return n ? n->NormalBlock() : nullptr;
}

bool Vertical(EDirection d) { return d == EDirection::UP || d == EDirection::DOWN; }
// A line along a column clears a row, a line along a row clears a column.
EItem LineKind(EDirection d) { return Vertical(d) ? EItem::HORIZONTAL_BOMB : EItem::VERTICAL_BOMB; }

struct Candidate {
  EItem kind;
  GameBlock* master;
  std::vector<GameBlock*> blocks;
};

ItemBlockList ToEntry(EItem kind, GameBlock* master, const std::vector<GameBlock*>& blocks) {
  ItemBlockList e;
  e.eItem = kind;
  e.masterBlock = master;
  e.removeBlocks.assign(blocks.begin(), blocks.end());
  return e;
}

std::vector<GameBlock*> Join(GameBlock* b, const std::vector<GameBlock*>& a, const std::vector<GameBlock*>& c = {}) {
  std::vector<GameBlock*> out{b};
  out.insert(out.end(), a.begin(), a.end());
  out.insert(out.end(), c.begin(), c.end());
  return out;
}

void ReturnToPool(engine::GameObject* obj) {
  if (!obj) return;
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  if (!pool || !pool->PoolObject(obj, false)) engine::GameObject::Destroy(obj);
}

}  // namespace

// Cuts a matched group into entries of a kind, a master and the pieces it uses. Three pieces pass
// through whole with no master, four are tested for a line, and from five on each piece proposes
// shapes as their corner, centre or end, from which the best that do not overlap are kept. Pieces
// that fit no entry are left out of the result.
std::vector<ItemBlockList> GameBlock::ItemCreateCheck(const std::vector<GameBlock*>& PopList) {
  const std::vector<GameBlock*>& group = PopList;
  board::FallQueries* fall = nullptr;
  if (auto* board = board::TileManager::GetInstance()) {
    fall = &board->Picture();
    // The picture must be brought up to date before the first read, as GroupCells keeps each
    // answer for the whole call.
    fall->Refresh(board);
  }
  GroupCells cells(group, fall);
  std::vector<ItemBlockList> result;
  if (group.size() < 3) return result;
  if (group.size() == 3) {
    result.push_back(ToEntry(EItem::NONE, nullptr, group));
    return result;
  }

  // Four pieces: the longest one-way run decides. A run of 4 starts at an end of the line, so the
  // special goes to the second piece from that end. A run of 3 gives a plain entry that leaves the
  // fourth piece out. A two by two square only reaches 2 and gives no entry.
  if (group.size() == 4) {
    int bestLen = 0;
    EDirection bestDir = EDirection::NONE;
    GameBlock* best = nullptr;
    for (GameBlock* b : group) {
      for (EDirection d : kSides) {
        const int run = MeasureRun(cells, b, d);
        if (run >= 2 && run > bestLen) {
          bestLen = run;
          bestDir = d;
          best = b;
        }
      }
      if (bestLen == 4) {
        GameBlock* master = JailRule(NextAlong(best, bestDir), group);
        result.push_back(ToEntry(LineKind(bestDir), master, group));
        return result;
      }
    }
    if (bestLen == 3) {
      std::vector<GameBlock*> line = Join(best, CollectArm(cells, best, bestDir, 2));
      if (line.size() == 3) result.push_back(ToEntry(EItem::NONE, JailRule(best, group), line));
    }
    return result;
  }

  std::vector<Candidate> candidates;
  for (GameBlock* b : group) {
    // Counts from an earlier classification must go, because the straight-four rule below reads
    // this map.
    b->directionMatchCounts.clear();
    int longest = 0;
    EDirection longDir = EDirection::NONE;
    for (EDirection d : kSides) {
      const int run = MeasureRun(cells, b, d);
      if (run >= 2) b->directionMatchCounts[d] = run;
      // Strictly greater, so between equal runs the first direction in kSides wins.
      if (run > longest) {
        longest = run;
        longDir = d;
      }
    }
    auto add = [&](EItem kind, GameBlock* master, std::vector<GameBlock*> blocks) {
      candidates.push_back({kind, JailRule(master, group), std::move(blocks)});
    };

    // Only an end of the line sees a run of 5. The size check fails when a cell further along is
    // not pop-able, and the piece then goes on to the next rules.
    if (longest >= 5) {  // a: five in a line
      std::vector<GameBlock*> line = Join(b, CollectArm(cells, b, longDir, 4));
      if (line.size() == 5) {
        add(EItem::COLOR_BOMB, b, line);
        continue;
      }
    }
    if (longest >= 3) {  // b: two arms of two, the corner of an L
      bool added = false;
      for (EDirection d : kSides) {
        // Only longDir itself is skipped, not its opposite, so the middle of a straight five also
        // gives five pieces here. That candidate loses to the colour bomb in the final choice, as
        // they share their pieces.
        if (d == longDir) continue;
        std::vector<GameBlock*> shape = Join(b, CollectArm(cells, b, d, 2), CollectArm(cells, b, longDir, 2));
        if (shape.size() == 5) {
          add(EItem::RHOMBUS_BOMB, b, shape);
          added = true;
        }
      }
      if (added) continue;
    }
    {  // c: a plus
      // The centre of a plus has runs of only 2 each way, so this rule must come before the test
      // that drops pieces with a longest run below 3.
      std::vector<GameBlock*> plus{b};
      bool broken = false;
      for (EDirection d : kSides) {
        const GameTile* n = b->GetTile() ? b->GetTile()->GetConnectTileOrNull(d) : nullptr;
        const GroupCells::Read r = n ? cells.Of(n) : GroupCells::Read{};
        if (!n || !r.popAble) {
          broken = true;
          break;
        }
        // A cell outside the window does not break the shape, but it adds no piece either, so the
        // size test below still refuses the plus.
        if (!r.shown) continue;
        GameBlock* piece = r.piece;
        if (!piece || r.falls || piece->Color() != b->Color() || !r.inGroup) {
          broken = true;
          break;
        }
        plus.push_back(piece);
      }
      if (!broken && plus.size() == 5) {
        add(EItem::RHOMBUS_BOMB, b, plus);
        continue;
      }
    }
    if (longest < 3) continue;
    {  // d: a T, the piece at the crossing
      // The crossing, two pieces along the long direction and one on each side across it make 1 +
      // 2 + 2 = 5. With longDir RIGHT, the sides are UP and DOWN.
      std::vector<GameBlock*> shape = Join(b, CollectArm(cells, b, longDir, 2));
      const EDirection sides[2] = {Vertical(longDir) ? EDirection::LEFT : EDirection::UP,
                                   Vertical(longDir) ? EDirection::RIGHT : EDirection::DOWN};
      for (EDirection s : sides) {
        const GameTile* n = b->GetTile() ? b->GetTile()->GetConnectTileOrNull(s) : nullptr;
        if (cells.Joins(n, b, true)) shape.push_back(n->NormalBlock());
      }
      if (shape.size() == 5) {
        add(EItem::X_BOMB, b, shape);
        continue;
      }
    }
    {  // e: a straight four
      bool added = false;
      for (EDirection d : kSides) {
        auto it = b->directionMatchCounts.find(d);
        // Inside a row of five, the second piece also has a run of 4 towards the far end. Its
        // candidate shares pieces with the colour bomb and drops out below.
        if (it == b->directionMatchCounts.end() || it->second < 4) continue;
        std::vector<GameBlock*> line = Join(b, CollectArm(cells, b, d, 3));
        if (line.size() == 4) {
          add(LineKind(d), NextAlong(b, longDir), line);
          added = true;
        }
      }
      if (added) continue;
    }
    {  // f: a plain three
      std::vector<GameBlock*> line = Join(b, CollectArm(cells, b, longDir, 2));
      if (line.size() == 3) add(EItem::NONE, b, line);
    }
  }

  // Better kinds first; a piece serves one entry only.
  std::vector<GameBlock*> used;
  // For each kind in order, takes the first candidate whose pieces are all unused, until none is
  // left. Both ends of a straight four propose the same line, and the second proposal fails on the
  // used pieces. In an L with arms of 4 and 3, corner included, the corner's five are taken first;
  // the line of four shares pieces with them, so the sixth piece ends up in no entry.
  for (EItem kind : {EItem::COLOR_BOMB, EItem::RHOMBUS_BOMB, EItem::X_BOMB, EItem::VERTICAL_BOMB,
                     EItem::HORIZONTAL_BOMB, EItem::FISH, EItem::NONE}) {
    for (;;) {
      auto it = std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& c) {
        return c.kind == kind &&
               std::none_of(c.blocks.begin(), c.blocks.end(), [&](GameBlock* x) { return Contains(used, x); });
      });
      if (it == candidates.end()) break;
      used.insert(used.end(), it->blocks.begin(), it->blocks.end());
      result.push_back(ToEntry(it->kind, it->master, it->blocks));
      candidates.erase(it);
    }
  }
  return result;
}

// Marks the piece as master and queues it for CreateSpecialBlock. With NONE, masterID_ keeps its
// value. The flag is set even when there is no cell to queue, and it has to be set before
// ItemCreatePopBase, which treats masters differently.
void GameBlock::SetMasterBlock(EItem item) {
  if (item != EItem::NONE) masterID_ = IdOf(item);
  IsMasterBlock = true;
  if (Tile* cell = GetTile())
    if (auto* bm = BlockManager::GetInstance()) bm->AddCreateItem(ItemInfo{color_, masterID_, cell->Matrix(), this});
}

// Handles one piece of an entry. The master stays in place and only reports its pops and mission;
// a piece that is not NORMAL pops at once; a jailed piece loses just its jail; a plain piece
// slides to the master and pops on arrival. Without a master, a plain piece is left as it is.
void GameBlock::ItemCreatePopBase(GameBlock* masterBlock) {
  Tile* cell = GetTile();
  if (IsMasterBlock) {
    if (engine::GameObject* label = timerLabel.Get()) {
      label->SendMessage("Clear");
      ReturnToPool(label);
      timerLabel.Reset();
    }
    if (id_ != EID::NORMAL && cell) cell->RegisterBombPop(this);
    if (auto* stage = board::StageManager::GetInstance())
      stage->CollectMission(id_, color_, transform().position(), 0);
    if (cell) {
      cell->RegisterFloorPop();
      cell->RegisterSidePop(color_);
    }
    return;
  }
  if (id_ != EID::NORMAL) {
    Pop(true);
    return;
  }
  if (IsJailed(this)) {
    cell->GetTopBlockOrNull()->Pop(true);
    return;
  }
  if (!masterBlock) return;

  engine::GameObject* effect = nullptr;
  if (auto* pool = foundation::DynamicObjectPool::GetInstance()) {
    effect = pool->GetObjectForType("Particle_GleamMove", false);
    if (effect) {
      effect->transform().SetParent(&transform(), false);
      effect->transform().localPosition = {0, 0, 0};
    }
  }
  myMasterBlock = masterBlock;
  // Registered before the slide starts, because EndServentMoving ignores a piece that is not on
  // the master's list and would not pop it.
  masterBlock->AddServentBlock(this);
  SetMoving(true);
  const Tile* target = masterBlock->GetTile();
  // The destination is fixed here, so the slide does not follow a master that moves afterwards.
  const engine::Vec3 to = target ? target->GetPosition() : masterBlock->transform().position();
  engine::Handle<GameBlock> self(this);
  engine::Handle<engine::GameObject> gleam(effect);
  auto& seq = engine::TweenSequence::Create(this);
  seq.Append(engine::Tween::Move(&gameObject(), to, 0.22f).SetEase(engine::Ease::Linear));
  // One callback for arrival, effect and flag: the pop on arrival may clear this block, which
  // stops its tweens, so nothing may be left for a later step of the sequence.
  seq.AppendCallback([self, gleam] {
    // The gleam is a child of the piece, so it is detached and returned before the piece can pop,
    // and also when the piece is already gone.
    if (engine::GameObject* e = gleam.Get()) {
      e->transform().SetParent(nullptr, true);
      ReturnToPool(e);
    }
    GameBlock* b = self.Get();
    if (!b) return;
    b->SetMoving(false);
    b->OnEndServentMoving();
  });
}

void GameBlock::AddServentBlock(GameBlock* block) {
  if (!block) return;
  for (const auto& h : serventBlocks)
    if (h.Refers(block)) return;
  serventBlocks.emplace_back(block);
}

void GameBlock::OnEndServentMoving() {
  if (GameBlock* master = myMasterBlock.Get()) master->EndServentMoving(this);
}

// Pops one arrived piece. When the last one is in, the master plays its sound and the "Item"
// trigger. With three pieces sliding, the first two arrivals only shorten the list. A repeated
// arrival finds no entry and does nothing.
void GameBlock::EndServentMoving(GameBlock* serventBlock) {
  auto it = std::find_if(serventBlocks.begin(), serventBlocks.end(),
                         [&](const auto& h) { return h.Refers(serventBlock); });
  if (it == serventBlocks.end()) return;
  // Erased before the pop, as the pop may change this list and leave the iterator invalid.
  serventBlocks.erase(it);
  serventBlock->Pop(false);
  // Pieces that were lost on the way are dropped too, otherwise they would hold back the finish
  // forever.
  serventBlocks.erase(std::remove_if(serventBlocks.begin(), serventBlocks.end(), [](const auto& h) { return !h.Get(); }),
                      serventBlocks.end());
  if (!serventBlocks.empty()) return;
  if (auto* sm = foundation::SoundManager::GetInstance()) sm->Play(sm->block_Generate_Item, 0.5f);
  SetAnimTrigger("Item");
}

// One special per cell: the first entry queued for a position stays, and later ones are ignored.
void BlockManager::AddCreateItem(const ItemInfo& info) {
  for (const ItemInfo& queued : itemList)
    if (queued.matrix == info.matrix) return;
  itemList.push_back(info);
}

// Gives a rhombus or colour bomb its separate dummy object and leaves other kinds alone. If no
// dummy can be had, it returns before touching the piece's own picture, which then stays visible.
void BlockManager::AttachSpecialDummy(GameBlock* block) {
  if (!block) return;
  const char* name = block->ID() == EID::RHOMBUS ? "CircleBombDummy" : block->ID() == EID::COLOR_BOMB ? "RainbowDummy" : nullptr;
  if (!name) return;
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  engine::GameObject* dummy = pool ? pool->GetObjectForType(name, false) : nullptr;
  if (!dummy) return;
  dummy->transform().SetParent(&block->transform(), false);
  dummy->transform().localPosition = {0, 0, 0};
  // The dummy shows the special's own picture, so a made special looks like a placed one.
  if (auto* r = dummy->GetComponent<engine::SpriteRenderer>(); r && !block->spriteName_.empty())
    r->SetSprite(block->spriteName_);
  block->dummyObject = dummy;
  // Cleared only after the dummy has taken the name; the piece's own renderer is blanked so that
  // the picture is not drawn twice.
  block->spriteName_.clear();
  if (auto* r = block->blockRenderer.Get()) r->SetSprite("");
}

void BlockManager::CreateSpecialBlock() {
  if (itemList.empty()) return;
  std::vector<ItemInfo> queued;
  // The queue is emptied first, so an entry added during the loop waits for the next call and
  // cannot disturb the iteration.
  queued.swap(itemList);
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  for (const ItemInfo& info : queued) {
    GameBlock* block = info.block.Get();
    if (!block) continue;
    // The new ID must be in place before AttachSpecialDummy, which picks the dummy by it.
    block->Setting(info.color, info.ID, 1, 0);
    block->ApplySprite();
    GameTile* cell = block->GetTile();
    if (!cell) continue;
    if (engine::GameObject* fx = pool ? pool->GetObjectForType("Particle_ChangeItem", false) : nullptr)
      fx->transform().SetPosition(cell->GetPosition());
    // The old dummy goes back first, because attaching a new one overwrites the handle.
    if (engine::GameObject* old = block->dummyObject.Get()) {
      old->SendMessage("Clear");
      ReturnToPool(old);
      block->dummyObject.Reset();
    }
    AttachSpecialDummy(block);
  }
}

void BlockManager::SetNotMasterBlock() {
  // With no master flag set, the walk over the block list is skipped.
  if (board::CountedFlag<MasterBlockTag>::SetCount() == 0) return;
  for (const auto& h : blockList_)
    if (GameBlock* b = h.Get()) b->IsMasterBlock = false;
}

}  // namespace blocks
