/*
 * Holds the painting side of the stage model: the selection setters decide what a paint does, and
 * the pointer calls decide when and where it happens. PointerDown, PointerEnter and PointerExit
 * track the hovered cell, Frame turns a held pointer into one PaintCell per entry, and PaintCell
 * branches on the mode. A completed paint marks the cell as done, recounts the board-driven
 * missions and raises the version that tells the view to redraw. Cells are addressed in model
 * coordinates, while the drag marks are indexed by position within the shown sub-map.
 */
#include "editor/MapEditor.h"

#include <algorithm>

#include "editor/EditorToggleManager.h"

namespace editor {

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using board::CellPos;
using board::EDirection;
using board::ETileKind;

MapEditor::MapEditor(DepthRule depthRule, TabletRule tabletRule)
    : depthRule_(std::move(depthRule)), tabletRule_(std::move(tabletRule)) {
  // 27 by 27 gives 729 cells. They must exist before ResetCells writes to them.
  tiles_.resize(static_cast<size_t>(kModelCells * kModelCells));
  ResetCells();
}

void MapEditor::ResetCells() {
  for (int y = 0; y < kModelCells; ++y)
    for (int x = 0; x < kModelCells; ++x) {
      EditTile& t = Cell({x, y});
      t = EditTile{};
      // Each cell carries its own position, which InputObject relies on when it looks for rails
      // and big objects there.
      t.matrix = {x, y};
    }
  Touch();
}

bool MapEditor::IsShown(CellPos p) const {
  const CellPos o = ViewOrigin();
  return InModel(p) && p.x >= o.x && p.y >= o.y && p.x < o.x + kView && p.y < o.y + kView;
}

bool MapEditor::ChangePreMap(int px, int py, std::string* error) {
  if (px < 0 || px > 2 || py < 0 || py > 2) {
    if (error) *error = "view position (" + std::to_string(px) + ", " + std::to_string(py) + ") outside 0-2";
    return false;
  }
  // The record is brought up to date before the view moves.
  ApplyData(record_);
  preMap_ = {px, py};
  ClearPreview();
  // The drag marks are relative to the view, so after the move they would stand for other cells.
  mouseActive_.fill(false);
  Touch();
  return true;
}

void MapEditor::ClearMultiMap(int mx, int my) {
  for (int y = my * kView; y < (my + 1) * kView; ++y)
    for (int x = mx * kView; x < (mx + 1) * kView; ++x) {
      // A sub-map index outside 0..2 yields cells beyond the model, and those are skipped.
      if (!InModel({x, y})) continue;
      EditTile& t = Cell({x, y});
      t.Clear();
      t.kind = ETileKind::VOID;
      t.drop = EDirection::DOWN;
    }
  Touch();
}

void MapEditor::HardClear() {
  ClearPreview();
  for (EditTile& t : tiles_) t.Clear();
  bigObjects_.clear();
  barricadesHorizontal_.clear();
  barricadesVertical_.clear();
  tunnelEntrances_.clear();
  tunnelExits_.clear();
  railOnMatrices_.clear();
  Touch();
}

void MapEditor::SetMapSize(const std::vector<int>& order) {
  multimapOrder_ = order;
  int maxX = 0, maxY = 0;
  for (int v : order) {
    // An entry holds the column in its tens and the row in its units. The order {0, 10, 11}
    // reaches column 1 and row 1, so the map is 2 by 2 and the record's size is 22. An empty order
    // gives 1 by 1.
    maxX = std::max(maxX, v / 10);
    maxY = std::max(maxY, v % 10);
  }
  mapSize_ = {1 + maxX, 1 + maxY};
  isMultiMap_ = maxX > 0 || maxY > 0;
  record_.mapSize = 10 * mapSize_.w + mapSize_.h;
  record_.multimapOrder = order;
  Touch();
}

// --- Selection ----------------------------------------------------------------------------------

void MapEditor::SetObjectMode(EID id, EColor color, int hp, int etc) {
  // Choosing an object drops the rail brush, so SetRailProperty has to be called after this
  // method, not before. It leaves the mode alone, and rails are painted only in OBJECT mode.
  preRailData_.reset();
  ClearPreview();
  preColor_ = color;
  hp_ = hp;
  etcValue_ = etc;
  preID_ = id;
  mode_ = EEditorMode::OBJECT;
  // Tablets are tested apart from HasFootprint. In big mode a paint only refreshes the preview.
  isBigMode_ = HasFootprint(id) || id == EID::TABLET;
  depth_ = depthRule_ ? depthRule_(id) : EDepth::NORMAL;
  Touch();
}

void MapEditor::SetGravityMode(EDirection d) {
  dropDirection_ = d;
  mode_ = EEditorMode::GRAVITY;
  isBigMode_ = false;
  ClearPreview();
  SetUI();
  Touch();
}

void MapEditor::ChangeTileKind(ETileKind k) {
  tileKind_ = k;
  mode_ = EEditorMode::TILE;
  isBigMode_ = false;
  ClearPreview();
  SetUI();
  Touch();
}

void MapEditor::SetUI() {
  if (uiHook_) uiHook_(dropDirection_);
}

void MapEditor::GravityRenderSetting(bool top) {
  gravityTop_ = top;
  Touch();
}

void MapEditor::SetTabletTop(bool top) {
  tabletTop_ = top;
  Touch();
}

void MapEditor::ChangeRailOrder(int order) {
  railOrder_ = order;
  Touch();
}

void MapEditor::SetRailProperty(const RailProperty& rail) {
  preRailData_ = rail;
  Touch();
}

// --- The drag -----------------------------------------------------------------------------------

void MapEditor::PointerDown(CellPos p) {
  if (!IsShown(p)) return;
  // The press flag and the hovered cell must be set before Frame, which paints nothing without
  // them.
  isMouseDown_ = true;
  hovered_ = p;
  TileMouseDown(p);
  // A click can be released within the frame it was pressed in: the pressed cell is painted now.
  Frame();
}

void MapEditor::PointerEnter(CellPos p) {
  if (!IsShown(p)) return;
  hovered_ = p;
  if (isBigMode_) ShowPreview(p);
}

void MapEditor::PointerExit(CellPos p) {
  if (IsShown(p)) {
    const CellPos o = ViewOrigin();
    // Forgetting the mark lets the cell be painted again on the next entry. With a plain block,
    // dragging back over a cell therefore erases what the first pass laid.
    mouseActive_[static_cast<size_t>((p.y - o.y) * kView + (p.x - o.x))] = false;
  }
  // The next cell's enter may arrive before this exit, so the hover is dropped only if it still
  // points at p.
  if (hovered_ && *hovered_ == p) hovered_.reset();
}

void MapEditor::PointerUp() {
  mouseActive_.fill(false);
  isMouseDown_ = false;
}

void MapEditor::Frame() {
  if (!isMouseDown_ || !hovered_ || !IsShown(*hovered_)) return;
  const CellPos o = ViewOrigin();
  // The mark's index runs row by row through the view: column 2 of row 1 is 1 * 9 + 2 = 11. A set
  // mark stops a held pointer from toggling the same block every frame.
  if (mouseActive_[static_cast<size_t>((hovered_->y - o.y) * kView + (hovered_->x - o.x))]) return;
  PaintCell(*hovered_);
}

void MapEditor::PaintCell(CellPos p) {
  if (!IsShown(p)) return;
  EditTile& cell = Cell(p);
  switch (mode_) {
    case EEditorMode::GRAVITY:
      cell.drop = dropDirection_;
      break;
    case EEditorMode::OBJECT: {
      // Holes and ladders carry nothing; a selection of nothing paints nothing.
      if (cell.kind == ETileKind::VOID || cell.kind == ETileKind::LADDER || preID_ == EID::NONE || hp_ == -1) return;
      // The rail brush comes first and overrides whatever block id is selected.
      if (preRailData_) {
        TouchRail(p);
      } else if (isBigMode_) {
        ShowPreview(p);
      } else if (preID_ == EID::BARRICADE) {
        // For a barricade the colour value carries the side of the cell, 0 to 3, not a colour.
        BarricadeActiveImage(p, static_cast<int>(preColor_));
      } else if (preID_ == EID::TUNNEL_ENTRANCE) {
        // Red selects the entrance end; any other colour under this id paints an exit.
        TouchTunnel(p, preColor_ == EColor::RED);
      } else if (preID_ == EID::TUNNEL_EXIT) {
        TouchTunnel(p, false);
      } else {
        InputObject(cell, depth_, board::BlockInfo(preID_, preColor_, hp_, etcValue_));
      }
      break;
    }
    case EEditorMode::TILE:
      cell.kind = tileKind_;
      // A hole holds nothing: its blocks, tunnel ends and rails go; edges and big objects stay.
      if (tileKind_ == ETileKind::VOID) {
        cell.Clear();
        RemoveAtMatrix(p);
      }
      break;
    case EEditorMode::NONE:
      break;
  }
  const CellPos o = ViewOrigin();
  // The early returns above skip this mark, so a refused cell is tried again on the next frame
  // while the pointer is held.
  mouseActive_[static_cast<size_t>((p.y - o.y) * kView + (p.x - o.x))] = true;
  ModifySpecialMission();
  Touch();
}

void MapEditor::InputObject(EditTile& cell, EDepth depth, const board::BlockInfo& block) {
  // Floor blocks give way to rails, and blocks on other layers give way to a big object on the
  // same layer.
  if (depth == EDepth::FLOOR && CheckRailExist(cell.matrix, -1)) return;
  if (depth != EDepth::FLOOR && IsBigObject(cell.matrix, depth)) return;
  auto it = cell.blockDictionary.find(depth);
  if (it == cell.blockDictionary.end()) {
    cell.InputBlock(depth, block);
    return;
  }
  // The same block painted again erases it; another block on the layer replaces it.
  if (it->second.ID == block.ID && it->second.HP == block.HP) cell.blockDictionary.erase(it);
  else it->second = block;
}

// --- Board-driven missions ----------------------------------------------------------------------

const std::vector<EID>& MapEditor::SpecialBlocks() {
  static const std::vector<EID> ids{EID::JAM,   EID::BIG_SIDE, EID::BIG_SIDE_COLOR, EID::GOLD,       EID::RELIC_IN_INVISIBLE_BOX,
                                    EID::TABLET, EID::CLAM,    EID::GLASS_COLOR,    EID::ACTINIARIA, EID::TURN_BOX};
  return ids;
}

int MapEditor::CountBlocks(EID id) const {
  int n = 0;
  for (const EditTile& t : tiles_)
    for (const auto& [depth, b] : t.blockDictionary)
      if (b.ID == id) ++n;
  // A multi-cell object counts once, however many cells it covers.
  for (const BigObject& o : bigObjects_)
    if (o.info.ID == id) ++n;
  return n;
}

void MapEditor::ModifySpecialMission() {
  if (!toggles_) return;
  for (EID id : SpecialBlocks()) {
    const int blocks = CountBlocks(id);
    int count = blocks;
    switch (id) {
      case EID::BIG_SIDE_COLOR:
        // Each of these blocks is worth five, so 2 on the board make a mission count of 10.
        count = 5 * blocks;
        break;
      case EID::JAM: {
        // Without any jam the count stays 0, instead of becoming the number of open cells.
        if (blocks == 0) break;
        int cells = 0;
        for (int y = 0; y < kView * mapSize_.h && y < kModelCells; ++y)
          for (int x = 0; x < kView * mapSize_.w && x < kModelCells; ++x) {
            ETileKind k = Cell({x, y}).kind;
            if (k == ETileKind::NORMAL || k == ETileKind::START || k == ETileKind::END) ++cells;
          }
        // The mission is the open cells still without jam: 81 cells with 3 holes and 2 jams give
        // 78 - 2 = 76.
        count = cells - blocks;
        break;
      }
      case EID::ACTINIARIA:
        // Its count is the designer's; only a board without one drops the mission.
        if (blocks > 0) continue;
        break;
      default:
        break;
    }
    toggles_->SetMission(id, EColor::NONE, count);
  }
}

}  // namespace editor
