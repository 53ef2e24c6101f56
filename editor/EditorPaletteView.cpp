/*
 * Draws the palette, option and stage panels as one tree of widgets, and turns clicks, typed text
 * and keys into calls on the editor engine, its toggle manager and its map. A rebuild reads the
 * editor's values afresh; between rebuilds the view holds only a text signature of them. A click
 * changes the editor and marks the view dirty, and LateUpdate later decides whether Rebuild
 * destroys the old tree and builds the three groups of panels again. Positions are in units of the
 * 1600 by 1000 canvas.
 */
#include "editor/EditorPaletteView.h"

#include <algorithm>
#include <sstream>

#include "board/StageManager.h"
#include "editor/EditorEngine.h"
#include "editor/EditorWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UIImage.h"

namespace editor {

using blocks::EColor;
using blocks::EID;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using foundation::ExceptionList;
using W = EditorWidgets;

namespace {

// Everything the palette shows, so that it is rebuilt only when one of these changed.
std::string Signature(EditorEngine& e) {
  // Changes that do not come from this view's own widgets are noticed through this text, so a
  // newly shown value needs an entry here to be redrawn after such a change. Enums are written as
  // their numbers, and the separators keep neighbouring lists apart.
  const MapEditor& m = e.Map();
  EditorToggleManager& t = e.Toggles();
  std::ostringstream s;
  s << e.Stage() << '|' << static_cast<int>(t.SelectObjectID()) << ',' << static_cast<int>(t.SelectColor()) << ','
    << t.SelectHP() << ',' << t.EtcValue() << ',' << static_cast<int>(t.Exception()) << ',' << t.SelectValue() << '|'
    << t.Rail().railKind << ',' << t.Rail().order << ',' << t.Rail().power << ',' << t.Rail().isRemove << '|' << t.TabletKind() << ',' << t.TabletRotation() << '|'
    << t.GetMoveCount() << ',' << t.GetBlockCount() << '|' << m.PreMap().x << m.PreMap().y << '|';
  for (const auto& r : t.GetMissions()) s << static_cast<int>(r.eID) << ':' << static_cast<int>(r.eColor) << ':' << r.MissionCount << ';';
  s << '|';
  for (const auto& r : t.StageBlocks().Rows()) s << static_cast<int>(r.blockInfo.ID) << ':' << r._isPersent << ';';
  s << t.StageBlocks().IsRed() << '|';
  for (const auto& st : t.MultiMap().Statuses()) s << st._isToggle << st._isOrder << st.red << ';';
  // EtcValue is also the turn count of a time bomb, so it need not name a spawn table; the null
  // check leaves the weights out in that case.
  if (auto* items = t.GetSpecialItems(t.EtcValue()))
    for (const auto& it : *items) s << it.persent << ';';
  s << '|' << e.Status();
  for (const auto& w : e.Warnings()) s << w;
  return s.str();
}

// Left edge of the panels beside the board, which leaves them 660 of the canvas's 1600 units.
constexpr float kLeft = 940.f;

}  // namespace

void EditorPaletteView::Start() { Rebuild(); }

void EditorPaletteView::Update() {
  auto* e = EditorEngine::GetInstance();
  if (!e) return;
  // The keyboard: s saves, the arrows step through the stages, Escape opens the stage list; not
  // while a field takes the keys.
  if (auto* sel = engine::ui::EventSystem::selected())
    if (auto* field = sel->GetComponent<engine::ui::InputField>(); field && field->isFocused()) return;
  if (engine::Input::GetKeyDown('s')) e->SaveData();
  if (engine::Input::GetKeyDown(engine::Key::Left)) e->MoveStage(e->Stage() - 1);
  if (engine::Input::GetKeyDown(engine::Key::Right)) e->MoveStage(e->Stage() + 1);
  if (engine::Input::GetKeyDown(engine::Key::Escape)) e->GoMapSelectStage();
}

void EditorPaletteView::LateUpdate() {
  auto* e = EditorEngine::GetInstance();
  if (!e) return;
  // The version is compared first because it is cheap; the signature is built only when the
  // version moved or a widget set dirty_. The version is stored before the signatures are
  // compared, so a version step that changes nothing shown costs one string and not one in each
  // later frame.
  if (e->Map().Version() == shownVersion_ && !dirty_) return;
  shownVersion_ = e->Map().Version();
  std::string sig = Signature(*e);
  // A dirty view is rebuilt even when the signature is the same: refused text in a field changes
  // nothing in the editor, yet the field must go back to the real value.
  if (!dirty_ && sig == lastSignature_) return;
  lastSignature_ = std::move(sig);
  Rebuild();
}

GameObject* EditorPaletteView::Button(const std::string& name, GameObject* parent, Vec2 topLeft, Vec2 size,
                                      const std::string& label, std::function<void()> fn, const std::string& sprite,
                                      bool selected) {
  // The click runs fn first and then only sets dirty_. The rebuild waits for LateUpdate, so the
  // button is not destroyed by Rebuild while its own callback is still running.
  GameObject* b = W::Button(name, parent, topLeft, size, label, [this, fn = std::move(fn)] {
    fn();
    dirty_ = true;
  }, sprite);
  if (selected)
    if (auto* img = b->GetComponent<engine::ui::UIImage>()) img->color = Color(0.95f, 0.75f, 0.15f, 1);
  return b;
}

void EditorPaletteView::Rebuild() {
  dirty_ = false;
  auto* e = EditorEngine::GetInstance();
  if (!e) return;
  // All widgets hang below this one root, so destroying it removes the whole old view. The handle
  // gives null on the first build, when there is nothing to remove.
  if (GameObject* old = root_.Get()) GameObject::Destroy(old);
  // The box starts at (0, 0) and has the size of the canvas, so the positions used by the three
  // builders are canvas positions.
  GameObject* root = W::Box("EditorPalette", &gameObject(), {0, 0}, {1600, 1000});
  root_ = root;
  BuildPalette(root, *e);
  BuildOptions(root, *e);
  BuildStagePanels(root, *e);
}

void EditorPaletteView::BuildPalette(GameObject* root, EditorEngine& e) {
  // t refers to the engine's own toggle manager, so a callback that captures it by reference
  // reaches the manager itself after this function has returned. Loop values such as id and k are
  // captured by value, because they are gone by the time of the click.
  EditorToggleManager& t = e.Toggles();
  // Top bar over the board.
  Button("PrevStage", root, {20, 10}, {60, 56}, "<", [&e] { e.MoveStage(e.Stage() - 1); });
  W::Text("StageLabel", root, {90, 10}, {200, 56}, 32, "STAGE: " + std::to_string(e.Stage()));
  Button("NextStage", root, {300, 10}, {60, 56}, ">", [&e] { e.MoveStage(e.Stage() + 1); });
  Button("StageSelect", root, {370, 10}, {120, 56}, "Stages", [&e] { e.GoMapSelectStage(); });
  Button("Save", root, {500, 10}, {110, 56}, "Save", [&e] { e.SaveData(); });
  Button("BaseMap", root, {620, 10}, {120, 56}, "Base map", [&e] { e.LoadBaseMap(); });
  // (752, 10) holds the board interface's drop-direction indicator.
  // Typed: a stage to open, and the sub-map to show (0 to 2 across and down).
  W::Field("StageField", root, {820, 10}, {100, 27}, "", [this, &e](const std::string& text) {
    // Text that is no number reads as 0 and fails the range check, so the stage stays. dirty_ is
    // set in either case, and the rebuild empties the field again.
    if (int n = FieldNumber(text); n > 0 && n <= EditorEngine::kMaxStage) e.MoveStage(n);
    dirty_ = true;
  });
  auto view = [this, &e](bool x, const std::string& text) {
    // An empty field is ignored here, since FieldNumber would read it as 0 and the view would jump
    // to column or row 0.
    if (text.empty()) return;
    const int n = FieldNumber(text);
    std::string error;
    const board::CellPos p = e.Map().PreMap();
    // Only one coordinate is typed, so the other is taken from the sub-map now shown. With (1, 2)
    // in view, typing 0 into ViewX asks for (0, 2). A refusal puts the map's own message on the
    // status line, and the rebuild restores the old number.
    if (!e.Map().ChangePreMap(x ? n : p.x, x ? p.y : n, &error)) e.ShowStatus(error, true);
    dirty_ = true;
  };
  W::Field("ViewX", root, {820, 40}, {48, 27}, std::to_string(e.Map().PreMap().x), [view](const std::string& t) { view(true, t); });
  W::Field("ViewY", root, {872, 40}, {48, 27}, std::to_string(e.Map().PreMap().y), [view](const std::string& t) { view(false, t); });

  // Objects, then cell kinds and drop directions.
  const auto ids = t.OfferedIds();
  const float s = 54.f, step = 58.f;
  for (size_t i = 0; i < ids.size(); ++i) {
    const EID id = ids[i];
    // Eleven buttons fit in a row: the last starts at 940 + 58 * 10 = 1520 and ends at 1574. Entry
    // 13 lands in column 2 of the second row.
    const Vec2 at{kLeft + step * static_cast<float>(i % 11), 10 + step * static_cast<float>(i / 11)};
    // The palette has no colour chosen for these ids, so red stands in to find a picture; CLAM and
    // DOUBLE are pictured with 2 hit points. An id with no picture gets its short name as the
    // label.
    EColor shown = id == EID::BIG_SIDE_COLOR || id == EID::NORMAL || id == EID::DROP_RELIC1 ? EColor::RED : EColor::NONE;
    std::string sprite = W::ObjectSprite(id, shown, id == EID::CLAM || id == EID::DOUBLE ? 2 : 1);
    // The chosen object id remains readable while a cell tool is active, so the highlight also
    // asks that no tool is set; otherwise two buttons could look selected.
    const bool selected = t.Exception() == ExceptionList::NONE && t.SelectObjectID() == id;
    Button("Palette_" + std::string(blocks::ToString(id)), root, at, {s, s}, sprite.empty() ? W::ShortName(id) : "",
           [&t, id] { t.SetObjectID(id); }, sprite, selected);
  }
  // Adding 10 before dividing by 11 rounds the row count up: 45 ids take 5 rows and 11 take 1. The
  // row of cell tools starts 6 units below the last object row.
  const float kindsY = 10 + step * static_cast<float>((ids.size() + 10) / 11) + 6;
  for (int k = 0; k <= 4; ++k) {
    const auto kind = static_cast<board::ETileKind>(k);
    const bool selected = t.Exception() == ExceptionList::IDTILE && t.SelectValue() == k;
    GameObject* b = Button("Tile_" + std::string(board::ToString(kind)), root, {kLeft + step * static_cast<float>(k), kindsY},
                           {s, s}, "", [&t, k] { t.SetException(ExceptionList::IDTILE, k); }, W::CellSprite(kind, 0, 0), selected);
    if (kind == board::ETileKind::VOID) W::Text("Void", b, {0, 0}, {s, s}, 16, "VOID");
  }
  // This array fixes the order of the buttons on screen only. The value handed to SetException is
  // the direction's enum number, not its place k in the array.
  static const board::EDirection kDirs[4] = {board::EDirection::DOWN, board::EDirection::LEFT, board::EDirection::RIGHT,
                                             board::EDirection::UP};
  for (int k = 0; k < 4; ++k) {
    const auto d = kDirs[k];
    const bool selected = t.Exception() == ExceptionList::IDGRAVITY && t.SelectValue() == static_cast<int>(d);
    // The arrows start at column 6, which leaves column 5 empty as a gap after the five cell
    // kinds.
    Button("Gravity_" + std::string(board::ToString(d)), root, {kLeft + step * static_cast<float>(6 + k), kindsY}, {s, s}, "",
           [&t, d] { t.SetException(ExceptionList::IDGRAVITY, static_cast<int>(d)); }, W::ArrowSprite(d), selected);
  }
}

void EditorPaletteView::BuildOptions(GameObject* root, EditorEngine& e) {
  EditorToggleManager& t = e.Toggles();
  // This is fixed at 378, whatever the number of objects. Five object rows put the cell tools at
  // 306 to 360, just above it; a sixth row would push them into the options.
  const float y = 10 + 58.f * 6 + 20;
  const EID id = t.SelectObjectID();
  W::Text("SelectionLabel", root, {kLeft, y}, {390, 30}, 22,
          "selected: " + (t.Exception() == ExceptionList::NONE ? std::string(blocks::ToString(id)) : std::string("cell tool")),
          engine::ui::TextAnchor::MiddleLeft);
  float x = kLeft;
  static const char* kSides[4] = {"UP", "LEFT", "RIGHT", "DOWN"};
  for (EColor c : t.OfferedColors()) {
    std::string name = "Color_" + std::string(blocks::ToString(c));
    // For a barricade the colour value stands for a side and indexes kSides, so the colours
    // offered for it must have values 0 to 3.
    std::string label = id == EID::BARRICADE ? kSides[static_cast<int>(c)] : "";
    std::string sprite = id == EID::BARRICADE ? "" : W::ObjectSprite(id, c, std::max(1, t.SelectHP()));
    if (id == EID::BARRICADE) name = "Side_" + std::string(kSides[static_cast<int>(c)]);
    // Sides get a wide button with text. Other ids get a square picture, or the first three
    // letters of the colour's name when there is no picture.
    Button(name, root, {x, y + 34}, {label.empty() ? 54.f : 80.f, 54}, label.empty() && sprite.empty() ? std::string(blocks::ToString(c)).substr(0, 3) : label,
           [&t, c] { t.SetColor(c); }, sprite, t.SelectColor() == c);
    x += label.empty() ? 58.f : 84.f;
  }
  // Hit points start at a fixed column unless the colours reach further. Three colours end at x =
  // 1114, so 1270 is used; six end at 1288, so they start at 1308.
  x = std::max(x + 20, kLeft + 330);
  for (int hp : t.OfferedHp()) {
    Button("Hp_" + std::to_string(hp), root, {x, y + 34}, {44, 54}, std::to_string(hp), [&t, hp] { t.SetHP(hp); }, "",
           t.SelectHP() == hp);
    x += 48;
  }
  const float oy = y + 96;
  // A multi-cell object stays selected until cancelled, so that presses keep placing it.
  if (MapEditor::HasFootprint(id))
    Button("Cancel", root, {kLeft, oy}, {120, 42}, "cancel", [&t] { t.SelectIDClear(); });
  // A time bomb's turns are typed.
  if (id == EID::TIMEBOMB_ICE || id == EID::TIMEBOMB_LAVA) {
    W::Text("EtcLabel", root, {kLeft, oy}, {80, 42}, 20, "turns", engine::ui::TextAnchor::MiddleLeft);
    W::Field("EtcField", root, {kLeft + 80, oy}, {80, 42}, std::to_string(t.EtcValue()), [this, &t](const std::string& s) {
      // Text that is no number becomes 0, and 1200 becomes 999.
      t.SetEtcValue(std::clamp(FieldNumber(s), 0, 999));
      dirty_ = true;
    });
  }
  if (id == EID::RAIL) {
    static const int kKinds[14] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 47};
    // The rail pictures wear the colour of the conveyor being painted.
    Color tint = W::RailColor(t.Rail().order);
    // tint.a is an addition to the base alpha of 0.5 used below: the icons are fully opaque for
    // orders 1 to 8 and half transparent for others.
    tint.a = t.Rail().order >= 1 && t.Rail().order <= 8 ? 0.5f : 0.f;
    for (int k = 0; k < 14; ++k) {
      const int kind = kKinds[k];
      // Kinds 1 to 12 have pictures; 0 and 47 lie outside that range and show only their letter.
      std::string sprite = kind >= 1 && kind <= 12 ? W::RailSprite(kind) : "";
      GameObject* b = Button("RailKind_" + std::to_string(kind), root, {kLeft + 44.f * static_cast<float>(k), oy}, {42, 42},
                             kind == 0 ? "X" : (kind == 47 ? "C" : std::to_string(kind)),
                             [&t, kind] { t.SetRail(kind, t.Rail().order, t.Rail().power, t.Rail().isRemove); }, sprite,
                             t.Rail().railKind == kind);
      if (GameObject* icon = b->FindChild("Icon", false))
        if (auto* img = icon->GetComponent<engine::ui::UIImage>()) img->color = Color(tint.r, tint.g, tint.b, 0.5f + tint.a);
    }
    // The eight order buttons use the same 44-unit step as the kinds above, so the power field can
    // start 10 units after them.
    for (int o = 1; o <= 8; ++o)
      Button("RailOrder_" + std::to_string(o), root, {kLeft + 44.f * static_cast<float>(o - 1), oy + 46}, {42, 36}, std::to_string(o),
             [&t, o] { t.ChangeOrderButton(o); }, "", t.Rail().order == o);
    // How hard the conveyor pushes, and whether its pieces leave the board at the end.
    const float px = kLeft + 44.f * 8 + 10;
    W::Text("RailPowerLabel", root, {px, oy + 46}, {70, 36}, 20, "power", engine::ui::TextAnchor::MiddleLeft);
    W::Field("RailPower", root, {px + 70, oy + 46}, {50, 36}, std::to_string(t.Rail().power), [this, &t, &e](const std::string& s) {
      const int power = FieldNumber(s);
      // A bad power is reported and the rail keeps its old one. SetRail takes all four settings
      // together, so the three that do not change are read back at the time of the edit and passed
      // along.
      if (power < 0 || power > 9) e.ShowStatus("rail power: 0 to 9", true);
      else t.SetRail(t.Rail().railKind, t.Rail().order, power, t.Rail().isRemove);
      dirty_ = true;
    });
    Button("RailRemove", root, {px + 130, oy + 46}, {150, 36}, std::string("remove: ") + (t.Rail().isRemove ? "on" : "off"),
           [&t] { t.SetRail(t.Rail().railKind, t.Rail().order, t.Rail().power, !t.Rail().isRemove); }, "", t.Rail().isRemove);
  } else if (id == EID::TABLET) {
    for (int k = 0; k <= 4; ++k)
      Button("TabletKind_" + std::to_string(k), root, {kLeft + 60.f * static_cast<float>(k), oy}, {56, 56}, "",
             [&t, k] { t.SetTablet(k, t.TabletRotation()); }, "tablet." + std::to_string(k), t.TabletKind() == k);
    static const char* kRot[4] = {"UP", "LEFT", "RIGHT", "DOWN"};
    for (int r = 0; r < 4; ++r)
      Button("TabletRotate_" + std::to_string(r), root, {kLeft + 320.f + 80.f * static_cast<float>(r), oy}, {76, 56}, kRot[r],
             [&t, r] { t.SetTablet(t.TabletKind(), r); }, "", t.TabletRotation() == r);
  } else if (id == EID::SPECIAL_TILE) {
    auto* items = t.GetSpecialItems(t.EtcValue());
    W::Text("SpawnLabel", root, {kLeft, oy}, {200, 40}, 20, "spawn table " + std::to_string(t.EtcValue()),
            engine::ui::TextAnchor::MiddleLeft);
    // items may be null when no table has this number; the loop then draws nothing. Six entries at
    // 72 units each fill the width up to 1572.
    for (size_t i = 0; items && i < items->size() && i < 6; ++i) {
      const auto& it = (*items)[i];
      const float ix = kLeft + 200 + 72.f * static_cast<float>(i);
      W::Image("SpawnIcon" + std::to_string(i), root, {ix, oy}, {40, 40}, W::ObjectSprite(it.blockInfo.ID, it.blockInfo.color, it.blockInfo.HP));
      W::Text("SpawnWeight" + std::to_string(i), root, {ix + 40, oy}, {32, 40}, 18, std::to_string(it.persent));
      const int table = t.EtcValue();
      Button("SpawnMinus" + std::to_string(i), root, {ix, oy + 42}, {34, 24}, "-", [&t, table, i] {
        // The table is looked up again by number at the click, so the step starts from the present
        // weight. Weights move by 5 and stay within 0 to 100: 3 goes down to 0, and 98 goes up to
        // 100.
        if (auto* l = t.GetSpecialItems(table)) t.ChangeSpecialWeight(table, i, std::max(0, (*l)[i].persent - 5));
      });
      Button("SpawnPlus" + std::to_string(i), root, {ix + 36, oy + 42}, {34, 24}, "+", [&t, table, i] {
        if (auto* l = t.GetSpecialItems(table)) t.ChangeSpecialWeight(table, i, std::min(100, (*l)[i].persent + 5));
      });
    }
  }
}

void EditorPaletteView::BuildStagePanels(GameObject* root, EditorEngine& e) {
  EditorToggleManager& t = e.Toggles();
  MapEditor& m = e.Map();
  // The stage panels start at a fixed height below the options, so choosing another object does
  // not move them.
  const float y0 = 560;
  // Moves and colour count.
  W::Text("MovesLabel", root, {kLeft, y0}, {110, 40}, 22, "moves", engine::ui::TextAnchor::MiddleLeft);
  // Both buttons read the count at the click and hold it to 0 to 999 themselves, before it reaches
  // SetMoveCount.
  Button("MovesMinus", root, {kLeft + 110, y0}, {40, 40}, "-", [&t] { t.SetMoveCount(std::max(0, t.GetMoveCount() - 1)); });
  W::Field("MovesField", root, {kLeft + 152, y0}, {56, 40}, std::to_string(t.GetMoveCount()), [this, &t](const std::string& s) {
    t.ChangeMoveText(s);
    dirty_ = true;
  });
  Button("MovesPlus", root, {kLeft + 210, y0}, {40, 40}, "+", [&t] { t.SetMoveCount(std::min(999, t.GetMoveCount() + 1)); });
  W::Text("ColoursLabel", root, {kLeft, y0 + 44}, {110, 40}, 22, "colours", engine::ui::TextAnchor::MiddleLeft);
  Button("ColoursMinus", root, {kLeft + 110, y0 + 44}, {40, 40}, "-", [&t] { t.SetBlockCount(std::max(1, t.GetBlockCount() - 1)); });
  W::Field("ColoursField", root, {kLeft + 152, y0 + 44}, {56, 40}, std::to_string(t.GetBlockCount()), [this, &t, &e](const std::string& s) {
    // Only the six piece colours exist.
    if (!s.empty() && (FieldNumber(s) < 1 || FieldNumber(s) > 6)) e.ShowStatus("colours: 1 to 6", true);
    else t.ChangeBlockCountText(s);
    dirty_ = true;
  });
  Button("ColoursPlus", root, {kLeft + 210, y0 + 44}, {40, 40}, "+", [&t] { t.SetBlockCount(std::min(6, t.GetBlockCount() + 1)); });

  // Missions.
  const float my = y0 + 96;
  Button("MissionAdd", root, {kLeft, my}, {250, 40}, "+ mission", [&t] { t.ItemAdd(); });
  // This is a copy that ends with the function, so the callbacks below take the id and colour by
  // value and not a reference to the row.
  const auto missions = t.GetMissions();
  // Five rows end at y = 908, which keeps them clear of the warnings at 940; further missions are
  // kept but not drawn.
  for (size_t i = 0; i < missions.size() && i < 5; ++i) {
    const auto& mi = missions[i];
    const float ry = my + 44 + 42.f * static_cast<float>(i);
    W::Image("MissionIcon" + std::to_string(i), root, {kLeft, ry}, {40, 40}, W::ObjectSprite(mi.eID, mi.eColor, 1));
    W::Text("MissionCount" + std::to_string(i), root, {kLeft + 44, ry}, {110, 40}, 22,
            std::string(blocks::ToString(mi.eID)).substr(0, 5) + " " + std::to_string(mi.MissionCount));
    const EID id = mi.eID;
    const EColor c = mi.eColor;
    Button("Mission" + std::to_string(i) + "Minus", root, {kLeft + 160, ry}, {40, 40}, "-",
           [&t, id, c] { t.SetMission(id, c, std::max(0, t.Missions().CountOf(id, c) - 1)); });
    Button("Mission" + std::to_string(i) + "Plus", root, {kLeft + 204, ry}, {40, 40}, "+",
           [&t, id, c] { t.SetMission(id, c, t.Missions().CountOf(id, c) + 1); });
  }

  // Refill rows.
  const float rx = kLeft + 280;
  // Only the pieces that can enter the board may be added to the refill.
  if (t.Exception() == ExceptionList::NONE && EditorToggleManager::IsRefillId(t.SelectObjectID()))
    Button("RefillAdd", root, {rx, y0}, {160, 40}, "+ refill", [&t] { t.StageBlockAdd(); });
  const auto& rows = t.StageBlocks().Rows();
  // Six rows end at y = 854, just above the sub-maps at 860.
  for (size_t i = 0; i < rows.size() && i < 6; ++i) {
    const auto& r = rows[i];
    const float ry = y0 + 44 + 42.f * static_cast<float>(i);
    W::Image("RefillIcon" + std::to_string(i), root, {rx, ry}, {40, 40},
             W::ObjectSprite(r.blockInfo.ID, r.blockInfo.ID == EID::NORMAL ? EColor::RED : r.blockInfo.color, r.blockInfo.HP));
    auto* txt = W::Text("RefillWeight" + std::to_string(i), root, {rx + 44, ry}, {60, 40}, 22, std::to_string(r._isPersent) + "%");
    if (t.StageBlocks().IsRed()) txt->color = Color(1, 0, 0, 1);
    // The row of plain pieces shows its weight but gets no buttons.
    if (r.blockInfo.ID == EID::NORMAL) continue;
    Button("Refill" + std::to_string(i) + "Minus", root, {rx + 108, ry}, {40, 40}, "-",
           [&t, i] { t.StageBlocks().BlockPersentChange(i, std::max(0, t.StageBlocks().Rows()[i]._isPersent - 5)); });
    Button("Refill" + std::to_string(i) + "Plus", root, {rx + 152, ry}, {40, 40}, "+",
           [&t, i] { t.StageBlocks().BlockPersentChange(i, t.StageBlocks().Rows()[i]._isPersent + 5); });
    Button("Refill" + std::to_string(i) + "Remove", root, {rx + 196, ry}, {40, 40}, "x", [&t, i] { t.StageBlocks().DestroyStageBlock(i); });
  }

  // Sub-maps: switch on or off, step the order, show it.
  const float gx = kLeft + 280, gy = y0 + 44 + 42 * 6 + 4;
  W::Text("SubMapsLabel", root, {gx - 100, gy}, {100, 30}, 20, "sub-maps");
  // Each sub-map gets three buttons in a cell 120 wide and 34 high, placed as on the map: mx runs
  // across and my runs down.
  for (const auto& st : t.MultiMap().Statuses()) {
    const int mx = st.mx, my2 = st.my;
    const std::string tag = std::to_string(mx) + std::to_string(my2);
    const Vec2 at{gx + 120.f * static_cast<float>(mx), gy + 34.f * static_cast<float>(my2)};
    GameObject* b = Button("SubMap_" + tag, root, at, {50, 32}, st._isToggle ? std::to_string(st._isOrder) : "off",
                           [&t, mx, my2, on = st._isToggle] { t.MultiMap().ToggleChange(mx, my2, !on); }, "", st._isToggle);
    // This comes after Button has applied the selected colour, so red replaces the yellow on a
    // sub-map that shares its order.
    if (st.red)
      if (auto* img = b->GetComponent<engine::ui::UIImage>()) img->color = Color(1, 0, 0, 1);
    Button("SubMapOrder_" + tag, root, {at.x + 52, at.y}, {30, 32}, "+",
           [&t, mx, my2, order = st._isOrder] { t.MultiMap().MapOrderChange(mx, my2, order % 9 + 1); });
    Button("SubMapShow_" + tag, root, {at.x + 84, at.y}, {30, 32}, "o", [&m, mx, my2] { m.ChangePreMap(mx, my2); }, "",
           m.PreMap().x == mx && m.PreMap().y == my2);
  }

  // The score fields: kept while the scene lives, saved nowhere.
  W::Text("ScoreLabel", root, {kLeft + 400, 378}, {70, 30}, 20, "score");
  // A typed score goes straight into the manager without setting dirty_, and the signature does
  // not hold it, so the edit alone causes no rebuild. Text that is no number is stored as 0.
  for (int i = 0; i < 3; ++i)
    W::Field("Score_" + std::to_string(i), root, {kLeft + 470.f + 60.f * static_cast<float>(i), 378}, {56, 30},
             std::to_string(t.score[i]), [&t, i](const std::string& s) { t.score[i] = FieldNumber(s); });

  // What happened, and what the stage lacks.
  std::string warnings;
  // The separator goes in front of each warning but the first, so two warnings read as "a / b" and
  // none leaves the line empty.
  for (const auto& w : e.Warnings()) warnings += (warnings.empty() ? "" : " / ") + w;
  auto* warn = W::Text("Warnings", root, {20, 940}, {1180, 26}, 20, warnings, engine::ui::TextAnchor::MiddleLeft);
  warn->color = Color(1, 0.6f, 0.2f, 1);
  auto* status = W::Text("Status", root, {20, 968}, {1180, 28}, 22, e.Status(), engine::ui::TextAnchor::MiddleLeft);
  status->color = e.StatusIsError() ? Color(1, 0.3f, 0.3f, 1) : Color(0.7f, 1, 0.7f, 1);
}

}  // namespace editor
