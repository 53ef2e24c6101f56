/*
 * Builds the cell widgets once and afterwards changes what they show. Build makes the layers under
 * one parent, fills cells_ and ends with a first Sync. From then on LateUpdate compares the map
 * editor's version with shownVersion_ and calls Sync when they differ, so a change reaches the
 * screen through a new version number. Sync goes through the 81 shown cells and finishes with
 * SyncBigObjects, which draws the objects spanning several cells from two pools of markers that
 * grow on demand.
 */
#include "editor/EditorBoardView.h"

#include <algorithm>
#include <string>

#include "editor/EditImageTile.h"
#include "editor/EditorEngine.h"
#include "editor/EditorWidgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace editor {

using board::CellPos;
using engine::Color;
using engine::GameObject;
using W = EditorWidgets;

namespace {

// DOWN takes the default white, so a cell with a turned drop direction stands out by colour as
// well as by its arrow.
Color ArrowTint(board::EDirection d) {
  switch (d) {
    case board::EDirection::UP: return {1, 0.92156863f, 0.015686275f, 1};
    case board::EDirection::LEFT: return {1, 0, 0, 1};
    case board::EDirection::RIGHT: return {0, 1, 0, 1};
    default: return {1, 1, 1, 1};
  }
}

// An ID not listed gives an empty sprite name. The tablet's picture follows its HP, so HP 2 gives
// "tablet.2".
std::string BigSprite(const board::BlockInfo& b) {
  switch (b.ID) {
    case blocks::EID::BIG_SIDE: return "big.BIG_SIDE.NONE";
    case blocks::EID::BIG_SIDE_COLOR: return "big.BIG_SIDE_COLOR.NONE";
    case blocks::EID::BIG_SIDE_DIRECTION: return "big.BIG_SIDE_DIRECTION.NONE";
    case blocks::EID::GEAR: return "gear.ring";
    case blocks::EID::TABLET: return "tablet." + std::to_string(b.HP);
    default: return "";
  }
}

// Touches the object just when its state really changes, since Sync calls this for many widgets in
// each of the 81 cells. A handle whose object is gone is skipped.
template <class T>
void Show(const engine::Handle<T>& h, bool on) {
  if (T* c = h.Get(); c && c->gameObject().activeSelf() != on) c->gameObject().SetActive(on);
}

}  // namespace

void EditorBoardView::Start() { Build(); }

void EditorBoardView::Build() {
  GameObject* board = W::Box("EditorBoard", &gameObject(), {20, 74}, {kCell * 9, kCell * 9});
  board_ = board;
  const float c = kCell;
  // The floors take the pointer; everything drawn over them lets it through.
  GameObject* floors = W::Box("Floors", board, {0, 0}, {c * 9, c * 9});
  tabletsUnder_ = W::Box("TabletsUnder", board, {0, 0}, {c * 9, c * 9});
  GameObject* contents = W::Box("Contents", board, {0, 0}, {c * 9, c * 9});
  bigOver_ = W::Box("BigObjects", board, {0, 0}, {c * 9, c * 9});
  for (int i = 0; i < 81; ++i) {
    // Row by row from the top left: i = 31 is column 4, row 3, so x = 380 and y = 285.
    const float x = c * static_cast<float>(i % 9), y = c * static_cast<float>(i / 9);
    auto* bg = W::Image("EditCell_" + std::to_string(i), floors, {x, y}, {c - 2, c - 2}, "");
    bg->raycastTarget = true;
    // The index must be the same i that Sync passes to ViewCell, or the pointer would paint
    // another cell than the one drawn here.
    bg->gameObject().AddComponent<EditImageTile>()->index = i;
    GameObject* cell = W::Box("CellContents_" + std::to_string(i), contents, {x, y}, {c - 2, c - 2});
    CellView& v = cells_[static_cast<size_t>(i)];
    v.background = bg;
    // Within the cell the order of creation is the order of drawing: the lower arrow comes before
    // the block layers, the upper arrow after them and the preview last.
    v.kindMark = W::Image("KindMark", cell, {0, 0}, {c - 2, c - 2}, "");
    v.arrowUnder = W::Image("ArrowUnder", cell, {c - 36, c - 36}, {32, 32}, "");
    for (int l = 0; l < kLayers; ++l) {
      // Higher layers are smaller, so the rims of lower ones stay visible: layer 0 is inset by 6
      // and 83 wide, layer 4 by 22 and 51 wide.
      const float inset = 6.f + 4.f * static_cast<float>(l);
      v.layers[static_cast<size_t>(l)] = W::Image("Layer" + std::to_string(l), cell, {inset, inset}, {c - 2 * inset, c - 2 * inset}, "");
      v.layerLabels[static_cast<size_t>(l)] =
          W::Text("LayerLabel" + std::to_string(l), cell, {0, 30.f + 14.f * static_cast<float>(l)}, {c, 22}, 18);
    }
    for (size_t r = 0; r < 2; ++r) v.rails[r] = W::Image("Rail" + std::to_string(r), cell, {0, 0}, {c - 2, c - 2}, "");
    v.arrowOver = W::Image("ArrowOver", cell, {c - 36, c - 36}, {32, 32}, "");
    v.entrance = W::Image("TunnelEntrance", cell, {20, 0}, {56, 44}, "cell.tunnel_entrance");
    v.entranceLabel = W::Text("EntranceLabel", cell, {0, 0}, {40, 40}, 28);
    v.exit = W::Image("TunnelExit", cell, {20, 52}, {56, 44}, "cell.tunnel_exit");
    v.exitLabel = W::Text("ExitLabel", cell, {0, 56}, {40, 40}, 28);
    // The bars are 16 thick and shifted by half of that, so they straddle the border between two
    // cells.
    v.edges[0] = W::Image("EdgeTop", cell, {0, -8}, {c, 16}, "", Color(0.95f, 0.55f, 0.1f, 1));
    v.edges[1] = W::Image("EdgeLeft", cell, {-8, 0}, {16, c}, "", Color(0.95f, 0.55f, 0.1f, 1));
    v.edges[2] = W::Image("EdgeBottom", cell, {0, c - 8}, {c, 16}, "", Color(0.95f, 0.55f, 0.1f, 1));
    v.edges[3] = W::Image("EdgeRight", cell, {c - 8, 0}, {16, c}, "", Color(0.95f, 0.55f, 0.1f, 1));
    v.preview = W::Image("Preview", cell, {0, 0}, {c - 2, c - 2}, "");
  }
  // The first draw is made here because shownVersion_ starts at 0, and LateUpdate would take a map
  // at version 0 as already shown.
  Sync();
}

void EditorBoardView::LateUpdate() {
  auto* engine = EditorEngine::GetInstance();
  if (!engine || !board_.Get() || engine->Map().Version() == shownVersion_) return;
  Sync();
}

void EditorBoardView::Sync() {
  auto* engine = EditorEngine::GetInstance();
  if (!engine || !board_.Get()) return;
  const MapEditor& map = engine->Map();
  shownVersion_ = map.Version();
  const auto& preview = map.PreviewCells();
  auto has = [](const std::vector<CellPos>& list, CellPos p) { return std::find(list.begin(), list.end(), p) != list.end(); };
  for (int i = 0; i < 81; ++i) {
    CellView& v = cells_[static_cast<size_t>(i)];
    const CellPos p = map.ViewCell(i);
    const EditTile& t = map.Cell(p);
    // START and END cells are board cells like any other: the floor, with their mark over it.
    const bool marked = t.kind == board::ETileKind::START || t.kind == board::ETileKind::END;
    if (auto* bg = v.background.Get()) {
      bg->sprite = W::CellSprite(marked ? board::ETileKind::NORMAL : t.kind, p.x, p.y);
      bg->color = t.kind == board::ETileKind::VOID ? Color(0.07f, 0.08f, 0.11f, 1) : Color::White();
    }
    if (auto* mark = v.kindMark.Get()) mark->sprite = marked ? W::CellSprite(t.kind, p.x, p.y) : "";
    Show(v.kindMark, marked);
    // Slots fill from the lowest depth without gaps: blocks on two distant depths use slots 0 and
    // 1. Blocks beyond kLayers are left undrawn.
    size_t l = 0;
    for (const auto& [depth, b] : t.blockDictionary) {
      if (l >= static_cast<size_t>(kLayers)) break;
      const std::string sprite = W::ObjectSprite(b.ID, b.color, b.HP);
      if (auto* img = v.layers[l].Get()) {
        img->sprite = sprite;
        img->color = b.ID == blocks::EID::INVISIBLE_BOX ? Color(1, 0.92156863f, 0.015686275f, 1) : Color::White();
      }
      Show(v.layers[l], !sprite.empty());
      // The short name stands in for a block without a sprite; for the others the label is set but
      // hidden.
      if (auto* label = v.layerLabels[l].Get()) label->text = W::ShortName(b.ID);
      Show(v.layerLabels[l], sprite.empty());
      ++l;
    }
    // Hides the slots that an earlier draw may have filled for another cell or a fuller one.
    for (; l < static_cast<size_t>(kLayers); ++l) {
      Show(v.layers[l], false);
      Show(v.layerLabels[l], false);
    }
    for (const auto* arrow : {&v.arrowUnder, &v.arrowOver})
      if (auto* a = arrow->Get()) {
        a->sprite = W::ArrowSprite(t.drop);
        a->color = ArrowTint(t.drop);
      }
    Show(v.arrowOver, map.GravityTop());
    Show(v.arrowUnder, !map.GravityTop());
    // A negative label means the cell is no such tunnel end; its text is still set but stays
    // hidden.
    const int entrance = map.TunnelLabel(p, true), exit = map.TunnelLabel(p, false);
    Show(v.entrance, entrance >= 0);
    Show(v.entranceLabel, entrance >= 0);
    if (auto* lbl = v.entranceLabel.Get()) lbl->text = std::to_string(entrance);
    Show(v.exit, exit >= 0);
    Show(v.exitLabel, exit >= 0);
    if (auto* lbl = v.exitLabel.Get()) lbl->text = std::to_string(exit);
    const int col = i % 9, row = i / 9;
    // A barricade is kept as the top or left edge of a cell, so a cell's bottom edge is the top
    // edge of the cell below. Just the last row and column draw that far side, as no shown
    // neighbour does it for them.
    Show(v.edges[0], has(map.BarricadesHorizontal(), p));
    Show(v.edges[1], has(map.BarricadesVertical(), p));
    Show(v.edges[2], row == 8 && has(map.BarricadesHorizontal(), {p.x, p.y + 1}));
    Show(v.edges[3], col == 8 && has(map.BarricadesVertical(), {p.x + 1, p.y}));
    size_t r = 0;
    for (const auto& rail : map.Rails()) {
      // A cell has two rail slots, filled in the order of the list; a further piece on the same
      // cell is not drawn.
      if (!(rail.matrix == p) || r >= v.rails.size()) continue;
      if (auto* img = v.rails[r].Get()) {
        img->sprite = W::RailSprite(rail.railKind);
        Color tint = W::RailColor(rail.order);
        // The conveyor picked in the rail tool stands out; the others are faint.
        tint.a = rail.order == map.HighlightedRailOrder() ? 1.f : 0.5f;
        img->color = tint;
      }
      Show(v.rails[r++], true);
    }
    for (; r < v.rails.size(); ++r) Show(v.rails[r], false);
    const bool inPreview = has(preview, p);
    if (auto* pv = v.preview.Get()) pv->color = map.PreviewGreen() ? Color(0, 1, 0, 0.4f) : Color(1, 0, 0, 0.4f);
    Show(v.preview, inPreview);
  }
  SyncBigObjects();
}

void EditorBoardView::SyncBigObjects() {
  // Relies on Sync having found the engine, so the pointer is not checked again.
  const MapEditor& map = EditorEngine::GetInstance()->Map();
  size_t under = 0, over = 0;
  for (const BigObject& o : map.BigObjects()) {
    // The anchor alone decides whether an object is drawn, wherever the rest of its footprint
    // lies.
    if (!map.IsShown(o.anchor)) continue;
    // Tablets lie under the blocks unless their tool is open.
    const bool below = o.info.ID == blocks::EID::TABLET && !map.TabletTop();
    auto& pool = below ? underMarkers_ : overMarkers_;
    size_t& used = below ? under : over;
    GameObject* parent = below ? tabletsUnder_.Get() : bigOver_.Get();
    if (!parent) continue;
    const Footprint f = map.FootprintOf(o.info.ID, o.info.HP, o.info.ETC);
    const CellPos origin = map.ViewOrigin();
    // The pool grows by one marker when all are in use; later draws reuse it, with sprite, tint
    // and place set anew.
    if (used == pool.size())
      pool.push_back(W::Image(std::string(below ? "TabletUnder" : "BigObject") + std::to_string(used), parent, {0, 0}, {kCell, kCell}, ""));
    auto* img = pool[used].Get();
    ++used;
    if (!img) continue;
    img->gameObject().SetActive(true);
    img->sprite = BigSprite(o.info);
    img->color = o.info.ID == blocks::EID::BIG_SIDE_COLOR ? W::PieceTint(o.info.color) : Color(1, 1, 1, 0.9f);
    auto& rect = engine::ui::EnsureRect(img->gameObject());
    // The place counts from the view's top-left cell with y negated: an anchor two cells right and
    // three down lies at 190, -285. A footprint side below 1 is drawn as one cell.
    rect.Place({0, 1}, {kCell * static_cast<float>(std::max(1, f.w)), kCell * static_cast<float>(std::max(1, f.h))},
               {kCell * static_cast<float>(o.anchor.x - origin.x), -kCell * static_cast<float>(o.anchor.y - origin.y)},
               {0, 1});
  }
  // Markers past the used count belong to objects since removed, scrolled away or moved to the
  // other pool.
  for (size_t k = under; k < underMarkers_.size(); ++k) Show(underMarkers_[k], false);
  for (size_t k = over; k < overMarkers_.size(); ++k) Show(overMarkers_[k], false);
}

}  // namespace editor
