/*
 * Turns palette choices into brush settings on the map editor and holds the data of the stage
 * panels. SetObjectID looks up what the object offers, takes the first hit points and colour, and
 * ends in LogMessage, which sends the selection to map_; later setters change one value and send
 * again. An object and an exception (drop direction or cell kind) exclude each other, so choosing
 * one resets the other. The panels stay apart from the brush until ItemAdd or StageBlockAdd turns
 * the current selection into a row.
 */
#include "editor/EditorToggleManager.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace editor {

using blocks::EColor;
using blocks::EID;
using foundation::ExceptionList;

namespace {

// Cell markers that have no block picture of their own; the editor draws them itself.
bool IsMarkerId(EID id) {
  switch (id) {
    case EID::BLANK:
    case EID::SPECIAL_TILE:
    case EID::TARGET_RELIC:
    case EID::BARRICADE:
    case EID::TUNNEL_ENTRANCE:
    case EID::TUNNEL_EXIT:
    case EID::RAIL:
      return true;
    default:
      return false;
  }
}

void LogNoSelection(EID id) {
  engine::Log::Error("SelectObject ID = ", blocks::ToString(id), " Plase Select ObjectID");
}

}  // namespace

EditorToggleManager::EditorToggleManager(MapEditor& map, const foundation::SpriteContainer* sprites,
                                         board::SpecialTileItemList* spawnTables)
    : map_(map), sprites_(sprites), spawnTables_(spawnTables) {
  // Both callbacks capture this, so the manager must stay at the address where it was built.
  multiMap_.onLayout = [this](const std::vector<int>& order) { map_.SetMapSize(order); };
  multiMap_.onClearSubMap = [this](int mx, int my) { map_.ClearMultiMap(mx, my); };
  // The 0 passed here does not last: as the only row, NORMAL is raised to 100 by the list's
  // rebalancing.
  SetStageBlock(EID::NORMAL, EColor::RED, 1, 0, 0);
  SelectIDClear();
}

// Markers pass even without a catalogue; other ids need at least one colour entry in it. With
// sprites_ null the palette therefore offers markers only.
bool EditorToggleManager::HasPicture(EID id) const {
  return IsMarkerId(id) || (sprites_ && !sprites_->GetCountOfContainer(id).empty());
}

std::vector<EID> EditorToggleManager::OfferedIds() const {
  std::vector<EID> out;
  for (const auto& e : blocks::kEIDNames) {
    // The three relics are one entry whose colour picks the relic.
    if (e.id == EID::NONE || e.id == EID::DROP_RELIC2 || e.id == EID::DROP_RELIC3) continue;
    if (HasPicture(e.id)) out.push_back(e.id);
  }
  return out;
}

bool EditorToggleManager::IsOffered(EID id) const {
  auto ids = OfferedIds();
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

void EditorToggleManager::SetObjectID(EID id) {
  selectObjectID_ = id;
  // Cleared before ChangeObject, because that ends in LogMessage, which reads exception_ when the
  // id is NONE.
  exception_ = ExceptionList::NONE;
  ChangeObject(id);
}

void EditorToggleManager::SetException(ExceptionList e, int value) {
  // The drop arrows come above the blocks while directions are painted; the tablet tool closes.
  map_.GravityRenderSetting(e == ExceptionList::IDGRAVITY);
  map_.SetTabletTop(false);
  exception_ = e;
  selectObjectID_ = EID::NONE;
  // One number with two meanings: LogMessage casts it to a drop direction for IDGRAVITY and to a
  // cell kind for IDTILE. It has to be set before that call.
  selectValue_ = value;
  offeredHp_ = {1};
  offeredColors_.clear();
  selectHP_ = 1;
  selectColor_ = EColor::NONE;
  LogMessage();
}

void EditorToggleManager::ChangeObject(EID id) {
  offeredHp_.clear();
  offeredColors_.clear();
  // Stays -1 when the catalogue has nothing for the id; the loop below then adds no entry and
  // selectHP_ becomes -1.
  int hpCount = -1;
  if (id == EID::SPECIAL_TILE) {
    // For special tiles the hit points choose a spawn table, counted from 1. The max keeps one
    // entry on offer when there are no tables.
    hpCount = std::max(1, SpecialTableCount());
    offeredColors_ = {EColor::NONE};
  } else if (id == EID::BARRICADE) {
    // The four sides of the cell, in drop-direction order.
    hpCount = 1;
    offeredColors_ = {EColor::RED, EColor::YELLOW, EColor::GREEN, EColor::BLUE};
  } else if (id == EID::TUNNEL_ENTRANCE) {
    hpCount = 1;
    offeredColors_ = {EColor::RED};
  } else if (IsMarkerId(id)) {
    hpCount = 1;
    offeredColors_ = {EColor::NONE};
  } else if (id == EID::DROP_RELIC1) {
    hpCount = 1;
    offeredColors_ = {EColor::RED, EColor::YELLOW, EColor::GREEN};
  } else if (sprites_) {
    auto colors = sprites_->GetCountOfContainer(id);
    // The last colour's list sets the count for all colours. With three entries the loop below
    // offers 1, 2 and 3, or 2 and 3 for a clam.
    if (!colors.empty()) hpCount = static_cast<int>(colors.back().hp.size());
    for (const auto& c : colors) offeredColors_.push_back(c.color);
  }
  // Clams and doubles start with two hit points.
  const int first = (id == EID::CLAM || id == EID::DOUBLE) ? 2 : 1;
  for (int hp = first; hp <= hpCount; ++hp) offeredHp_.push_back(hp);
  selectHP_ = offeredHp_.empty() ? -1 : offeredHp_.front();
  selectColor_ = offeredColors_.empty() ? EColor::NONE : offeredColors_.front();
  // An object is painted with the drop arrows under the blocks; tablets come on top while their
  // tool is open.
  map_.GravityRenderSetting(false);
  map_.SetTabletTop(id == EID::TABLET);
  LogMessage();
}

void EditorToggleManager::ChangeColorSprites(int hp) {
  selectHP_ = hp;
  LogMessage();
}

void EditorToggleManager::SetHP(int hp) { ChangeColorSprites(hp); }

void EditorToggleManager::SetColor(EColor c) {
  selectColor_ = c;
  LogMessage();
}

void EditorToggleManager::SetEtcValue(int v) {
  etcValue_ = v;
  LogMessage();
}

// Only the id and the exception mark the selection as empty; selectHP_, selectColor_ and etcValue_
// keep their old values, so test the id before using them.
void EditorToggleManager::SelectIDClear() {
  selectObjectID_ = EID::NONE;
  exception_ = ExceptionList::NONE;
  // Nothing chosen offers no colours or hit points (the last object's would paint nothing).
  offeredHp_.clear();
  offeredColors_.clear();
  map_.SetTabletTop(false);
  map_.SetObjectMode(EID::NONE, EColor::RED, 0, 0);
}

void EditorToggleManager::SetRail(int kind, int order, int power, bool isRemove) {
  // The braces follow the field order of RailProperty, power first, which differs from the
  // parameter order.
  rail_ = {power, isRemove, order, kind};
  if (selectObjectID_ == EID::RAIL) LogMessage();
}

void EditorToggleManager::ChangeOrderButton(int order) {
  SetRail(rail_.railKind, order, rail_.power, rail_.isRemove);
  map_.ChangeRailOrder(order);
}

void EditorToggleManager::SetTablet(int kind, int rotation) {
  tabletKind_ = kind;
  tabletRotation_ = rotation;
  // With another tool open the brush is only remembered; choosing TABLET later sends it through
  // SetObjectID.
  if (selectObjectID_ == EID::TABLET) LogMessage();
}

void EditorToggleManager::LogMessage() {
  switch (selectObjectID_) {
    case EID::SPECIAL_TILE:
      // Spawn tables count from 1 in the hit points and from 0 in the extra value, so 3 gives 2.
      // This overwrites what SetEtcValue stored, and the new value remains when another object is
      // chosen.
      etcValue_ = selectHP_ - 1;
      map_.SetObjectMode(EID::SPECIAL_TILE, selectColor_, selectHP_, etcValue_);
      return;
    case EID::DROP_RELIC1: {
      EID relic = EID::NONE;
      if (selectColor_ == EColor::RED) relic = EID::DROP_RELIC1;
      else if (selectColor_ == EColor::YELLOW) relic = EID::DROP_RELIC2;
      else if (selectColor_ == EColor::GREEN) relic = EID::DROP_RELIC3;
      // A colour that picks no relic sends nothing, so the map editor keeps the brush it had.
      if (relic != EID::NONE) map_.SetObjectMode(relic, selectColor_, selectHP_, etcValue_);
      return;
    }
    case EID::RAIL:
      map_.SetObjectMode(EID::RAIL, selectColor_, selectHP_, etcValue_);
      // Kinds above 40 are covers and go out as RAIL_COVER with the kind less 46 in place of hit
      // points: 47 gives 1. Lower kinds send rail_ instead.
      if (rail_.railKind > 40) map_.SetObjectMode(EID::RAIL_COVER, EColor::NONE, rail_.railKind - 46, etcValue_);
      else map_.SetRailProperty(rail_);
      return;
    case EID::TABLET:
      // Shape and rotation travel in the arguments that carry hit points and extra value for other
      // objects.
      map_.SetObjectMode(EID::TABLET, EColor::NONE, tabletKind_, tabletRotation_);
      return;
    case EID::NONE:
      if (exception_ == ExceptionList::IDGRAVITY) map_.SetGravityMode(static_cast<board::EDirection>(selectValue_));
      else if (exception_ == ExceptionList::IDTILE) map_.ChangeTileKind(static_cast<board::ETileKind>(selectValue_));
      else map_.SetObjectMode(EID::NONE, EColor::RED, 0, 0);
      return;
    default:
      map_.SetObjectMode(selectObjectID_, selectColor_, selectHP_, etcValue_);
      return;
  }
}

// --- Spawn tables -------------------------------------------------------------------------------

std::vector<board::SpecialItemStatus>* EditorToggleManager::GetSpecialItems(int n) {
  if (!spawnTables_ || n < 0 || n >= SpecialTableCount()) return nullptr;
  return &spawnTables_->specialItemLists[static_cast<size_t>(n)].specialItemStatuses;
}

int EditorToggleManager::SpecialTableCount() const {
  return spawnTables_ ? static_cast<int>(spawnTables_->specialItemLists.size()) : 0;
}

bool EditorToggleManager::ChangeSpecialWeight(int table, size_t row, int percent) {
  auto* items = GetSpecialItems(table);
  if (!items || row >= items->size()) return false;
  (*items)[row].persent = percent;
  return true;
}

// --- Stage panels -------------------------------------------------------------------------------

void EditorToggleManager::ResetPanels() {
  missions_.Clear();
  stageBlocks_.Clear();
  multiMap_.Reset();
  moveCount_ = 0;
  blockCount_ = 0;
  // Clear has dropped the NORMAL row too, and DestroyStageBlock relies on that row being there to
  // take up freed weight, so it is put back.
  SetStageBlock(EID::NORMAL, EColor::RED, 1, 0, 0);
}

void EditorToggleManager::ChangeMoveText(const std::string& text) {
  if (!text.empty()) moveCount_ = FieldNumber(text);
}

void EditorToggleManager::ChangeBlockCountText(const std::string& text) {
  if (!text.empty()) blockCount_ = FieldNumber(text);
}

void EditorToggleManager::SetStageBlock(EID id, EColor color, int hp, int percent, int etc) {
  // Without a catalogue no row is refused. StageBlockAdd does not come through here but adds to
  // the list directly.
  if (sprites_ && !sprites_->GetSpriteOrNull(id, color, hp)) {
    engine::Log::Warning("editor: no picture for refill block ", blocks::ToString(id), ", row not offered");
    return;
  }
  stageBlocks_.CreateStageBlock(id, color, hp, percent, etc);
}

void EditorToggleManager::SetMission(EID id, EColor color, int count) {
  // NORMAL missions are told apart by colour, so the piece's own picture in that colour must
  // exist; other ids need just one mission image.
  const bool picture = !sprites_ || (id == EID::NORMAL ? sprites_->GetSpriteOrNull(EID::NORMAL, color, 1) != nullptr
                                                       : sprites_->GetMissionImage(id) != nullptr);
  if (!picture) {
    engine::Log::Error("This mission should not add SpriteContainer");
    return;
  }
  missions_.SetMission(id, color, count);
}

bool EditorToggleManager::ItemAdd() {
  EID id = selectObjectID_;
  if (id == EID::NONE) {
    LogNoSelection(id);
    return false;
  }
  if (id == EID::DROP_RELIC1) {
    if (selectColor_ == EColor::RED) id = EID::DROP_RELIC1;
    else if (selectColor_ == EColor::YELLOW) id = EID::DROP_RELIC2;
    else if (selectColor_ == EColor::GREEN) id = EID::DROP_RELIC3;
    else {
      engine::Log::Error("This mission should not add SpriteContainer");
      return false;
    }
  }
  // SetMission returns nothing, so the outcome is read from the list: the add counts as done if
  // the number of rows changed or the mission was already there.
  const size_t before = missions_.Rows().size();
  const int had = missions_.CountOf(id, selectColor_);
  SetMission(id, id == EID::NORMAL ? selectColor_ : EColor::NONE, 1);
  return missions_.Rows().size() != before || had != 0;
}

bool EditorToggleManager::IsRefillId(EID id) {
  switch (id) {
    case EID::NORMAL:
    case EID::OAK:
    case EID::GLASS_COLOR:
    case EID::TIMEBOMB_ICE:
    case EID::TIMEBOMB_LAVA:
    case EID::GIFTBOX:
    case EID::CHAMELEON:
      return true;
    default:
      return false;
  }
}

bool EditorToggleManager::StageBlockAdd() {
  if (selectObjectID_ == EID::NONE) {
    LogNoSelection(selectObjectID_);
    return false;
  }
  if (!IsRefillId(selectObjectID_)) return false;
  const size_t before = stageBlocks_.Rows().size();
  // The row enters with weight 0, so NORMAL's share is unchanged until BlockPersentChange gives it
  // one. A row with the same id and hit points makes the list ignore the call, which shows as an
  // unchanged row count and returns false.
  stageBlocks_.CreateStageBlock(selectObjectID_, EColor::NONE, selectHP_, 0, etcValue_);
  return stageBlocks_.Rows().size() != before;
}

}  // namespace editor
