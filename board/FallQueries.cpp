#include "board/FallQueries.h"

#include <algorithm>

#include "blocks/GameBlock.h"
#include "board/TileManager.h"
#include "engine/core/Object.h"

namespace board {

void FallQueries::Refresh(const TileManager* board) {
  if (!board) {
    live_ = true;
    scene_ = TileManager::GetInstance();
    return;
  }
  // The cells ask the scene's board whether the drop reaches them and where the walls stand; a
  // picture made for another board is read afresh each time.
  const TileManager* scene = TileManager::GetInstance();
  scene_ = scene;
  const Key key{board->endToStartTiles.data(),
                board->endToStartTiles.size(),
                board->Tiles().size(),
                board->barricadesHorizontalObjs.size(),
                board->barricadesVerticalObjs.size(),
                board->Width(),
                board->Height(),
                board->ShapeVersion()};
  bool reshaped = false;
  if (live_ || !(key == key_) || scene != board) {
    key_ = key;
    ReadShape(*board, scene);
    reshaped = true;
  }
  // Stacks whose list of blocks is as it was, and whose blocks all stand with the rules they had,
  // read as they did: only the others are read again.
  const Versions now{GameTile::StackVersion(), GameTile::RulesVersion(), engine::ObjectTable::WatchedRetirements()};
  if (reshaped || stacks_.size() != cells_.size()) {
    // A cell that died since leaves the shape stale.
    if (!ReadStacks()) {
      ReadShape(*board, scene);
      ReadStacks();
    }
  } else if (!(now == read_) && !ReadStacksChangedSince(read_)) {
    ReadShape(*board, scene);
    ReadStacks();
  }
  read_ = now;
  maybe_.assign(cells_.size(), kUnknown);
}

bool FallQueries::ReadStacks() {
  ++changes_;
  stacks_.assign(cells_.size(), Stack{});
  gates_.assign(cells_.size(), Gate{});
  ways_.assign(cells_.size(), Way{});
  unkept_ = 0;
  for (size_t i = 0; i < cells_.size(); ++i) {
    GameTile* cell = cells_[i];
    if (shape_[i].cell.Get() != cell) return false;
    ReadStackAt(i);
  }
  return true;
}

void FallQueries::ReadStackAt(size_t i) {
  GameTile* cell = cells_[i];
  Stack& s = stacks_[i];
  const bool wasUnkept = s.blocks.count < 0;
  s.reading = cell ? cell->ReadStack(&s.blocks) : GameTile::StackReading{};
  if (!cell) s.blocks.count = 0;
  unkept_ += static_cast<int>(s.blocks.count < 0) - static_cast<int>(wasUnkept);
  const GameTile::StackReading& r = s.reading;
  s.falls = cell && shape_[i].reached && r.othersPass && r.normalsFall && r.normals > 0;
  s.takesOnceLanded = cell && shape_[i].kindTakes && r.othersPass;
  const Shape& shape = shape_[i];
  Way& w = ways_[i];
  w.to = kNowhere;
  if (!s.falls) w.kind = Way::kStays;
  else if (shape.exit != kNowhere) w = {shape.exit, Way::kExit};
  else if (shape.pathTarget == kOpen) w.kind = Way::kOpenWay;
  else if (shape.pathTarget == kNowhere) w.kind = Way::kClosed;
  else w = {shape.pathTarget, Way::kTarget};
  Gate& g = gates_[i];
  g.mark = nullptr;
  if (r.normals > 1) g.kind = Gate::kLive;
  else if (!s.takesOnceLanded) g.kind = Gate::kNever;
  else if (!r.normal) g.kind = Gate::kAlways;
  else {
    g.kind = Gate::kByMark;
    g.mark = &r.normal->IsDropped;
  }
}

bool FallQueries::ReadStacksChangedSince(const Versions& read) {
  // A handle that did not resolve then never does again, so the blocks kept are all the stack can
  // hold now, less those that retired since.
  const bool retired = engine::ObjectTable::WatchedRetirements() != read.retirements;
  // Without a rules change since, every kept block's rules were written before the reading.
  const bool rulesChanged = GameTile::RulesVersion() != read.rules;
  // A cell that died since leaves the shape stale (and is not to be read).
  if (retired)
    for (size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] && shape_[i].cell.Get() != cells_[i]) return false;
  if (++stamp_ == 0) {
    std::fill(stamped_.begin(), stamped_.end(), 0);
    stamp_ = 1;
  }
  auto again = [&](int i) {
    if (i == kNowhere || stamped_[static_cast<size_t>(i)] == stamp_) return;
    stamped_[static_cast<size_t>(i)] = stamp_;
    ReadStackAt(static_cast<size_t>(i));
    ++changes_;
  };
  if (read.stacks >= GameTile::WriteLogFloor()) {
    // The cells written since read differently, and those whose blocks were not kept; the log
    // names the former without asking every cell.
    const std::vector<GameTile::StackWrite>& log = GameTile::WriteLog();
    size_t from = log.size();
    while (from > 0 && log[from - 1].version > read.stacks) --from;
    for (size_t k = from; k < log.size(); ++k) again(LoggedSlot(log[k]));
    if (!retired && !rulesChanged) {
      if (unkept_ > 0)
        for (size_t i = 0; i < stacks_.size(); ++i)
          if (stacks_[i].blocks.count < 0) again(static_cast<int>(i));
      return true;
    }
  } else {
    for (size_t i = 0; i < cells_.size(); ++i)
      if (cells_[i] && cells_[i]->StackWritten() > read.stacks) again(static_cast<int>(i));
  }
  for (size_t i = 0; i < cells_.size(); ++i) {
    if (!cells_[i] || stamped_[i] == stamp_) continue;
    const Stack& s = stacks_[i];
    bool same = s.blocks.count >= 0;
    for (int k = 0; same && k < s.blocks.count; ++k) {
      const auto at = static_cast<size_t>(k);
      const blocks::GameBlock* b = s.blocks.blocks[at];
      // A block that retired may be gone: it is not looked at.
      same = (!retired || s.blocks.handles[at].Get() == b) && (!rulesChanged || b->RulesWritten() <= read.stacks);
    }
    if (!same) again(static_cast<int>(i));
  }
  return true;
}

int FallQueries::LoggedSlot(const GameTile::StackWrite& w) const {
  // The logged cell may be gone, so its address is compared and never followed.
  const CellPos m = w.at;
  if (m.x >= 0 && m.y >= 0 && m.x < width_ && m.y < height_) {
    const auto i = static_cast<size_t>(m.y * width_ + m.x);
    if (cells_[i] == w.cell) return static_cast<int>(i);
  }
  for (size_t i = firstExtra_; i < cells_.size(); ++i)
    if (cells_[i] == w.cell) return static_cast<int>(i);
  return kNowhere;
}

FallQueries::Since FallQueries::Now() {
  return {GameTile::StackVersion(), GameTile::RulesVersion(), engine::ObjectTable::WatchedRetirements()};
}

bool FallQueries::Holds(const Since& since) {
  return GameTile::RulesVersion() == since.rules && engine::ObjectTable::WatchedRetirements() == since.retirements;
}

bool FallQueries::StaysPut(int i, const Since& since) const { return Holds(since) && StaysPutWhileHeld(i, since); }

void FallQueries::BeginStep(const Since& since) {
  if (stepWritten_.size() != cells_.size()) stepWritten_.assign(cells_.size(), 0);
  if (++stepStamp_ == 0) {
    std::fill(stepWritten_.begin(), stepWritten_.end(), 0);
    stepStamp_ = 1;
  }
  stepSince_ = stepRead_ = since.stacks;
  stepLive_ = false;
}

void FallQueries::NoteStepWrites() {
  const unsigned long long now = GameTile::StackVersion();
  if (now == stepRead_ || stepLive_) return;
  // Past the log's floor, or a cell the log cannot place, the cells themselves are asked.
  if (GameTile::WriteLogFloor() > stepRead_) {
    stepLive_ = true;
    return;
  }
  const std::vector<GameTile::StackWrite>& log = GameTile::WriteLog();
  for (size_t k = log.size(); k > 0 && log[k - 1].version > stepRead_; --k) {
    const int i = LoggedSlot(log[k - 1]);
    if (i == kNowhere) {
      stepLive_ = true;
      return;
    }
    stepWritten_[static_cast<size_t>(i)] = stepStamp_;
  }
  stepRead_ = now;
}

int FallQueries::ExtraSlot(const GameTile* cell) const {
  for (size_t i = firstExtra_; i < cells_.size(); ++i)
    if (cells_[i] == cell) return static_cast<int>(i);
  return kNowhere;
}

int FallQueries::Add(GameTile* cell) {
  if (!cell) return kNowhere;
  if (const int i = Slot(cell); i != kNowhere) return i;
  cells_.push_back(cell);
  shape_.emplace_back();
  shape_.back().cell = cell;
  cell->WatchRetirement();
  return static_cast<int>(cells_.size() - 1);
}

void FallQueries::ReadShape(const TileManager& board, const TileManager* scene) {
  ++changes_;
  ++shapeReads_;
  width_ = board.Width() > 0 && board.Height() > 0 ? board.Width() : 0;
  height_ = width_ > 0 ? board.Height() : 0;
  const size_t n = static_cast<size_t>(width_) * static_cast<size_t>(height_);
  shape_.assign(n, Shape{});
  cells_.assign(n, nullptr);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      const size_t i = static_cast<size_t>(y * width_ + x);
      GameTile* cell = board.GetTileOrNull({x, y});
      shape_[i].cell = cell;
      cells_[i] = cell;
    }
  firstExtra_ = n;
  live_ = false;
  for (GameTile* cell : cells_)
    if (cell) cell->WatchRetirement();
  paths_.clear();
  for (const auto& path : board.endToStartTiles) {
    std::vector<int> line;
    line.reserve(path.size());
    for (const auto& h : path) line.push_back(Add(h.Get()));
    paths_.push_back(std::move(line));
  }
  // Cells found through links are added as the loop goes, and read in turn.
  for (size_t i = 0; i < cells_.size(); ++i) {
    GameTile* cell = cells_[i];
    if (!cell) continue;
    Shape s = shape_[i];
    s.reached = !scene || scene->DropReaches(cell);
    s.kindTakes = GameTile::TakesPieces(cell->TileKind());
    const EDirection d = cell->DropDirection();
    s.next = Add(board.GetNextTileOrNull(cell));
    s.previous = Add(board.GetPreviousTileOrNull(cell));
    GameTile* onward = cell->GetConnectTileOrNull(d);
    s.onward = onward && onward->TileKind() != ETileKind::START ? Add(onward) : kNowhere;
    s.exit = Add(cell->ExitTile());
    s.landing = Add(board.LandingOf(cell));
    if (d == EDirection::NONE)
      s.pathTarget = kOpen;
    else if (scene && IsMainDirection(d) && scene->CheckBarricade(cell->Matrix(), d))
      s.pathTarget = kNowhere;
    else {
      int ladders = 0;
      GameTile* to = GameTile::PassLadders(cell->GetConnectTileOrNull(d), &ladders);
      s.pathTarget = Add(to);
      s.throughLadders = ladders > 0;
      s.fallsBack = ladders == 0 && TileManager::FallsStraightBack(cell, to);
    }
    s.side[0] = Add(cell->GetConnectTileOrNull(TileManager::SideTarget(d, EDirection::LEFT)));
    s.side[1] = Add(cell->GetConnectTileOrNull(TileManager::SideTarget(d, EDirection::RIGHT)));
    shape_[i] = s;
  }
  stamped_.assign(cells_.size(), 0);
  stamp_ = 0;
  IndexSlotIds();
}

void FallQueries::IndexSlotIds() {
  size_t size = 16;
  while (size < 4 * cells_.size()) size *= 2;
  bySlotId_.assign(size, SlotId{});
  for (size_t i = 0; i < cells_.size(); ++i) {
    const engine::ObjectTable::Id id = shape_[i].cell.Id();
    if (!cells_[i] || id.generation == 0) continue;
    size_t k = IdHash(id.index);
    while (bySlotId_[k].generation != 0 && bySlotId_[k].index != id.index) k = (k + 1) & (size - 1);
    bySlotId_[k] = {id.index, id.generation, static_cast<int>(i)};
  }
}

bool FallQueries::Reaches(const GameTile* cell, const TileManager& scene) const {
  const int i = Slot(cell);
  return i == kNowhere || scene_ != &scene ? scene.DropReaches(cell) : shape_[static_cast<size_t>(i)].reached;
}

bool FallQueries::WalkDown(int start) {
  // Every cell of one walk down the path shares the walk's answer, so each is kept; a walk that
  // comes round to a cell it passed is a circle, which never lets the piece go.
  walked_.clear();
  bool answer = false;
  for (int i = start;;) {
    int8_t& known = maybe_[static_cast<size_t>(i)];
    if (known == kYes || known == kNo) {
      answer = known == kYes;
      break;
    }
    if (known == kWalking) break;
    known = kWalking;
    walked_.push_back(i);
    const int next = NextAt(i);
    if (next == kNowhere) break;
    if (!FallsOnPathAt(i)) break;
    if (TakesAt(next)) {
      answer = true;
      break;
    }
    i = next;
  }
  for (int i : walked_) maybe_[static_cast<size_t>(i)] = answer ? kYes : kNo;
  return answer;
}

}  // namespace board
