// The compound objects of the editor's model: multi-cell objects, barricades, tunnel pairs and
// rail pieces, kept beside the cells' layers.
#include <algorithm>

#include "editor/MapEditor.h"

namespace editor {

using blocks::EDepth;
using blocks::EID;
using board::CellPos;

// A tablet is left out although it can cover several cells, because its size depends on hp through
// tabletRule_.
bool MapEditor::HasFootprint(EID id) {
  return id == EID::BIG_SIDE || id == EID::BIG_SIDE_COLOR || id == EID::BIG_SIDE_DIRECTION || id == EID::GEAR;
}

// This is the layer CheckBigAble compares, so a gear on FLOOR may share cells with a big side on
// NORMAL. IsBigObject asks depthRule_ instead, so a change here does not reach it.
EDepth MapEditor::BigObjDepth(EID id) {
  if (id == EID::GEAR) return EDepth::FLOOR;
  if (id == EID::TABLET) return EDepth::TABLET;
  return EDepth::NORMAL;
}

// Gives the size in cells, or an empty footprint for other ids and for a tablet while no rule is
// set. The gear is tested first because HasFootprint accepts it too and would make it 2 by 2.
Footprint MapEditor::FootprintOf(EID id, int hp, int etc) const {
  if (id == EID::GEAR) return {3, 3};
  if (HasFootprint(id)) return {2, 2};
  if (id != EID::TABLET || !tabletRule_) return {};
  Footprint f = tabletRule_(hp);
  // Rotations 1 and 2 lie the tablet on its side.
  if (etc == 1 || etc == 2) std::swap(f.w, f.h);
  return f;
}

// The anchor is the cell with the smallest x and y. A 2 by 2 footprint at (4, 5) gives (4, 5), (4,
// 6), (5, 5) and (5, 6).
std::vector<CellPos> MapEditor::FootprintCells(CellPos anchor, Footprint f) const {
  std::vector<CellPos> out;
  for (int x = 0; x < f.w; ++x)
    for (int y = 0; y < f.h; ++y) out.push_back({anchor.x + x, anchor.y + y});
  return out;
}

namespace {

// Touching edges do not count as overlap. Of two 2 by 2 objects in one row, those at x 3 and x 5
// both fit, since 5 < 3 + 2 fails, while x 3 and x 4 collide.
bool Overlaps(CellPos a, Footprint fa, CellPos b, Footprint fb) {
  return a.x < b.x + fb.w && b.x < a.x + fa.w && a.y < b.y + fb.h && b.y < a.y + fa.h;
}

}  // namespace

// Tests the current brush without changing anything, so the preview and the mouse press share one
// answer. Compound objects are kept outside the cell layers, which is why the cells and
// bigObjects_ are both searched.
bool MapEditor::CheckBigAble(CellPos anchor) const {
  const Footprint f = FootprintOf(preID_, hp_, etcValue_);
  if (f.empty()) return false;
  const EDepth layer = BigObjDepth(preID_);
  for (CellPos p : FootprintCells(anchor, f))
    if (!IsShown(p) || Cell(p).IsExistBlock(layer)) return false;
  for (const BigObject& o : bigObjects_) {
    if (BigObjDepth(o.info.ID) != layer) continue;
    if (Overlaps(anchor, f, o.anchor, FootprintOf(o.info.ID, o.info.HP, o.info.ETC))) return false;
  }
  return true;
}

void MapEditor::ShowPreview(CellPos anchor) {
  const Footprint f = FootprintOf(preID_, hp_, etcValue_);
  if (f.empty()) return;
  std::vector<CellPos> cells = FootprintCells(anchor, f);
  // A footprint leaving the view keeps the earlier preview.
  for (CellPos p : cells)
    if (!IsShown(p)) return;
  preview_ = std::move(cells);
  previewGreen_ = CheckBigAble(anchor);
  Touch();
}

void MapEditor::TileMouseDown(CellPos anchor) {
  if (!isBigMode_) return;
  if (CheckBigAble(anchor)) {
    CreateBigObjInData(anchor, board::BlockInfo(preID_, preColor_, hp_, etcValue_));
    ModifySpecialMission();
    Touch();
    return;
  }
  // Pressing where the object cannot go takes away the last object in its way.
  ClearPreview();
  const Footprint f = FootprintOf(preID_, hp_, etcValue_);
  if (f.empty()) return;
  // Later hits overwrite earlier ones: with overlaps at indexes 1 and 4, the object at 4 goes and
  // the one at 1 waits for another press.
  int last = -1;
  for (size_t i = 0; i < bigObjects_.size(); ++i) {
    const BigObject& o = bigObjects_[i];
    if (Overlaps(anchor, f, o.anchor, FootprintOf(o.info.ID, o.info.HP, o.info.ETC))) last = static_cast<int>(i);
  }
  if (last >= 0) {
    bigObjects_.erase(bigObjects_.begin() + last);
    ModifySpecialMission();
  }
  Touch();
}

// An anchor can be used once in the whole list, whatever the layer. Overlap is not tested here, so
// a caller that cares asks CheckBigAble first, as TileMouseDown does.
bool MapEditor::CreateBigObjInData(CellPos anchor, const board::BlockInfo& info) {
  for (const BigObject& o : bigObjects_)
    if (o.anchor == anchor) return false;
  bigObjects_.push_back({anchor, info});
  return true;
}

// The cell is treated as a 1 by 1 footprint, so a hit anywhere on an object counts, not just on
// its anchor.
bool MapEditor::IsBigObject(CellPos p, EDepth depth) const {
  for (const BigObject& o : bigObjects_) {
    const EDepth ruleLayer = depthRule_ ? depthRule_(o.info.ID) : EDepth::NORMAL;
    if (ruleLayer != depth) continue;
    if (Overlaps(p, {1, 1}, o.anchor, FootprintOf(o.info.ID, o.info.HP, o.info.ETC))) return true;
  }
  return false;
}

// --- Barricades ---------------------------------------------------------------------------------

void MapEditor::AddBarricadeData(CellPos p, bool vertical) {
  (vertical ? barricadesVertical_ : barricadesHorizontal_).push_back(p);
}

// Toggles the barricade on one side of a cell. A border shared by two cells has one stored form:
// side 2 of (3, 4) becomes vertical (4, 4), the same entry as side 1 of (4, 4), so either cell can
// remove it.
void MapEditor::BarricadeActiveImage(CellPos p, int side) {
  std::vector<CellPos>* list = nullptr;
  CellPos stored = p;
  switch (side) {
    case 0: list = &barricadesHorizontal_; break;
    case 1: list = &barricadesVertical_; break;
    case 2: list = &barricadesVertical_; stored = {p.x + 1, p.y}; break;
    case 3: list = &barricadesHorizontal_; stored = {p.x, p.y + 1}; break;
    default: return;
  }
  auto it = std::find(list->begin(), list->end(), stored);
  if (it == list->end()) list->push_back(stored);
  else list->erase(it);
  Touch();
}

// --- Tunnels ------------------------------------------------------------------------------------

bool MapEditor::AddTunnelInfo(CellPos p, bool isEntrance) {
  if (isEntrance) {
    tunnelEntrances_.push_back(p);
    return true;
  }
  // An exit needs an entrance that still lacks one: with two entrances and two exits, a third exit
  // is refused. Pairing by index relies on this.
  if (tunnelExits_.size() >= tunnelEntrances_.size()) return false;
  tunnelExits_.push_back(p);
  return true;
}

void MapEditor::RemoveTunnelInfo(CellPos p, bool isEntrance) {
  std::vector<CellPos>& own = isEntrance ? tunnelEntrances_ : tunnelExits_;
  auto it = std::find(own.begin(), own.end(), p);
  if (it == own.end()) return;
  // The index is taken before the erase invalidates the iterator. With entrances A, B, C and exits
  // X, Y, removing B also drops Y, and C moves to index 1 without a partner.
  const size_t k = static_cast<size_t>(it - own.begin());
  own.erase(it);
  // Exit k is the partner of entrance k; an entrance past the exits has none.
  std::vector<CellPos>& other = isEntrance ? tunnelExits_ : tunnelEntrances_;
  if (k < other.size()) other.erase(other.begin() + static_cast<long>(k));
  Touch();
}

bool MapEditor::CheckTunnelExist(CellPos p, bool isEntrance) const {
  const auto& list = isEntrance ? tunnelEntrances_ : tunnelExits_;
  return std::find(list.begin(), list.end(), p) != list.end();
}

void MapEditor::TouchTunnel(CellPos p, bool isEntrance) {
  if (CheckTunnelExist(p, isEntrance)) RemoveTunnelInfo(p, isEntrance);
  else AddTunnelInfo(p, isEntrance);
  Touch();
}

// Partners share an index and so a label, counted from 0. Removing an earlier pair lowers the
// labels after it.
int MapEditor::TunnelLabel(CellPos p, bool isEntrance) const {
  const auto& list = isEntrance ? tunnelEntrances_ : tunnelExits_;
  auto it = std::find(list.begin(), list.end(), p);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// --- Rails --------------------------------------------------------------------------------------

namespace {

bool SameRail(const board::RailOnMatrix& a, const board::RailOnMatrix& b) {
  return a.matrix == b.matrix && a.power == b.power && a.isRemove == b.isRemove && a.order == b.order &&
         a.railKind == b.railKind;
}

}  // namespace

void MapEditor::AddRailInfo(const board::RailOnMatrix& rail) {
  for (const auto& r : railOnMatrices_)
    if (SameRail(r, rail)) return;
  railOnMatrices_.push_back(rail);
}

bool MapEditor::CheckRailExist(CellPos p, int order) const {
  return std::any_of(railOnMatrices_.begin(), railOnMatrices_.end(),
                     [&](const board::RailOnMatrix& r) { return r.matrix == p && (order == -1 || r.order == order); });
}

// The index must be valid. Later pieces move down by one, so indexes found before the call are
// stale.
void MapEditor::RemoveRailPiece(size_t index) { railOnMatrices_.erase(railOnMatrices_.begin() + static_cast<long>(index)); }

void MapEditor::TouchRail(CellPos p) {
  // In the searches below -1 matches every order, so a brush carrying it is refused.
  if (!preRailData_ || preRailData_->order == -1) return;
  const RailProperty& brush = *preRailData_;
  auto at = [&](int order) {
    for (size_t i = 0; i < railOnMatrices_.size(); ++i)
      if (railOnMatrices_[i].matrix == p && (order == -1 || railOnMatrices_[i].order == order)) return static_cast<int>(i);
    return -1;
  };
  if (brush.railKind == 0) {
    // The eraser takes every conveyor's piece off the cell.
    for (int i = at(-1); i >= 0; i = at(-1)) RemoveRailPiece(static_cast<size_t>(i));
  } else if (!Cell(p).IsExistBlock(EDepth::FLOOR)) {
    // A match on cell and order is enough to remove the piece, even when its power or kind differs
    // from the brush.
    if (int i = at(brush.order); i >= 0) RemoveRailPiece(static_cast<size_t>(i));
    else AddRailInfo({p, brush.power, brush.isRemove, brush.order, brush.railKind});
  }
  Touch();
}

void MapEditor::RemoveAtMatrix(CellPos p) {
  if (CheckTunnelExist(p, true)) RemoveTunnelInfo(p, true);
  if (CheckTunnelExist(p, false)) RemoveTunnelInfo(p, false);
  railOnMatrices_.erase(std::remove_if(railOnMatrices_.begin(), railOnMatrices_.end(),
                                       [&](const board::RailOnMatrix& r) { return r.matrix == p; }),
                        railOnMatrices_.end());
  Touch();
}

}  // namespace editor
