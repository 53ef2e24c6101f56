// A stage record decoded into the editor's model and panels, and the model encoded back into the
// record the game reads.
#include <set>

#include "editor/EditorToggleManager.h"
#include "editor/MapEditor.h"

namespace editor {

using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using board::CellPos;
using foundation::StageMapData;

// Loads in a fixed order: old contents out, panels, layout, cell kinds, then objects. A null
// record stops after the clearing. The stage number is not taken from the record; SetStageNumber
// supplies it.
void MapEditor::MapSetting(const StageMapData* record) {
  HardClear();
  if (!record) return;
  record_ = *record;
  if (toggles_) {
    toggles_->SetMoveCount(record->moveCount);
    // The set keeps each colour once, so NORMAL blocks in colours 1, 1 and 2 give a block count of
    // 2. Other ids do not add to it.
    std::set<int> normalColors;
    for (int e : record->basicBlocks) {
      auto b = StageMapData::DecodeBasicBlock(e);
      toggles_->SetStageBlock(static_cast<EID>(b.id), static_cast<EColor>(b.color), 1, b.weight, 0);
      if (b.id == static_cast<int>(EID::NORMAL)) normalColors.insert(b.color);
    }
    toggles_->SetBlockCount(static_cast<int>(normalColors.size()));
    for (const auto& m : record->Missions())
      toggles_->SetMission(static_cast<EID>(m.id), static_cast<EColor>(m.color), m.count);
  }

  // The cells use the size the record states, before the sub-map panel takes over the layout.
  const int across = record->SubMapsAcross(), down = record->SubMapsDown();
  if (toggles_) {
    toggles_->MultiMap().Reset();
    // Positions in the panel count from 1, while the record's list counts from 0.
    for (size_t k = 0; k < record->multimapOrder.size(); ++k)
      toggles_->SetMultiMapSetting(record->multimapOrder[k], static_cast<int>(k) + 1);
  } else {
    // With no panel to hold the layout, the size comes straight from the record's order.
    SetMapSize(record->multimapOrder);
  }
  for (int y = 0; y < kView * down && y < kModelCells; ++y)
    for (int x = 0; x < kView * across && x < kModelCells; ++x) {
      const int t = record->TileAt(x, y);
      // A negative entry holds no tile, so the cell is left as it is.
      if (t < 0) continue;
      auto code = StageMapData::DecodeTile(t);
      // There are five kinds, 0 to 4, and four directions, 0 to 3; larger codes would become enum
      // values no switch handles.
      if (code.kind > 4 || code.direction > 3) continue;
      Cell({x, y}).kind = static_cast<board::ETileKind>(code.kind);
      Cell({x, y}).drop = static_cast<board::EDirection>(code.direction);
    }
  preMap_ = {0, 0};
  // The view opens on the first sub-map in the order, or on (0,0) when the order is empty or its
  // first entry lies outside the model.
  if (!record->multimapOrder.empty()) {
    auto first = StageMapData::DecodeSubMap(record->multimapOrder[0]);
    if (first.mx >= 0 && first.mx <= 2 && first.my >= 0 && first.my <= 2) preMap_ = {first.mx, first.my};
  }

  // Tunnel ends are gathered first and added after the loop, because ApplyData writes each exit
  // ahead of its entrance and pairing goes by position in the lists.
  std::vector<CellPos> entrances, exits;
  for (int i = 0; i < record->ObjectCount(); ++i) {
    const foundation::ObjectRecord o = record->ObjectAt(i);
    const CellPos p{o.x, o.y};
    const EID id = static_cast<EID>(o.id);
    switch (id) {
      case EID::BARRICADE:
        // Any etc other than 0 means a vertical barricade; ApplyData writes 1 for it.
        AddBarricadeData(p, o.etc != 0);
        break;
      // Entrances are written with colour 0; an id-34 record of any other colour is an exit.
      case EID::TUNNEL_ENTRANCE:
        (o.color == 0 ? entrances : exits).push_back(p);
        break;
      case EID::TUNNEL_EXIT:
        exits.push_back(p);
        break;
      case EID::RAIL:
        // A rail reuses the common fields: colour holds the power, hp the piece's kind, and etc
        // the order times ten plus the remove flag. An etc of 31 is a remove piece of conveyor 3.
        AddRailInfo({p, o.color, o.etc % 10 == 1, o.etc / 10, o.hp});
        break;
      default: {
        // Objects placed outside the 27 by 27 model are dropped, since Cell does no range check.
        if (!InModel(p)) break;
        board::BlockInfo info(id, static_cast<EColor>(o.color), o.hp, o.etc);
        // Multi-cell objects go to their own list under the anchor cell, not into a cell's layers.
        // A second one on the same anchor is refused.
        if (id == EID::TABLET || HasFootprint(id)) CreateBigObjInData(p, info);
        else Cell(p).InputBlock(depthRule_ ? depthRule_(id) : EDepth::NORMAL, info);
        break;
      }
    }
  }
  // Tunnels pair by order: the k-th exit goes with the k-th entrance.
  for (CellPos p : entrances) AddTunnelInfo(p, true);
  for (CellPos p : exits) AddTunnelInfo(p, false);
  ClearPreview();
  Touch();
}

void MapEditor::ApplyData(StageMapData& out) const {
  // Copying the stored record first carries over the fields not written below. ChangePreMap passes
  // record_ itself, which needs no copy.
  if (&out != &record_) out = record_;
  out.stageNum = stageNumber_;
  // Without panels, the moves, basic blocks and missions of the stored record stay as they are.
  if (toggles_) {
    out.moveCount = toggles_->GetMoveCount();
    out.basicBlocks.clear();
    for (const auto& r : toggles_->GetStageBlock_Debug())
      out.basicBlocks.push_back(StageMapData::EncodeBasicBlock(static_cast<int>(r.blockInfo.ID),
                                                               static_cast<int>(r.blockInfo.color), r._isPersent));
    out.missions.clear();
    for (const auto& m : toggles_->GetMissions())
      out.missions.push_back(
          StageMapData::EncodeMission(m.MissionCount, static_cast<int>(m.eID), static_cast<int>(m.eColor)));
  }
  // Columns go in the tens and rows in the units: 2 across and 3 down give 23.
  out.mapSize = 10 * mapSize_.w + mapSize_.h;
  out.multimapOrder = multimapOrder_;
  // A single-map stage is sub-map (0,0), whichever sub-map the view shows.
  if (!isMultiMap_) {
    // An empty order gets an entry first, so that index 0 exists.
    if (out.multimapOrder.empty()) out.multimapOrder.push_back(0);
    out.multimapOrder[0] = 0;
  }
  const int width = kView * mapSize_.w, height = kView * mapSize_.h;
  out.tiles.assign(static_cast<size_t>(width * height), 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const EditTile& t = Cell({x, y});
      // Rows are as wide as the stage, not the model: on an 18-wide stage cell (3, 2) goes to 2 *
      // 18 + 3 = 39.
      out.tiles[static_cast<size_t>(y * width + x)] =
          StageMapData::EncodeTile(static_cast<int>(t.kind), static_cast<int>(t.drop));
    }

  // These three lists run in parallel: the same index in each describes one object, so add pushes
  // to all of them together.
  out.object_XY.clear();
  out.object_EtcID.clear();
  out.object_ColorHp.clear();
  auto add = [&](CellPos p, int etcId, int colorHp) {
    out.object_XY.push_back(StageMapData::EncodeCell(p.x, p.y));
    out.object_EtcID.push_back(etcId);
    out.object_ColorHp.push_back(colorHp);
  };
  auto addBlock = [&](CellPos p, const board::BlockInfo& b) {
    add(p, StageMapData::EncodeEtcID(static_cast<int>(b.ID), b.ETC),
        StageMapData::EncodeColorHp(static_cast<int>(b.color), b.HP));
  };
  for (int y = 0; y < kModelCells; ++y)
    for (int x = 0; x < kModelCells; ++x)
      for (const auto& [depth, b] : Cell({x, y}).blockDictionary) addBlock({x, y}, b);
  for (const BigObject& o : bigObjects_) addBlock(o.anchor, o.info);
  for (CellPos p : barricadesHorizontal_) add(p, static_cast<int>(EID::BARRICADE), 601);
  // The added 1000 puts 1 into etc, which MapSetting reads back as vertical.
  for (CellPos p : barricadesVertical_) add(p, 1000 + static_cast<int>(EID::BARRICADE), 601);
  // Only complete pairs are written: with 3 entrances and 2 exits the third entrance is left out.
  // Each end stores its partner's cell in etc.
  for (size_t k = 0; k < tunnelExits_.size() && k < tunnelEntrances_.size(); ++k) {
    const CellPos ex = tunnelExits_[k], en = tunnelEntrances_[k];
    add(ex, StageMapData::EncodeEtcID(static_cast<int>(EID::TUNNEL_EXIT), StageMapData::EncodeCell(en.x, en.y)), 601);
    add(en, StageMapData::EncodeEtcID(static_cast<int>(EID::TUNNEL_ENTRANCE), StageMapData::EncodeCell(ex.x, ex.y)), 1);
  }
  // Packs the fields the way MapSetting unpacks them: order 3 with the remove flag gives 31, order
  // 3 without it gives 30.
  for (const auto& r : railOnMatrices_)
    add(r.matrix, StageMapData::EncodeEtcID(static_cast<int>(EID::RAIL), 10 * r.order + (r.isRemove ? 1 : 0)),
        StageMapData::EncodeColorHp(r.power, r.railKind));
}

}  // namespace editor
