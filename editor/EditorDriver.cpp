// The scripted driver's way into the stage editor: {"do":"edit", ...} chooses tools, paints along
// a path of model cells with the same pointer calls the board view makes, sets panel values and
// saves; the "editor" dump section shows the stage as the editor holds it.
#include <algorithm>
#include <string>

#include "blocks/EColor.h"
#include "blocks/EID.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "editor/EditorAutoModeControll.h"
#include "editor/EditorEngine.h"
#include "editor/EditorScenes.h"
#include "editor/EditorStageSort.h"
#include "editor/EditorUI.h"
#include "editor/WorldMapEditorScroll.h"
#include "engine/core/Json.h"
#include "engine/driver/Driver.h"

namespace editor {

using blocks::EColor;
using blocks::EID;
using board::CellPos;
using engine::DriverError;
using engine::Json;

namespace {

// Range check shared by the whole numbers of the commands. A fraction such as 2.0 is refused too,
// because the JSON type must be an integer; both limits are themselves accepted.
int Bounded(const Json& j, const std::string& what, int lo, int hi) {
  if (!j.is_number_integer()) throw DriverError("'" + what + "' must be a whole number");
  // Compared as a 64-bit number before the cast, so that 5000000000 is reported as out of range
  // instead of being cut down to some int that passes.
  const long long v = j.get<long long>();
  if (v < lo || v > hi)
    throw DriverError("'" + what + "' out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")");
  return static_cast<int>(v);
}

// A missing key gives def without a range check, while a key that is present must pass Bounded,
// even if its value is null.
int Field(const Json& obj, const char* key, int lo, int hi, int def) {
  auto it = obj.find(key);
  return it == obj.end() ? def : Bounded(*it, key, lo, hi);
}

EID IdOf(const Json& j) {
  if (!j.is_string()) throw DriverError("'id' must be a block id name");
  auto id = blocks::EIDFromName(j.get<std::string>());
  if (!id) throw DriverError("unknown block id '" + j.get<std::string>() + "'");
  return *id;
}

EColor ColorOf(const Json& j) {
  if (!j.is_string()) throw DriverError("'color' must be a colour name");
  // Compares with the printed names of the values 0 to 6, so a colour copied from the dump is
  // accepted here as it stands.
  for (int c = 0; c <= 6; ++c)
    if (blocks::ToString(static_cast<EColor>(c)) == j.get<std::string>()) return static_cast<EColor>(c);
  throw DriverError("unknown colour '" + j.get<std::string>() + "'");
}

CellPos CellOf(const Json& j, const std::string& what) {
  // Coordinates are those of the model, not of the view. Being on the model does not mean being
  // shown: Paint checks that separately, hover does not.
  if (!j.is_array() || j.size() != 2) throw DriverError("'" + what + "' must be [x, y]");
  return {Bounded(j[0], what + " x", 0, MapEditor::kModelCells - 1), Bounded(j[1], what + " y", 0, MapEditor::kModelCells - 1)};
}

// The auto switches and the records of the auto-play test.
Json AutoJson(const EditorEngine& e) {
  Json records = Json::array();
  for (const auto& r : EditorAutoModeControll::_isChallengeInfo)
    records.push_back(Json{{"stage", r._isStage}, {"plays", r._isChallenge_Count}, {"clears", r._isClearCount}, {"movesLeft", r.RemainMoveCount}});
  // The toggle comes from the editor's own EditorAutoMode, the other values from the shared
  // statics.
  return Json{{"toggle", e.Auto().ToggleOn()},
              {"mode", EditorAutoModeControll::_isAutoMode},
              {"full", EditorAutoModeControll::_isAutoFull},
              {"startStage", EditorAutoModeControll::_isStartStage},
              {"records", records}};
}

// The test play as the designer sees it: running or not, the panel that ended it, the play's
// moves, score, missions and turn state.
Json TestJson(const EditorEngine& e) {
  Json out{{"running", e.IsTestStart()}, {"panel", e.editorUI ? e.editorUI->PanelShown() : std::string("none")}};
  auto* stage = board::StageManager::GetInstance();
  // Without a running play the result ends after "running" and "panel", so a reader must not count
  // on "moves" or "state" being there.
  if (!e.IsTestStart() || !stage) return out;
  Json missions = Json::array();
  for (const auto& m : stage->GetMissions())
    missions.push_back(Json{{"id", std::string(blocks::ToString(m->ID))}, {"color", std::string(blocks::ToString(m->color))},
                            {"count", m->count}});
  auto* logic = board::LogicManager::GetInstance();
  // The state name may be null, with no logic manager or no name to give; it is dumped as an empty
  // string then.
  const char* state = logic ? logic->GetStateName() : nullptr;
  out["moves"] = stage->PreMoveCount;
  out["score"] = stage->PreScore;
  out["missions"] = missions;
  out["state"] = state ? state : "";
  return out;
}

// The common part of a block's dump; callers add their own key to it, such as "depth" for a cell's
// layer, "anchor" for a big object or "percent" for a spawn-table row.
Json BlockJson(const board::BlockInfo& b) {
  return Json{{"id", std::string(blocks::ToString(b.ID))}, {"color", std::string(blocks::ToString(b.color))}, {"hp", b.HP}, {"etc", b.ETC}};
}

Json CellList(const std::vector<CellPos>& cells) {
  Json out = Json::array();
  for (CellPos p : cells) out.push_back(Json::array({p.x, p.y}));
  return out;
}

// The world-map page editor: the page, and every object on it with its name, place and size.
Json PageJson(const WorldMapEditorScroll& w) {
  Json decos = Json::array(), stages = Json::array();
  for (const auto& d : w.GetDecoObjects())
    decos.push_back(Json{{"sprite", d.spriteName}, {"sibling", d.SiblingIndex}, {"x", d.XPosition}, {"y", d.YPosition},
                         {"w", d.XSizeDelta}, {"h", d.YSizeDelta}, {"xScale", d.XScale}});
  for (const auto& s : w.GetStageObjects())
    stages.push_back(Json{{"sort", s.StageSortNumber}, {"x", s.XPosition}, {"y", s.YPosition}, {"w", s.XSizeDelta}, {"h", s.YSizeDelta}});
  // Lists the active objects by name, whereas "pooled" below counts every handle in both lists,
  // hidden ones included.
  Json names = Json::array();
  for (const auto* list : {&w.DynamicMapDecoObject, &w.DynamicMapStageObject})
    for (const auto& h : *list)
      if (const engine::GameObject* g = h.Get(); g && g->activeSelf()) names.push_back(g->name());
  // How far the page is scrolled, and the stage buttons wholly inside the view.
  Json scroll = Json::object();
  if (auto* content = w.viewPort.Get()) scroll["y"] = content->anchoredPosition().y;
  if (auto* sr = w.scrollRect.Get()) {
    scroll["normalized"] = sr->verticalNormalizedPosition();
    const engine::Rect view = engine::ui::EnsureRect(sr->gameObject()).ScreenRect();
    Json visible = Json::array();
    for (const auto& h : w.DynamicMapStageObject) {
      engine::GameObject* g = h.Get();
      // Stricter than the name list above: a button under a hidden parent is left out here
      // although its own switch is on.
      if (!g || !g->activeInHierarchy()) continue;
      const engine::Rect r = engine::ui::EnsureRect(*g).ScreenRect();
      // Half a unit of slack absorbs rounding in the layout: in a view ending at 600, a button
      // ending at 600.4 counts as visible and one ending at 600.6 does not.
      if (r.x >= view.x - 0.5f && r.y >= view.y - 0.5f && r.x + r.width <= view.x + view.width + 0.5f &&
          r.y + r.height <= view.y + view.height + 0.5f)
        if (auto* sort = g->GetComponent<EditorStageSort>()) visible.push_back(sort->SortingNumber());
    }
    scroll["visibleStages"] = visible;
  }
  return Json{{"theme", w.iWorldTheme}, {"number", w.iWorldNumber}, {"decorations", decos}, {"stages", stages}, {"scroll", scroll},
              {"shown", names}, {"pooled", w.DynamicMapDecoObject.size() + w.DynamicMapStageObject.size()},
              {"nextDecoration", w.decoSprite}, {"status", w.Status()}};
}

// The section has three forms: the full stage state when the editor engine exists, a lone "page"
// object when just the world-map page editor does, and null when neither is there.
Json Dump() {
  auto* e = EditorEngine::GetInstance();
  if (!e) {
    if (auto* pages = WorldMapEditorScroll::Find()) return Json{{"page", PageJson(*pages)}};
    return nullptr;
  }
  MapEditor& m = e->Map();
  EditorToggleManager& t = e->Toggles();
  // Indexed by the numeric value of the map editor's mode, so the names must follow the order of
  // that enum and a new mode needs an entry here.
  static const char* kModes[4] = {"NONE", "GRAVITY", "OBJECT", "TILE"};
  Json sel{{"id", std::string(blocks::ToString(m.PreID()))},
           {"color", std::string(blocks::ToString(m.PreColor()))},
           {"hp", m.Hp()},
           {"etc", m.EtcValue()},
           {"depth", std::string(blocks::ToString(m.Depth()))},
           {"big", m.IsBigMode()},
           {"tile", std::string(board::ToString(m.TileKind()))},
           {"gravity", std::string(board::ToString(m.DropDirection()))},
           {"palette", std::string(blocks::ToString(t.SelectObjectID()))}};
  if (const auto& rail = m.PreRailProperty())
    sel["rail"] = Json{{"kind", rail->railKind}, {"order", rail->order}, {"power", rail->power}, {"remove", rail->isRemove}};
  // These are the hit points that "select" checks against, so a script can read which values will
  // be accepted for the chosen block.
  Json hp = Json::array(), colors = Json::array();
  for (int h : t.OfferedHp()) hp.push_back(h);
  for (EColor c : t.OfferedColors()) colors.push_back(std::string(blocks::ToString(c)));
  sel["offered"] = Json{{"hp", hp}, {"colors", colors}};

  Json cells = Json::array();
  // Covers the 81 shown cells, with x and y in model coordinates. To see the rest of the model a
  // script moves the view and dumps again.
  for (int i = 0; i < 81; ++i) {
    const CellPos p = m.ViewCell(i);
    const EditTile& c = m.Cell(p);
    Json blocksJson = Json::array();
    // Follows the map's order by depth, so the bottom layer comes first.
    for (const auto& [depth, b] : c.blockDictionary) {
      Json bj = BlockJson(b);
      bj["depth"] = std::string(blocks::ToString(depth));
      blocksJson.push_back(bj);
    }
    Json cell{{"x", p.x}, {"y", p.y}, {"kind", std::string(board::ToString(c.kind))},
              {"drop", std::string(board::ToString(c.drop))}, {"blocks", blocksJson}};
    // The key is left out for a cell that is no tunnel end, which keeps pair number 0 distinct
    // from none.
    if (int l = m.TunnelLabel(p, true); l >= 0) cell["entrance"] = l;
    if (int l = m.TunnelLabel(p, false); l >= 0) cell["exit"] = l;
    cells.push_back(cell);
  }
  Json missions = Json::array();
  for (const auto& mi : t.GetMissions())
    missions.push_back(Json{{"id", std::string(blocks::ToString(mi.eID))}, {"color", std::string(blocks::ToString(mi.eColor))},
                            {"count", mi.MissionCount}});
  Json rows = Json::array(), entries = Json::array();
  for (const auto& r : t.StageBlocks().Rows())
    rows.push_back(Json{{"id", std::string(blocks::ToString(r.blockInfo.ID))}, {"hp", r.blockInfo.HP}, {"percent", r._isPersent}});
  for (const auto& r : t.GetStageBlock_Debug())
    entries.push_back(Json{{"id", std::string(blocks::ToString(r.blockInfo.ID))},
                           {"color", std::string(blocks::ToString(r.blockInfo.color))}, {"percent", r._isPersent}});
  Json subs = Json::array();
  for (const auto& s : t.MultiMap().Statuses())
    subs.push_back(Json{{"mx", s.mx}, {"my", s.my}, {"on", s._isToggle}, {"order", s._isOrder}, {"red", s.red}});
  Json order = Json::array();
  for (int v : t.GetMultiMap()) order.push_back(v);
  Json big = Json::array();
  for (const auto& o : m.BigObjects()) {
    Json bj = BlockJson(o.info);
    bj["anchor"] = Json::array({o.anchor.x, o.anchor.y});
    big.push_back(bj);
  }
  Json rails = Json::array();
  for (const auto& r : m.Rails())
    rails.push_back(Json{{"x", r.matrix.x}, {"y", r.matrix.y}, {"order", r.order}, {"kind", r.railKind}, {"power", r.power},
                         {"remove", r.isRemove}});
  Json warnings = Json::array();
  for (const auto& w : e->Warnings()) warnings.push_back(w);
  Json spawn = Json::array();
  // The table is looked up by the currently selected etc value; when there is none for it,
  // "spawnTable" stays an empty list.
  if (auto* items = t.GetSpecialItems(t.EtcValue()))
    for (const auto& it : *items) {
      Json sj = BlockJson(it.blockInfo);
      sj["percent"] = it.persent;
      spawn.push_back(sj);
    }
  // How the board is drawn: the drop arrows and tablets over or under the blocks, the conveyor
  // drawn solid, and the drop-direction indicator of the board interface.
  Json drawing{{"arrowsOnTop", m.GravityTop()}, {"tabletsOnTop", m.TabletTop()}, {"railOrder", m.HighlightedRailOrder()}};
  if (e->editorUI) {
    drawing["indicator"] = std::string(board::ToString(e->editorUI->GravityShown()));
    drawing["indicatorAngle"] = e->editorUI->GravityAngle();
  }
  // mapSize packs both sides into one number, width in the tens: 3 wide and 2 high gives 32.
  return Json{{"stage", e->Stage()},
              {"mode", kModes[static_cast<int>(m.Mode())]},
              {"drawing", drawing},
              {"selection", sel},
              {"view", Json::array({m.PreMap().x, m.PreMap().y})},
              {"cells", cells},
              {"missions", missions},
              {"refill", Json{{"rows", rows}, {"entries", entries}, {"red", t.StageBlocks().IsRed()}}},
              {"colours", t.GetBlockCount()},
              {"moves", t.GetMoveCount()},
              {"multimap", Json{{"order", order}, {"subs", subs}, {"mapSize", 10 * m.MapSize().w + m.MapSize().h}}},
              {"objects", Json{{"big", big},
                               {"barricades", Json{{"horizontal", CellList(m.BarricadesHorizontal())},
                                                   {"vertical", CellList(m.BarricadesVertical())}}},
                               {"tunnels", Json{{"entrances", CellList(m.TunnelEntrances())}, {"exits", CellList(m.TunnelExits())}}},
                               {"rails", rails}}},
              {"preview", Json{{"cells", CellList(m.PreviewCells())}, {"green", m.PreviewGreen()}}},
              {"spawnTable", spawn},
              {"score", Json::array({t.score[0], t.score[1], t.score[2]})},
              {"status", e->Status()},
              {"refusal", e->Refusal()},
              {"warnings", warnings},
              {"auto", AutoJson(*e)},
              {"test", TestJson(*e)}};
}

// Paints along a path as a held pointer does: pressed on the first cell, one frame on each
// step, entering a cell only when the path moves to another one.
void Paint(MapEditor& m, const Json& path) {
  if (!path.is_array() || path.empty() || path.size() > 2000) throw DriverError("'paint' must be a list of 1 to 2000 [x, y] cells");
  // The whole path is checked before the first pointer call, so a bad cell halfway along leaves
  // the stage unpainted.
  std::vector<CellPos> cells;
  for (const auto& j : path) {
    CellPos p = CellOf(j, "paint");
    if (!m.IsShown(p)) throw DriverError("cell (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is not in the view");
    cells.push_back(p);
  }
  // Entering comes before pressing, as with a real pointer, which has to be over a cell to press
  // on it.
  m.PointerEnter(cells[0]);
  m.PointerDown(cells[0]);
  m.Frame();
  for (size_t i = 1; i < cells.size(); ++i) {
    // A repeated cell holds the pointer still for a frame. The path (3,3), (3,3), (4,3) runs three
    // frames but makes one exit and one further entry.
    if (!(cells[i] == cells[i - 1])) {
      m.PointerExit(cells[i - 1]);
      m.PointerEnter(cells[i]);
    }
    m.Frame();
  }
  // Ends the stroke; without it the map editor would still take the button as held when the next
  // command moves the pointer.
  m.PointerUp();
}

// Runs the parts of one command in the order written here, whatever the order of the JSON keys: a
// tool is chosen before painting, and painting comes before saving. An error stops at the failing
// part, and the parts before it stay done.
Json Edit(const Json& cmd) {
  auto* e = EditorEngine::GetInstance();
  if (!e) throw DriverError("the editor scene is not loaded (load \"PC_EditorScene\")");
  MapEditor& m = e->Map();
  EditorToggleManager& t = e->Toggles();
  Json out = Json::object();
  // While a test play runs the editing interface is hidden: only the play's own controls answer.
  if (e->IsTestStart())
    for (const auto& [key, value] : cmd.items())
      if (key != "do" && key != "test" && key != "auto" && key != "auto_full")
        throw DriverError("a test play is running: end it with {\"test\": false} before '" + key + "'");
  bool acted = false;
  // Tests that the key is present and notes that the command did something. The value is not
  // looked at, so "clear", "mission_add", "refill_add", "base" and "save" act on presence alone.
  auto has = [&](const char* k) { return cmd.contains(k) && (acted = true); };

  if (has("select")) {
    const Json& s = cmd["select"];
    if (!s.is_object() || !s.contains("id")) throw DriverError("'select' must be {\"id\", \"color\", \"hp\", \"etc\"}");
    EID id = IdOf(s["id"]);
    if (!t.IsOffered(id)) throw DriverError("the palette does not offer '" + std::string(blocks::ToString(id)) + "'");
    // The id goes first because the offered hit points are read after it, for the block now
    // selected.
    t.SetObjectID(id);
    if (s.contains("hp")) {
      int hp = Bounded(s["hp"], "hp", 1, 99);
      const auto& offered = t.OfferedHp();
      if (std::find(offered.begin(), offered.end(), hp) == offered.end()) throw DriverError("hit points " + std::to_string(hp) + " are not offered");
      t.SetHP(hp);
    }
    if (s.contains("color")) t.SetColor(ColorOf(s["color"]));
    if (s.contains("etc")) t.SetEtcValue(Bounded(s["etc"], "etc", 0, 999));
  }
  if (has("tile")) {
    if (!cmd["tile"].is_string()) throw DriverError("'tile' must be a cell kind name");
    // -1 marks that no name matched, since 0 is a cell kind of its own.
    int kind = -1;
    for (int k = 0; k <= 4; ++k)
      if (board::ToString(static_cast<board::ETileKind>(k)) == cmd["tile"].get<std::string>()) kind = k;
    if (kind < 0) throw DriverError("unknown cell kind");
    t.SetException(foundation::ExceptionList::IDTILE, kind);
  }
  if (has("gravity")) {
    // The name lookup yields a direction or nothing, and IsMainDirection then narrows it to the
    // four that a cell can drop in.
    auto d = cmd["gravity"].is_string() ? board::EDirectionFromName(cmd["gravity"].get<std::string>()) : std::nullopt;
    if (!d || !board::IsMainDirection(*d)) throw DriverError("'gravity' must be UP, LEFT, RIGHT or DOWN");
    t.SetException(foundation::ExceptionList::IDGRAVITY, static_cast<int>(*d));
  }
  if (has("clear")) t.SelectIDClear();
  if (has("rail")) {
    const Json& r = cmd["rail"];
    if (!r.is_object()) throw DriverError("'rail' must be {\"kind\", \"order\", \"power\", \"remove\"}");
    int kind = Field(r, "kind", 0, 47, 1);
    // Closes the gap the plain range leaves open: 20 passes the 0 to 47 check above and is refused
    // here.
    if (kind > 12 && kind != 47) throw DriverError("rail 'kind' must be 0 to 12 or 47");
    // A missing or non-boolean "remove" counts as false, so a piece is laid unless removal is
    // asked for explicitly.
    bool remove = r.contains("remove") && r["remove"].is_boolean() && r["remove"].get<bool>();
    t.SetRail(kind, Field(r, "order", -1, 9, 1), Field(r, "power", 0, 9, 1), remove);
    // As the panel's order button does, the chosen conveyor is drawn solid.
    if (r.contains("order")) t.ChangeOrderButton(t.Rail().order);
  }
  if (has("tablet")) {
    const Json& r = cmd["tablet"];
    if (!r.is_object()) throw DriverError("'tablet' must be {\"kind\", \"rotation\"}");
    // Both keys are optional: an empty object chooses kind 0 with rotation 3.
    t.SetTablet(Field(r, "kind", 0, 4, 0), Field(r, "rotation", 0, 3, 3));
  }
  if (has("hover")) m.PointerEnter(CellOf(cmd["hover"], "hover"));
  // Painting precedes "view", so its cells must lie in the view as it was before this command. To
  // paint in another part, send "view" in an earlier command.
  if (has("paint")) Paint(m, cmd["paint"]);
  if (has("view")) {
    const Json& v = cmd["view"];
    if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer())
      throw DriverError("'view' must be [x, y]");
    // Any two integers get this far; the map editor itself decides whether the view may go there,
    // and its text becomes the driver's error.
    std::string error;
    if (!m.ChangePreMap(v[0].get<int>(), v[1].get<int>(), &error)) throw DriverError(error);
  }
  if (has("moves")) t.SetMoveCount(Bounded(cmd["moves"], "moves", 0, 999));
  if (has("colours")) t.SetBlockCount(Bounded(cmd["colours"], "colours", 1, 6));
  if (has("mission")) {
    const Json& s = cmd["mission"];
    if (!s.is_object() || !s.contains("id")) throw DriverError("'mission' must be {\"id\", \"color\", \"count\"}");
    // Without a colour the mission gets NONE and without a count it gets 1. It is set before
    // "mission_add" below, so one command can do both.
    t.SetMission(IdOf(s["id"]), s.contains("color") ? ColorOf(s["color"]) : EColor::NONE, Field(s, "count", 0, 9999, 1));
  }
  if (has("mission_add")) out["added"] = t.ItemAdd();
  if (has("refill_add")) out["added"] = t.StageBlockAdd();
  if (has("refill")) {
    const Json& s = cmd["refill"];
    if (!s.is_object()) throw DriverError("'refill' must be {\"row\", \"percent\"}");
    int row = Field(s, "row", 0, 63, 0);
    // 63 is just a coarse bound on the number; this check against the present rows is what keeps
    // the index valid.
    if (row >= static_cast<int>(t.StageBlocks().Rows().size())) throw DriverError("no refill row " + std::to_string(row));
    t.StageBlocks().BlockPersentChange(static_cast<size_t>(row), Field(s, "percent", 0, 1000, 0));
  }
  // Comes after the percent change, so in one command both row numbers refer to the same list.
  if (has("refill_remove")) out["removed"] = t.StageBlocks().DestroyStageBlock(static_cast<size_t>(Bounded(cmd["refill_remove"], "refill_remove", 0, 63)));
  if (has("multimap")) {
    const Json& s = cmd["multimap"];
    if (!s.is_object()) throw DriverError("'multimap' must be an object");
    if (s.contains("toggle")) {
      const Json& p = s["toggle"];
      if (!p.is_array() || p.size() != 2) throw DriverError("'toggle' must be [mx, my]");
      // Without "on" the sub-map is switched on; with it, just a true boolean does so.
      const bool on = !s.contains("on") || (s["on"].is_boolean() && s["on"].get<bool>());
      t.MultiMap().ToggleChange(Bounded(p[0], "mx", 0, 2), Bounded(p[1], "my", 0, 2), on);
    }
    if (s.contains("order")) {
      const Json& p = s["order"];
      if (!p.is_array() || p.size() != 2) throw DriverError("'order' must be [mx, my]");
      t.MultiMap().MapOrderChange(Bounded(p[0], "mx", 0, 2), Bounded(p[1], "my", 0, 2), Field(s, "value", 0, 99, 0));
    }
    // Shares the key "value" with "order" above but with another default: 1 here, 0 there.
    if (s.contains("setting")) out["accepted"] = t.SetMultiMapSetting(Bounded(s["setting"], "setting", 0, 100000), Field(s, "value", 0, 99, 1));
  }
  if (has("special")) {
    const Json& s = cmd["special"];
    if (!s.is_object()) throw DriverError("'special' must be {\"table\", \"row\", \"percent\"}");
    if (!t.ChangeSpecialWeight(Field(s, "table", 0, 99, 0), static_cast<size_t>(Field(s, "row", 0, 99, 0)), Field(s, "percent", 0, 100, 0)))
      throw DriverError("no such spawn-table row");
  }
  if (has("score")) {
    const Json& s = cmd["score"];
    if (!s.is_array() || s.size() != 3) throw DriverError("'score' must be [s0, s1, s2]");
    for (size_t i = 0; i < 3; ++i) t.score[i] = Bounded(s[i], "score", 0, 99999999);
  }
  if (has("auto")) {
    if (!cmd["auto"].is_boolean()) throw DriverError("'auto' must be true or false");
    e->Auto().AutoModeCheck(cmd["auto"].get<bool>());
  }
  if (has("auto_full")) {
    if (!cmd["auto_full"].is_boolean()) throw DriverError("'auto_full' must be true or false");
    // AutoFullSet flips the switch, so it is called just when the wanted state differs; sending
    // true twice leaves full auto on.
    if (cmd["auto_full"].get<bool>() != EditorAutoModeControll::_isAutoFull) e->Auto().AutoFullSet();
  }
  if (has("test")) {
    if (!cmd["test"].is_boolean()) throw DriverError("'test' must be true (start a test play) or false (back to editing)");
    // ClickGameTest serves both for starting and for ending a play, so asking for the present
    // state is refused; otherwise a second true would end the play. The auto switches are set
    // above, so a play started here begins with them.
    if (cmd["test"].get<bool>() == e->IsTestStart())
      throw DriverError(e->IsTestStart() ? "a test play is already running" : "no test play is running");
    e->ClickGameTest();
  }
  if (has("base")) e->LoadBaseMap();
  // Saving comes before the change of stage, so a command with both saves the stage being edited
  // and then moves on.
  if (has("save")) out["saved"] = e->SaveData();
  if (has("stage")) {
    e->MoveStage(Bounded(cmd["stage"], "stage", EditorEngine::kMinStage, EditorEngine::kMaxStage));
    engine::Driver::RunFrames(2);
  }
  // Reached when no known key was present. An unknown key next to a known one is passed over,
  // except during a test play, where the check at the top refuses it.
  if (!acted) throw DriverError("'edit' needs one of select, tile, gravity, clear, rail, tablet, hover, paint, view, moves, colours, mission, mission_add, refill_add, refill, refill_remove, multimap, special, score, base, save, stage, auto, auto_full, test");
  // Gives the views a frame to catch up, as the board view redraws in LateUpdate, so a dump taken
  // next shows the edit on both sides.
  engine::Driver::RunFrames(1);
  // Looks the engine up again instead of using the pointer from the start, because frames have run
  // since; without an engine the status is empty.
  out["status"] = EditorEngine::GetInstance() ? EditorEngine::GetInstance()->Status() : std::string();
  return out;
}

}  // namespace

// Adds the edit command and the dump section, then wraps the "load" handler registered so far. It
// therefore has to run after that handler is registered; with none to wrap, "load" would just
// return an empty object.
void RegisterEditorDriver() {
  auto& d = engine::Driver::Get();
  d.Register("edit", Edit);
  d.AddDumpSection("editor", Dump);
  // The editor opens on the stage a load names, as the play scene does.
  engine::Driver::Handler previous = d.GetHandler("load");
  d.Register("load", [previous](const Json& cmd) {
    const std::string scene = cmd.value("scene", std::string());
    const bool editor = scene == EditorEngine::kSceneName || scene == EditorEngine::kSelectSceneName;
    // The stage number is set before the wrapped handler runs, so the scene finds it when it
    // starts, and a number out of range is refused before anything loads. For other scenes "stage"
    // is left to the wrapped handler.
    if (editor && cmd.contains("stage"))
      board::StageManager::StageNumber = Bounded(cmd["stage"], "stage", EditorEngine::kMinStage, EditorEngine::kMaxStage);
    Json out = previous ? previous(cmd) : Json::object();
    // Two frames pass before the reply, so the next command meets an editor scene that has already
    // run.
    if (editor) engine::Driver::RunFrames(2);
    return out;
  });
}

}  // namespace editor
