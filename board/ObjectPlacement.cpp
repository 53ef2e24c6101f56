/*
 * Turns a stage's object records into blocks, markers and links on a board whose cells already
 * stand. Records are read in file order, and each goes by its id to one placing method; those that
 * need blocks build them through one shared routine. Along the way the cells that must stay
 * without a piece are noted, and the fill that follows reads those notes. The spreader counts and
 * the rail and connection unions come last, when everything they depend on has been placed. A
 * record that cannot be used is logged and skipped, and the next one is read.
 */
#include "board/ObjectPlacement.h"

#include <algorithm>

#include "blocks/BigObjectLook.h"
#include "blocks/BlockManager.h"
#include "blocks/BlockPrefabs.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/ObstacleLogic.h"
#include "board/StageManager.h"
#include "board/TileManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/StageMapData.h"
#include "foundation/TabletContainer.h"

namespace board {

using blocks::BlockManager;
using blocks::EColor;
using blocks::EDepth;
using blocks::EID;
using blocks::GameBlock;
using engine::Log;
using foundation::ObjectRecord;

namespace {

const blocks::BlockProperty* RulesOf(EID id) {
  auto* data = foundation::DataContainer::GetInstance();
  return data ? data->GetObstacleDataOrNULL(id) : nullptr;
}

engine::GameObject* NewMarker(const char* name) {
  auto* pool = foundation::DynamicObjectPool::GetInstance();
  return pool ? pool->GetObjectForType(name, false) : nullptr;
}

// The parent is set first, because the position and angle given here are relative to the cell.
void AttachTo(engine::GameObject* obj, GameTile* cell, engine::Vec3 local, float angle) {
  obj->transform().SetParent(&cell->transform(), false);
  obj->transform().localPosition = local;
  obj->transform().localRotation = angle;
}

// Ids for which PlaceBlock draws a random colour when the record gives none. For other ids NONE
// stays NONE.
bool TakesDrawnColour(EID id) {
  switch (id) {
    case EID::NORMAL:
    case EID::HORIZONTAL:
    case EID::VERTICAL:
    case EID::RHOMBUS:
    case EID::X:
    case EID::TIMEBOMB_ICE:
    case EID::TIMEBOMB_LAVA:
    case EID::GIFTBOX:
    case EID::CHAMELEON:
      return true;
    default:
      return false;
  }
}

// Stage-file markers and multi-cell ids are never made as blocks through the generic rule.
bool IsMarkerId(EID id) {
  switch (id) {
    case EID::NONE:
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

}  // namespace

// A null record places nothing, yet the fill, the counts and the unions still run, so the bare
// board gets its plain pieces.
void ObjectPlacement::SettingBlock(const foundation::StageMapData* record) {
  if (record) {
    stageNum_ = record->stageNum;
    const int n = record->ObjectCount();
    // Unequal arrays are only reported; the loop goes no further than ObjectCount().
    if (record->object_XY.size() != record->object_EtcID.size() ||
        record->object_XY.size() != record->object_ColorHp.size())
      Log::Warning("Stage ", stageNum_, ": object arrays of ", record->object_XY.size(), ", ",
                   record->object_EtcID.size(), " and ", record->object_ColorHp.size(), " entries; reading ", n);
    for (int i = 0; i < n; ++i) Place(record->ObjectAt(i), i);
  }
  // The fill must follow all records, since it leaves out cells that already hold a piece or were
  // marked empty.
  FillPass();
  CountSpreaders();
  // Rails and connections were only collected while placing. Their unions are made here, when both
  // lists are complete, so the order of the records does not matter.
  board_.SetRailUnion();
  board_.SetConnectionUnions();
}

void ObjectPlacement::Place(const ObjectRecord& r, int index) {
  GameTile* cell = board_.GetTileOrNull({r.x, r.y});
  if (!cell) {
    Log::Warning("Stage ", stageNum_, ": object ", index, " (id ", r.id, ") names cell (", r.x, ",", r.y,
                 "), which the board does not have; skipped");
    return;
  }
  // The id is a plain number from the record, so it is checked before the cast to EID; a negative
  // one is turned away even if IsEID knows it.
  if (!blocks::IsEID(r.id) || r.id < 0) {
    Log::Warning("Stage ", stageNum_, ": object ", index, " at (", r.x, ",", r.y, ") has unknown id ", r.id, "; skipped");
    return;
  }
  auto* bm = BlockManager::GetInstance();
  const EID id = static_cast<EID>(r.id);
  if (id == EID::BLANK) {
    // A BLANK makes no object. It only keeps FillPass from putting a plain piece on this cell.
    emptyMarks_.push_back({r.x, r.y});
  } else if ((bm && bm->IsBigBlock(id)) || id == EID::TABLET) {
    // TABLET is tested by name beside IsBigBlock, because its size comes from the tablet catalogue
    // and not from the block manager.
    PlaceBig(r, cell);
  } else if (id == EID::SPECIAL_TILE) {
    PlaceSpecialTile(r, cell);
  } else if (id == EID::TARGET_RELIC) {
    PlaceRelicTarget(cell);
  } else if (id == EID::BARRICADE) {
    PlaceBarricade(r, cell);
  } else if (id == EID::TUNNEL_ENTRANCE || id == EID::TUNNEL_EXIT) {
    PlaceTunnel(r, cell, id == EID::TUNNEL_ENTRANCE);
  } else if (id == EID::RAIL) {
    PlaceRail(r, cell);
  } else if (id == EID::CONNECTION) {
    PlaceConnection(r, cell);
  } else {
    PlaceBlock(r, cell);
  }
}

// Keeps one placed block per depth layer of a cell. Records are read in order, so of two on the
// same layer the later one stays. The old block is taken off the cell before it is cleared.
void ObjectPlacement::FreeLayer(GameTile* cell, int depth) {
  GameBlock* old = cell->GetBlockOrNULL(static_cast<EDepth>(depth));
  if (!old) return;
  Log::Warning("Stage ", stageNum_, ": two objects on layer ", depth, " of cell (", cell->Matrix().x, ",",
               cell->Matrix().y, "); the later ", "replaces ", blocks::ToString(old->ID()));
  cell->RemoveBlock(old);
  old->Clear();
}

// Makes one block and stands it on the cell, or returns null when the block manager has none to
// give. Callers must check for null before they list or dress the block.
GameBlock* ObjectPlacement::MakeOn(GameTile* cell, EID id, EColor color, int hp, int etc) {
  auto* bm = BlockManager::GetInstance();
  GameBlock* block = bm ? bm->GetGameBlockOrNull(id) : nullptr;
  if (!block) {
    Log::Warning("Stage ", stageNum_, ": no block could be made for ", blocks::ToString(id), " at (", cell->Matrix().x,
                 ",", cell->Matrix().y, "); skipped");
    return nullptr;
  }
  block->Init();
  block->Setting(color, id, hp, etc);
  // The property has to be set before the next step, because its depth names the layer to be
  // freed.
  block->SetProperty(RulesOf(id));
  // Freed before SetTile: a block may stack itself on its cell, and the search would then find the
  // new block in place of the old one.
  FreeLayer(cell, static_cast<int>(block->Property().depth));
  block->SetTile(cell);
  // A class that does not stack itself on its cell is stacked here, so every placed block is
  // found on its cell.
  if (!cell->HasBlock(block)) cell->AddBlock(block);
  block->ApplySprite();
  block->SetPosition();
  return block;
}

// Lays an object over w by h cells, with the record's cell as the corner of smallest x and y: 3 by
// 2 at (4, 5) covers x 4 to 6 and y 5 to 6. Each covered cell gets its own block, and one scene
// object stands for the whole. Every cell is checked before anything is made, so an object that
// reaches past the board leaves no part behind.
void ObjectPlacement::PlaceBig(const ObjectRecord& r, GameTile* cell) {
  auto* bm = BlockManager::GetInstance();
  const EID id = static_cast<EID>(r.id);
  int w = 0, h = 0;
  if (id == EID::TABLET) {
    auto* catalogue = engine::Runtime::Get().FindObjectOfType<foundation::TabletContainer>();
    // For a tablet hp picks the size and the picture in the catalogue, and etc gives the turn.
    // Turns 1 and 2 are quarter turns, so a 2 by 3 tablet then covers 3 by 2 cells.
    foundation::TabletSize s = catalogue ? catalogue->GetSize(r.hp) : foundation::TabletSize{};
    w = s.width;
    h = s.height;
    if (r.etc == 1 || r.etc == 2) std::swap(w, h);
  } else if (bm) {
    blocks::BigSize s = bm->GetBigObjSize(id);
    w = s.width;
    h = s.height;
  }
  // Without a block manager the size of any object but a tablet is still 0 by 0, and it ends here.
  if (w <= 0 || h <= 0) {
    Log::Warning("Stage ", stageNum_, ": ", blocks::ToString(id), " at (", r.x, ",", r.y, ") has no size; skipped");
    return;
  }
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j)
      if (!board_.GetTileOrNull({r.x + i, r.y + j})) {
        Log::Warning("Stage ", stageNum_, ": ", blocks::ToString(id), " at (", r.x, ",", r.y, ") reaches cell (",
                     r.x + i, ",", r.y + j, "), which the board does not have; skipped");
        return;
      }
  engine::GameObject* obj = bm ? bm->GetBigObject(id) : nullptr;
  auto* big = obj ? obj->GetComponent<blocks::BigObject>() : nullptr;
  // This offset fits a 2 by 2 object by the tablet formula below: 0.4 * 2 - 0.4 = 0.4 and 0.4 -
  // 0.4 * 2 = -0.4. Tablets and gears overwrite it.
  if (obj) AttachTo(obj, cell, {0.4f, -0.4f, 0}, 0);
  if (big) big->Setting(static_cast<EColor>(r.color), {r.x, r.y}, w, h);

  // May end up shorter than w times h, since a cell for which no block could be made is left out.
  std::vector<engine::Handle<GameBlock>> parts;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j)
      if (GameBlock* b = MakeOn(board_.GetTileOrNull({r.x + i, r.y + j}), id, static_cast<EColor>(r.color), r.hp, r.etc))
        parts.emplace_back(b);
  if (big) board_.bigObjectDictionary.emplace_back(engine::Handle<blocks::BigObject>(big), parts);
  else Log::Warning("Stage ", stageNum_, ": the scene has no object for ", blocks::ToString(id), "; its cells are kept");

  if (id == EID::TABLET) {
    if (auto* tablet = obj ? obj->GetComponent<blocks::Tablet>() : nullptr) {
      auto* catalogue = engine::Runtime::Get().FindObjectOfType<foundation::TabletContainer>();
      const foundation::Sprite* s = catalogue ? catalogue->GetSprite(r.hp) : nullptr;
      tablet->SetSprite(s ? s->name : std::string());
      float angle = obj->transform().localRotation;
      // An etc outside 0 to 3 keeps the angle the object already has.
      switch (r.etc) {
        case 0: angle = 180; break;
        case 1: angle = 90; break;
        case 2: angle = 270; break;
        case 3: angle = 0; break;
        default: break;
      }
      obj->transform().localRotation = angle;
      // Shifts from the record's cell to the middle of the covered cells, which lie 0.8 apart: for
      // 3 by 2 cells x is 0.4 * 3 - 0.4 = 0.8 and y is 0.4 - 0.4 * 2 = -0.4.
      obj->transform().localPosition = {0.4f * w - 0.4f, 0.4f - 0.4f * h, 0};
      // The picture is drawn upright and then turned, so a quarter turn swaps its sides.
      const bool across = angle == 90 || angle == 270;
      // w and h were already swapped for a quarter turn, so this swaps them back: a 2 by 3 tablet
      // lying over 3 by 2 cells is still drawn 2 wide and 3 high.
      const float pw = blocks::kBlockSize * static_cast<float>(across ? h : w);
      const float ph = blocks::kBlockSize * static_cast<float>(across ? w : h);
      blocks::BigObjectLook::DressBody(*obj, tablet->sprite, {pw, ph}, static_cast<int>(blocks::EDepth::TABLET));
      board_.tablets.emplace_back(tablet);
    }
  } else if (id == EID::GEAR) {
    auto* gear = obj ? obj->GetComponent<blocks::Gear>() : nullptr;
    if (gear) {
      // The eight cells around the core in ring order, starting at the record's cell and going
      // along x first. Neighbours in the list touch on the board, and the last touches the first,
      // so the order must be kept.
      gear->tiles = {{r.x, r.y},         {r.x + 1, r.y},     {r.x + 2, r.y},     {r.x + 2, r.y + 1},
                     {r.x + 2, r.y + 2}, {r.x + 1, r.y + 2}, {r.x, r.y + 2},     {r.x, r.y + 1}};
      obj->transform().localPosition = {0.8f, -0.8f, 0};
      // The ring lies under the pieces it carries, over the rails' layer.
      blocks::BigObjectLook::DressBody(*obj, "gear.ring", {3 * blocks::kBlockSize, 3 * blocks::kBlockSize},
                                       static_cast<int>(blocks::EDepth::OVER_RAIL) + 50);
    }
    // The core is a block of its own in the middle cell. If it cannot be made, the gear is neither
    // set up nor listed in gears.
    GameBlock* core = MakeOn(board_.GetTileOrNull({r.x + 1, r.y + 1}), EID::GEAR_CORE, EColor::NONE, 1, 0);
    if (!core) return;
    if (gear) {
      gear->Setting(core, r.etc != 1);
      board_.gears.emplace_back(gear);
    }
  }
}

// The flag and the value are set before the marker is fetched, so the cell counts as special even
// when there is no marker to show.
void ObjectPlacement::PlaceSpecialTile(const ObjectRecord& r, GameTile* cell) {
  cell->IsSpecialTile = true;
  cell->SpecialTileValue = r.etc;
  engine::GameObject* marker = NewMarker("SpecialTile");
  if (!marker) return;
  if (auto* bm = BlockManager::GetInstance()) marker->SendMessage("SetSprite", bm->GetBlockSprite(EID::SPECIAL_TILE, EColor::NONE, r.hp));
  engine::Vec3 p = cell->GetPosition();
  const engine::Vec2 ts = board_.TileSize();
  float angle = 0;
  // Moves the marker against the drop direction, by the tile size less 0.175. With a tile height
  // of 0.8, the marker of a DOWN cell stands 0.625 higher than the cell.
  switch (cell->DropDirection()) {
    case EDirection::UP: p.y += -ts.y + 0.175f; angle = 180; break;
    case EDirection::LEFT: p.x += ts.x - 0.175f; angle = 270; break;
    case EDirection::RIGHT: p.x += -ts.x + 0.175f; angle = 90; break;
    case EDirection::DOWN: p.y += ts.y - 0.175f; break;
    default: break;
  }
  marker->transform().SetPosition(p);
  marker->transform().localRotation = angle;
  board_.etcObjects.emplace_back(marker);
}

void ObjectPlacement::PlaceRelicTarget(GameTile* cell) {
  cell->IsRelicTarget = true;
  engine::GameObject* arrow = NewMarker("Arrow");
  if (!arrow) return;
  arrow->transform().SetParent(&cell->transform(), false);
  // Packs the cell into one number, x * 100 + y, so (3, 7) is sent as 307. Two cells can share a
  // number once y reaches 100.
  arrow->SendMessage("Setting", cell->Matrix().x * 100 + cell->Matrix().y);
  // Here the shift goes along the drop direction, to the side where pieces leave the cell, unlike
  // the special tile's marker.
  switch (cell->DropDirection()) {
    case EDirection::UP: arrow->transform().localPosition = {0, 0.4f, 0}; arrow->transform().localRotation = 180; break;
    case EDirection::LEFT: arrow->transform().localPosition = {-0.4f, 0, 0}; arrow->transform().localRotation = 270; break;
    case EDirection::RIGHT: arrow->transform().localPosition = {0.4f, 0, 0}; arrow->transform().localRotation = 90; break;
    case EDirection::DOWN: arrow->transform().localPosition = {0, -0.3f, 0}; break;
    default: break;
  }
}

// An etc of 0 means a horizontal wall, any other value a vertical one. Each kind has its own map
// keyed by cell, so a cell can hold one of both. A second wall of the same kind is dropped,
// whereas among blocks the later one wins.
void ObjectPlacement::PlaceBarricade(const ObjectRecord& r, GameTile* cell) {
  const bool horizontal = r.etc == 0;
  auto& store = horizontal ? board_.barricadesHorizontalObjs : board_.barricadesVerticalObjs;
  if (store.count({r.x, r.y})) {
    Log::Warning("Stage ", stageNum_, ": a second ", horizontal ? "horizontal" : "vertical", " barricade at (", r.x,
                 ",", r.y, "); the first is kept");
    return;
  }
  engine::GameObject* wall = NewMarker("BarricadeObj");
  if (!wall) {
    // The wall still stops swaps and falls; it just cannot be seen.
    wall = engine::GameObject::Create("BarricadeObj", &cell->gameObject());
  }
  if (horizontal) AttachTo(wall, cell, {0, 0.4f, 0}, 90);
  else AttachTo(wall, cell, {-0.4f, 0, 0}, 0);
  store[{r.x, r.y}] = wall;
}

void ObjectPlacement::PlaceTunnel(const ObjectRecord& r, GameTile* cell, bool entrance) {
  // The partner's cell is packed into etc: 307 gives 307 / 100 = 3 and 307 % 100 = 7, so cell (3,
  // 7).
  const CellPos partnerPos{r.etc / 100, r.etc % 100};
  GameTile* partner = board_.GetTileOrNull(partnerPos);
  // Raised before the partner is checked, so a tunnel that stays closed also counts as a change of
  // shape.
  ++board_.shapeVersion_;
  if (!partner || partner == cell) {
    Log::Warning("Stage ", stageNum_, ": tunnel ", entrance ? "entrance" : "exit", " at (", r.x, ",", r.y,
                 ") leads to (", partnerPos.x, ",", partnerPos.y, "), which is no other cell; it stays closed");
  } else if (entrance) {
    // Each record sets the link of its own cell only: an entrance is told its exit, and in the
    // other branch an exit its entrance.
    cell->SetExitTunnel(partner);
  } else {
    cell->SetEntranceTunnel(partner);
  }
  engine::GameObject* marker = NewMarker(entrance ? "TunnelEntrance" : "TunnelExit");
  if (!marker) return;
  marker->transform().SetParent(&cell->transform(), false);
  // The step along the drop direction: an entrance marker moves 0.18 onwards, an exit marker 0.056
  // back. On a DOWN cell that gives a y of -0.18 and 0.056.
  const float o = entrance ? 0.18f : -0.056f;
  switch (cell->DropDirection()) {
    case EDirection::UP: marker->transform().localPosition = {0, o, 0}; marker->transform().localRotation = 180; break;
    case EDirection::LEFT: marker->transform().localPosition = {-o, 0, 0}; marker->transform().localRotation = 270; break;
    case EDirection::RIGHT: marker->transform().localPosition = {o, 0, 0}; marker->transform().localRotation = 90; break;
    case EDirection::DOWN: marker->transform().localPosition = {0, -o, 0}; break;
    default: break;
  }
  board_.tunnels.emplace_back(marker);
}

void ObjectPlacement::PlaceRail(const ObjectRecord& r, GameTile* cell) {
  // Two values share etc. The last digit is a flag that only 1 sets, and the tens and above are a
  // number: 21 gives true and 2, 20 gives false and 2.
  RailOnMatrix rec{{r.x, r.y}, r.color, r.etc % 10 == 1, r.etc / 10, r.hp};
  engine::GameObject* rail = NewMarker("Rail");
  if (rail) AttachTo(rail, cell, {0, 0, 0}, 0);
  // Listed even when no rail object could be had, so SetRailUnion still finds the record, with an
  // empty handle.
  board_.rails.emplace_back(engine::Handle<engine::GameObject>(rail), rec);
}

void ObjectPlacement::PlaceConnection(const ObjectRecord& r, GameTile* cell) {
  GameBlock* link = MakeOn(cell, EID::CONNECTION, static_cast<EColor>(r.color), r.hp, r.etc);
  if (!link) return;
  // The last two digits of etc are the direction and the hundreds a separate number: 203 gives 2
  // and direction 3.
  ConnectionOnMatrix rec{{r.x, r.y}, r.hp, r.etc / 100, static_cast<blocks::EOneWay>(r.etc % 100)};
  // A direction past UP_TO_LEFT is put back to NONE before the record is stored.
  if (r.etc % 100 > static_cast<int>(blocks::EOneWay::UP_TO_LEFT)) rec.direction = blocks::EOneWay::NONE;
  board_.connections.emplace_back(engine::Handle<GameBlock>(link), rec);
}

void ObjectPlacement::PlaceBlock(const ObjectRecord& r, GameTile* cell) {
  const EID id = static_cast<EID>(r.id);
  // Coming from Place, only NONE can still be stopped here; the other marker ids have branches of
  // their own.
  if (IsMarkerId(id)) return;
  EColor color = static_cast<EColor>(r.color);
  // An unknown colour becomes NONE, so an id that takes a drawn colour goes on to get a random
  // one.
  if (!blocks::IsEColor(r.color)) {
    Log::Warning("Stage ", stageNum_, ": object at (", r.x, ",", r.y, ") has colour ", r.color, "; taken as NONE");
    color = EColor::NONE;
  }
  bool fixedColour = false;
  if (TakesDrawnColour(id)) {
    if (color == EColor::NONE) {
      auto* stage = StageManager::GetInstance();
      const int n = stage ? stage->GetBlockColorCount() : 0;
      // The smaller of the two counts bounds the draw, so a stage that asks for more colours than
      // there are piece colours cannot push it past them.
      color = static_cast<EColor>(engine::Random::Range(0, std::min(n, blocks::kPieceColorCount)));
    } else {
      fixedColour = true;
    }
  }
  // Marked empty as well, so FillPass adds no plain piece to the cell of a hidden relic.
  if (id == EID::RELIC_IN_INVISIBLE_BOX) emptyMarks_.push_back({r.x, r.y});
  GameBlock* block = MakeOn(cell, id, color, r.hp, r.etc);
  if (!block) return;
  // Only cells whose colour the record itself gave are listed, not those with a drawn one, and
  // only once the block really exists.
  if (fixedColour) board_.settingBlockList.push_back({r.x, r.y});
  const char* dummyName = id == EID::RHOMBUS ? "CircleBombDummy" : id == EID::COLOR_BOMB ? "RainbowDummy" : nullptr;
  if (dummyName) {
    if (engine::GameObject* dummy = NewMarker(dummyName)) {
      dummy->transform().SetParent(&block->transform(), false);
      dummy->transform().localPosition = {0, 0, 0};
      // The sprite name is read from the block, so this has to come after MakeOn has dressed it.
      if (id == EID::RHOMBUS) dummy->SendMessage("SetSprite", block->SpriteName());
      block->dummyObject = dummy;
    }
  }
}

// Gives a plain piece to each cell without a normal block, except ladders, voids and the cells in
// emptyMarks_. The colours come from the stage's refill table.
void ObjectPlacement::FillPass() {
  auto* stage = StageManager::GetInstance();
  auto* bm = BlockManager::GetInstance();
  if (!bm) return;
  // A table that holds no drawable plain piece would draw for ever; 10000 draws cover any
  // table a stage could sensibly hold, and past them the refill is left to fill the cell.
  constexpr int kDrawLimit = 10000;
  for (const auto& h : board_.Tiles()) {
    GameTile* cell = h.Get();
    // Only NormalBlock is asked, so a cell whose placed objects do not count as its normal block
    // still gets a piece.
    if (!cell || cell->NormalBlock()) continue;
    if (cell->TileKind() == ETileKind::LADDER || cell->TileKind() == ETileKind::VOID) continue;
    if (std::find(emptyMarks_.begin(), emptyMarks_.end(), cell->Matrix()) != emptyMarks_.end()) continue;
    BlockInfoRef drawn;
    for (int i = 0; i < kDrawLimit && stage; ++i) {
      // Draws of any other id are thrown away, so the fill adds no specials. A null draw ends the
      // search at once, and without a stage it never starts.
      BlockInfoRef b = stage->GetBlockInfo();
      if (!b) break;
      if (b->ID == EID::NORMAL) {
        drawn = b;
        break;
      }
    }
    if (!drawn) {
      Log::Warning("Stage ", stageNum_, ": the refill table gives no plain piece; the fill stops at cell (",
                   cell->Matrix().x, ",", cell->Matrix().y, ") and leaves the rest to the refill");
      // Leaves the whole pass, not just this cell: the next cell would draw from the same table
      // and could cost another 10000 draws.
      return;
    }
    MakeOn(cell, EID::NORMAL, drawn->color, 1, 0);
  }
}

// Adds up hit points, not blocks: three lava blocks with 1, 1 and 2 give a LavaCount of 4. The
// totals are assigned, so nothing carries over from an earlier stage, and both are 0 without a
// block manager.
void ObjectPlacement::CountSpreaders() {
  auto* bm = BlockManager::GetInstance();
  int lava = 0, bandage = 0;
  if (bm) {
    for (GameBlock* b : bm->GetBlocksToUseID(EID::LAVA)) lava += b->HP();
    for (GameBlock* b : bm->GetBlocksToUseID(EID::BANDAGE)) bandage += b->HP();
  }
  ObstacleLogic::LavaCount = lava;
  ObstacleLogic::BandageCount = bandage;
}

}  // namespace board
