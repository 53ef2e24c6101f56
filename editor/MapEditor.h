// The stage editor's model of one stage and everything painting does to it: 27 by 27 cells (3 by
// 3 sub-maps of 9 by 9) with kind, drop direction and one block per layer, the compound objects
// beside them (multi-cell objects, barricades, tunnel pairs, rail pieces), the sub-map the view
// shows, the current selection and the drag that paints. It draws nothing: the editor's view
// reads it (Version() tells when to redraw), and the scripted driver and the tests drive the
// same calls the view's pointer handlers make. Decoding a stage record into the model and
// encoding it back live in MapEditorData.cpp, the compound objects in MapEditorObjects.cpp.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "blocks/EColor.h"
#include "blocks/EDepth.h"
#include "blocks/EID.h"
#include "board/BlockInfo.h"
#include "board/RailOnMatrix.h"
#include "editor/EditTile.h"
#include "foundation/StageMapData.h"

namespace editor {

class EditorToggleManager;

enum class EEditorMode : int { NONE = 0, GRAVITY = 1, OBJECT = 2, TILE = 3 };

struct Footprint {
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// The rail brush: which conveyor a painted piece belongs to and its shape.
struct RailProperty {
  int power = 1;
  bool isRemove = false;
  int order = 1;
  int railKind = 1;
};

struct BigObject {
  board::CellPos anchor{};
  board::BlockInfo info;
};

class MapEditor {
 public:
  static constexpr int kModelCells = 27;
  static constexpr int kView = 9;
  // The layer an id's obstacle rule puts it on (NORMAL for ids without a rule).
  using DepthRule = std::function<blocks::EDepth(blocks::EID)>;
  // The cell size of a tablet kind; zero for a kind the catalogue lacks.
  using TabletRule = std::function<Footprint(int kind)>;

  MapEditor(DepthRule depthRule, TabletRule tabletRule);

  // The panels the model reports its board-driven mission counts to and reads back when coding.
  void SetToggleManager(EditorToggleManager* toggles) { toggles_ = toggles; }

  // --- Model and view -------------------------------------------------------------------------
  static bool InModel(board::CellPos p) { return p.x >= 0 && p.y >= 0 && p.x < kModelCells && p.y < kModelCells; }
  EditTile& Cell(board::CellPos p) { return tiles_[Index(p)]; }
  const EditTile& Cell(board::CellPos p) const { return tiles_[Index(p)]; }
  board::CellPos PreMap() const { return preMap_; }
  board::CellPos ViewOrigin() const { return {preMap_.x * kView, preMap_.y * kView}; }
  bool IsShown(board::CellPos p) const;
  // The model cell behind view cell i (0..80, row by row).
  board::CellPos ViewCell(int i) const { return {ViewOrigin().x + i % kView, ViewOrigin().y + i / kView}; }
  // Shows sub-map (px, py); false with the reason when a coordinate lies outside 0..2. The stage
  // is encoded first, as every change of view does.
  bool ChangePreMap(int px, int py, std::string* error = nullptr);
  // Every cell of a sub-map loses its blocks and becomes VOID falling DOWN.
  void ClearMultiMap(int mx, int my);
  // Empties every cell's layers and every compound object; kinds and directions stay.
  void HardClear();
  // Back to an untouched model: every cell VOID falling DOWN, nothing on it.
  void ResetCells();

  // Sub-maps across and down, from the multi-map panel's order.
  void SetMapSize(const std::vector<int>& order);
  Footprint MapSize() const { return mapSize_; }
  bool IsMultiMap() const { return isMultiMap_; }
  const std::vector<int>& MultimapOrder() const { return multimapOrder_; }

  // --- Selection --------------------------------------------------------------------------------
  void SetObjectMode(blocks::EID id, blocks::EColor color, int hp, int etc);
  void SetGravityMode(board::EDirection d);
  void ChangeTileKind(board::ETileKind k);
  void SetRailProperty(const RailProperty& rail);
  EEditorMode Mode() const { return mode_; }
  blocks::EID PreID() const { return preID_; }
  blocks::EColor PreColor() const { return preColor_; }
  int Hp() const { return hp_; }
  int EtcValue() const { return etcValue_; }
  blocks::EDepth Depth() const { return depth_; }
  board::EDirection DropDirection() const { return dropDirection_; }
  board::ETileKind TileKind() const { return tileKind_; }
  bool IsBigMode() const { return isBigMode_; }
  const std::optional<RailProperty>& PreRailProperty() const { return preRailData_; }

  // --- How the view draws the board -----------------------------------------------------------
  // Drop arrows above the blocks (while drop directions are being painted) or under them.
  void GravityRenderSetting(bool top);
  bool GravityTop() const { return gravityTop_; }
  // Tablets above the blocks (while the tablet tool is open) or under them, as the game lays them.
  void SetTabletTop(bool top);
  bool TabletTop() const { return tabletTop_; }
  // One conveyor's pieces drawn solid, the others faint (0: none picked, all faint).
  void ChangeRailOrder(int order);
  int HighlightedRailOrder() const { return railOrder_; }
  // The board interface's drop-direction indicator follows the drop direction chosen.
  void SetUIHook(std::function<void(board::EDirection)> hook) { uiHook_ = std::move(hook); }
  void SetUI();

  // --- The drag that paints ---------------------------------------------------------------------
  // A press on a shown cell: places or removes a multi-cell object in big mode, and starts the
  // drag. Entering a cell shows the footprint preview in big mode. Frame() paints the hovered
  // cell once per entry while the pointer is held.
  void PointerDown(board::CellPos p);
  void PointerEnter(board::CellPos p);
  void PointerExit(board::CellPos p);
  void PointerUp();
  void Frame();
  // One paint of a shown cell with the current mode and selection (what a frame of the drag does).
  void PaintCell(board::CellPos p);
  bool IsMouseDown() const { return isMouseDown_; }

  // The green or red footprint preview; empty when none is shown.
  const std::vector<board::CellPos>& PreviewCells() const { return preview_; }
  bool PreviewGreen() const { return previewGreen_; }

  // --- Compound objects -------------------------------------------------------------------------
  Footprint FootprintOf(blocks::EID id, int hp, int etc) const;
  static blocks::EDepth BigObjDepth(blocks::EID id);
  static bool HasFootprint(blocks::EID id);
  bool CheckBigAble(board::CellPos anchor) const;
  // Stores an object at its anchor; false when the anchor already holds one.
  bool CreateBigObjInData(board::CellPos anchor, const board::BlockInfo& info);
  const std::vector<BigObject>& BigObjects() const { return bigObjects_; }
  // A stored object whose obstacle-rule layer is `depth` covers p.
  bool IsBigObject(board::CellPos p, blocks::EDepth depth) const;

  // Side 0 UP, 1 LEFT, 2 RIGHT, 3 DOWN of cell p: adds the barricade on that edge or removes it.
  void BarricadeActiveImage(board::CellPos p, int side);
  void AddBarricadeData(board::CellPos p, bool vertical);
  const std::vector<board::CellPos>& BarricadesHorizontal() const { return barricadesHorizontal_; }
  const std::vector<board::CellPos>& BarricadesVertical() const { return barricadesVertical_; }

  // Exit k is paired with entrance k; entrances past the last exit wait for one.
  bool AddTunnelInfo(board::CellPos p, bool isEntrance);
  void RemoveTunnelInfo(board::CellPos p, bool isEntrance);
  void TouchTunnel(board::CellPos p, bool isEntrance);
  bool CheckTunnelExist(board::CellPos p, bool isEntrance) const;
  const std::vector<board::CellPos>& TunnelEntrances() const { return tunnelEntrances_; }
  const std::vector<board::CellPos>& TunnelExits() const { return tunnelExits_; }
  // The pair number shown on the ends at p (-1 when there is no such end).
  int TunnelLabel(board::CellPos p, bool isEntrance) const;

  void TouchRail(board::CellPos p);
  // Appends a piece unless an equal one is listed.
  void AddRailInfo(const board::RailOnMatrix& rail);
  bool CheckRailExist(board::CellPos p, int order) const;
  const std::vector<board::RailOnMatrix>& Rails() const { return railOnMatrices_; }
  // Removes the tunnel ends (with their partners) and the rail pieces at p.
  void RemoveAtMatrix(board::CellPos p);

  // --- Stage data -------------------------------------------------------------------------------
  // Decodes a record into the model and the panels (an empty model for null).
  void MapSetting(const foundation::StageMapData* record);
  // Encodes the model and the panels into the record.
  void ApplyData(foundation::StageMapData& out) const;
  // Sets the counts of the missions the board itself decides.
  void ModifySpecialMission();
  // Ids whose mission counts follow the board.
  static const std::vector<blocks::EID>& SpecialBlocks();
  // How many blocks of an id lie on all layers of every cell, multi-cell objects included.
  int CountBlocks(blocks::EID id) const;

  int StageNumber() const { return stageNumber_; }
  void SetStageNumber(int n) { stageNumber_ = n; }
  // The last encoded record (what a change of view and a save encode into).
  foundation::StageMapData& Record() { return record_; }

  // Rises with every change a view must redraw.
  uint64_t Version() const { return version_; }
  void Touch() { ++version_; }

 private:
  static size_t Index(board::CellPos p) { return static_cast<size_t>(p.y * kModelCells + p.x); }
  // Puts a block on a cell as painting does: refusals, replacement and erase by repeat.
  void InputObject(EditTile& cell, blocks::EDepth depth, const board::BlockInfo& block);
  std::vector<board::CellPos> FootprintCells(board::CellPos anchor, Footprint f) const;
  void ShowPreview(board::CellPos anchor);
  void ClearPreview() { preview_.clear(); }
  void TileMouseDown(board::CellPos anchor);
  void RemoveRailPiece(size_t index);

  DepthRule depthRule_;
  TabletRule tabletRule_;
  EditorToggleManager* toggles_ = nullptr;
  std::vector<EditTile> tiles_;

  board::CellPos preMap_{0, 0};
  Footprint mapSize_{1, 1};
  bool isMultiMap_ = false;
  std::vector<int> multimapOrder_{0};
  int stageNumber_ = 0;
  foundation::StageMapData record_;

  EEditorMode mode_ = EEditorMode::NONE;
  blocks::EID preID_ = blocks::EID::NONE;
  blocks::EColor preColor_ = blocks::EColor::NONE;
  int hp_ = 1;
  int etcValue_ = 0;
  blocks::EDepth depth_ = blocks::EDepth::NORMAL;
  board::EDirection dropDirection_ = board::EDirection::DOWN;
  board::ETileKind tileKind_ = board::ETileKind::NORMAL;
  bool isBigMode_ = false;
  std::optional<RailProperty> preRailData_;
  bool gravityTop_ = false;
  bool tabletTop_ = false;
  int railOrder_ = 0;
  std::function<void(board::EDirection)> uiHook_;

  bool isMouseDown_ = false;
  std::optional<board::CellPos> hovered_;
  std::array<bool, kView * kView> mouseActive_{};
  std::vector<board::CellPos> preview_;
  bool previewGreen_ = false;

  std::vector<BigObject> bigObjects_;
  std::vector<board::CellPos> barricadesHorizontal_;
  std::vector<board::CellPos> barricadesVertical_;
  std::vector<board::CellPos> tunnelEntrances_;
  std::vector<board::CellPos> tunnelExits_;
  std::vector<board::RailOnMatrix> railOnMatrices_;

  uint64_t version_ = 1;
};

}  // namespace editor
