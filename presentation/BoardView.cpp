#include "presentation/BoardView.h"

#include <array>
#include <string>

#include "board/GameTile.h"
#include "board/TileManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "presentation/Sight.h"

namespace presentation {

using board::ETileKind;

const std::string& BoardView::FloorSprite(const board::GameTile& cell) {
  // Made once: every cell of every play asks.
  static const std::string kVoid, kLadder = "cell.ladder", kLight = "cell.light", kDark = "cell.dark";
  const board::CellPos m = cell.Matrix();
  switch (cell.TileKind()) {
    case ETileKind::VOID: return kVoid;
    case ETileKind::LADDER: return kLadder;
    default: return ((m.x + m.y) % 2 == 0) ? kLight : kDark;
  }
}

void BoardView::DressCell(board::GameTile& cell, engine::Vec2 size) {
  if (auto* r = cell.GetComponent<engine::SpriteRenderer>()) {
    // The board's own floor picture when the catalogue has one, else the checker.
    const std::string& own = cell.backgroundSprite;
    const bool usable = !own.empty() && own != "cell.even" && own != "cell.odd";
    r->SetSprite(usable ? own : FloorSprite(cell));
    r->size = size;
    r->sortingOrder = kCellOrder;
    r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  }
  // The border pieces are drawn on the outside neighbour of the edge they line, so each sits one
  // cell off its cell, in the direction it faces.
  // Made once: every cell of every play is dressed.
  static const struct {
    std::string name;
    std::string sprite;
    float dx, dy;
  } kLines[8] = {{"LineTop", "cell.edge.TOP", 0, 1},
                 {"LineLeft", "cell.edge.LEFT", -1, 0},
                 {"LineRight", "cell.edge.RIGHT", 1, 0},
                 {"LineBottom", "cell.edge.BOTTOM", 0, -1},
                 {"CornerTopLeft", "cell.corner.outer.TL", -1, 1},
                 {"CornerTopRight", "cell.corner.outer.TR", 1, 1},
                 {"CornerBottomLeft", "cell.corner.outer.BL", -1, -1},
                 {"CornerBottomRight", "cell.corner.outer.BR", 1, -1}};
  // The frame runs only along the outline of the playing area in the shown window: a side is
  // open when no playing cell of the window lies beyond it. Cells of other sub-maps stay
  // unframed, or their frame would run off the screen beside the window.
  auto* tiles = board::TileManager::GetInstance();
  const board::CellPos m = cell.Matrix();
  const board::CellPos lt = tiles ? tiles->preViewMap_leftTopTile_matrix : board::CellPos{0, 0};
  auto inWindow = [&](board::CellPos p) {
    return !tiles || (p.x >= lt.x && p.x < lt.x + board::TileManager::kWindow && p.y >= lt.y &&
                      p.y < lt.y + board::TileManager::kWindow);
  };
  const bool playing = cell.TileKind() != ETileKind::VOID && cell.TileKind() != ETileKind::LADDER && inWindow(m);
  auto open = [&](int dx, int dy) {
    const board::GameTile* n = tiles ? tiles->GetTileOrNull({m.x + dx, m.y + dy}) : nullptr;
    return !n || n->TileKind() == ETileKind::VOID || n->TileKind() == ETileKind::LADDER || !inWindow(n->Matrix());
  };
  std::array<bool, 8> show{};
  if (playing) {
    show[0] = open(0, -1);
    show[1] = open(-1, 0);
    show[2] = open(1, 0);
    show[3] = open(0, 1);
    show[4] = show[0] && show[1];
    show[5] = show[0] && show[2];
    show[6] = show[3] && show[1];
    show[7] = show[3] && show[2];
  }
  // By name: a pooled cell's handles to its children do not survive the pool's renaming. One
  // walk over the children finds each piece's first live child of its name.
  std::array<engine::GameObject*, 8> found{};
  for (const auto& ch : cell.gameObject().children()) {
    if (ch->IsDestroyPending()) continue;
    for (size_t i = 0; i < found.size(); ++i)
      if (!found[i] && ch->name() == kLines[i].name) {
        found[i] = ch.get();
        break;
      }
  }
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* line = found[static_cast<size_t>(i)];
    // A cell copied past the pool's first board has no frame pieces yet (the second sub-map of a
    // wide stage): they are made on first use.
    if (!line) {
      if (!show[static_cast<size_t>(i)]) continue;
      line = engine::GameObject::Create(kLines[i].name, &cell.gameObject());
      line->AddComponent<engine::SpriteRenderer>();
    }
    if (line->activeSelf() != show[static_cast<size_t>(i)]) line->SetActive(show[static_cast<size_t>(i)]);
    line->transform().localPosition = {kLines[i].dx * size.x, kLines[i].dy * size.y, 0};
    if (auto* r = line->GetComponent<engine::SpriteRenderer>()) {
      r->SetSprite(kLines[i].sprite);
      r->size = size;
      r->sortingOrder = kBorderOrder;
      r->maskInteraction = engine::SpriteMaskInteraction::None;
    }
  }
  ++dressed_;
}

void BoardView::PlaceMask() {
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return;
  const engine::Vec2 size = tiles->TileSize();
  const board::CellPos lt = tiles->preViewMap_leftTopTile_matrix;
  // From a real cell rather than the board's start corner, so the window lines up with the cells
  // as they are placed.
  engine::Vec3 centre = tiles->WindowCentre();
  for (const auto& h : tiles->Tiles()) {
    if (board::GameTile* t = h.Get()) {
      const board::CellPos m = t->Matrix();
      const engine::Vec3 p = t->GetPosition();
      centre = {p.x + size.x * static_cast<float>(lt.x + 4 - m.x), p.y - size.y * static_cast<float>(lt.y + 4 - m.y), 0};
      break;
    }
  }
  maskCentre_ = centre;
  maskSize_ = {size.x * board::TileManager::kWindow, size.y * board::TileManager::kWindow};
  if (engine::GameObject* maskObj = tiles->gameObject().FindChild("BoardMask", false)) {
    maskObj->transform().SetPosition(centre);
    if (auto* mask = maskObj->GetComponent<engine::SpriteMask>()) {
      mask->size = maskSize_;
      mask->offset = {0, 0};
    }
  }
}

void BoardView::Refresh() {
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return;
  dressed_ = 0;
  const engine::Vec2 size = tiles->TileSize();
  for (const auto& h : tiles->Tiles())
    if (board::GameTile* t = h.Get()) DressCell(*t, size);
  PlaceMask();
  lastCellCount_ = tiles->Tiles().size();
  lastFirstCell_ = tiles->Tiles().empty() ? nullptr : tiles->Tiles().front().Get();
  lastWindowX_ = tiles->preViewMap_leftTopTile_matrix.x;
  lastWindowY_ = tiles->preViewMap_leftTopTile_matrix.y;
}

void BoardView::LateUpdate() {
  // Nothing to dress for a play nobody sees.
  if (!Sight::Seen()) return;
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return;
  const auto& cells = tiles->Tiles();
  const void* first = cells.empty() ? nullptr : cells.front().Get();
  if (cells.size() != lastCellCount_ || first != lastFirstCell_) {
    Refresh();
    return;
  }
  const board::CellPos lt = tiles->preViewMap_leftTopTile_matrix;
  // The window moved to another sub-map: its frame and mask follow.
  if (lt.x != lastWindowX_ || lt.y != lastWindowY_) Refresh();
}

}  // namespace presentation
