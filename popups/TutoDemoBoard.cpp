/*
 * Animates a small grid of images by changing their sprites, positions, scales and alphas over
 * several frames. The sprite names in the images are the record of what lies where: Get returns
 * them, and Fall and Sweep use them to tell pieces from gaps and fixed blocks. Images stay with
 * their cells; when a piece moves, its sprite name passes to another cell and the images end at
 * home again. Lay has to come first, because it builds the cells and sets the refill that Fall
 * draws from. LateUpdate then hides images left without a sprite.
 */
#include "popups/TutoDemoBoard.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace popups {

using board::CellPos;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

const char* ColourName(char letter) {
  switch (letter) {
    case 'r': return "RED";
    case 'y': return "YELLOW";
    case 'g': return "GREEN";
    case 'b': return "BLUE";
    case 'p': return "PURPLE";
    case 'o': return "ORANGE";
    default: return "NONE";
  }
}

bool InBoard(CellPos p) { return p.x >= 0 && p.y >= 0 && p.x < TutoDemoBoard::kSize && p.y < TutoDemoBoard::kSize; }

// Pieces and specials fall; obstacles on the piece layer stay where they are.
bool Falls(const std::string& sprite) {
  // The name must start with one of these. An empty name matches none, so a gap does not count as
  // a falling piece.
  for (const char* id : {"block.NORMAL.", "block.HORIZONTAL.", "block.VERTICAL.", "block.RHOMBUS.", "block.X.",
                         "block.COLOR_BOMB.", "block.DROP_RELIC"})
    if (sprite.rfind(id, 0) == 0) return true;
  return false;
}

// Eases a 0..1 progress with a slow start and end: 0.25 gives about 0.16, 0.5 stays 0.5, and 1
// stays 1.
float Smooth(float u) { return u * u * (3 - 2 * u); }

}  // namespace

std::string TutoDemoBoard::PieceSprite(char letter) {
  // Without this check an unknown letter would get the picture name "block.NORMAL.NONE.1" instead
  // of an empty cell.
  if (std::string("rygbpo").find(letter) == std::string::npos) return "";
  return Block("NORMAL", letter);
}

std::string TutoDemoBoard::Block(const std::string& id, char colour, int hp) {
  // For example, "HORIZONTAL" with 'b' and the default hp gives "block.HORIZONTAL.BLUE.1".
  return "block." + id + "." + ColourName(colour) + "." + std::to_string(hp);
}

Vec2 TutoDemoBoard::CentreOf(CellPos c) {
  // Row 0 is at the top, so y is turned over: cell (0,0) lies at (-220, 220) and (2,2) at (0, 0).
  // Cells off the board work too, and Fall relies on that for its entry points: row -1 gives y =
  // 330.
  const float mid = (kSize - 1) / 2.f;
  return {(c.x - mid) * kCell, (mid - c.y) * kCell};
}

void TutoDemoBoard::Build() {
  if (!built_) {
    built_ = true;
    // Fall starts new pieces outside the grid; the mask keeps them hidden until they slide in.
    gameObject().AddComponent<ui::RectMask>();
    auto make = [this](const char* name, Vec2 at, float size, const char* sprite) {
      engine::GameObject* g = engine::GameObject::Create(name, &gameObject());
      ui::EnsureRect(*g).Place({0.5f, 0.5f}, {size, size}, at);
      auto* img = g->AddComponent<ui::UIImage>();
      img->sprite = sprite;
      img->raycastTarget = false;
      return img;
    };
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        Cell& c = cells_[static_cast<size_t>(y * kSize + x)];
        c.back = make("Cell", CentreOf({x, y}), kCell, (x + y) % 2 ? "cell.dark" : "cell.light");
        c.mark = make("Mark", CentreOf({x, y}), kCell, "");
      }
    static const char* kLayerNames[3] = {"Floor", "Piece", "Cover"};
    // The layer loop is the outer one, so every floor exists before the first piece and every
    // piece before the first cover. Where later siblings draw over earlier ones, a piece sliding
    // to a neighbour passes above its floor and below its cover.
    for (int layer = 0; layer < 3; ++layer)
      for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
          cells_[static_cast<size_t>(y * kSize + x)].layers[static_cast<size_t>(layer)] =
              make(kLayerNames[layer], CentreOf({x, y}), kCell * 0.96f, "");
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) {
        engine::GameObject* g = engine::GameObject::Create("Label", &gameObject());
        ui::EnsureRect(*g).Place({0.5f, 0.5f}, {kCell, kCell * 0.6f}, CentreOf({x, y}));
        auto* t = g->AddComponent<ui::UIText>();
        t->fontSize = 44;
        t->outline = true;
        t->outlineWidth = 3;
        cells_[static_cast<size_t>(y * kSize + x)].label = t;
      }
    for (int i = 0; i < 16; ++i) sparks_.emplace_back(make("Spark", {0, 0}, kCell * 0.6f, "ui.particle.spark"));
  }
  // From here on the code runs on each call, so Lay can start a new pass on the same objects.
  // Backgrounds keep their pictures, and alpha 0 returns each spark to the pool.
  for (Cell& c : cells_) {
    if (auto* m = c.mark.Get()) m->sprite.clear();
    for (auto& h : c.layers)
      if (auto* img = h.Get()) img->sprite.clear();
    if (auto* t = c.label.Get()) t->text.clear();
  }
  for (auto& h : sparks_)
    if (auto* s = h.Get()) s->color.a = 0;
}

void TutoDemoBoard::Lay(const std::vector<std::string>& rows, const std::string& refill) {
  Build();
  // Missing rows or letters leave their cells empty, as Build has just cleared them; extra ones
  // are ignored.
  for (int y = 0; y < kSize && y < static_cast<int>(rows.size()); ++y)
    for (int x = 0; x < kSize && x < static_cast<int>(rows[static_cast<size_t>(y)].size()); ++x)
      Set({x, y}, Layer::Piece, PieceSprite(rows[static_cast<size_t>(y)][static_cast<size_t>(x)]));
  // Fall takes an index modulo the refill's length, so the string must never be empty. Resetting
  // the index makes each pass bring in the same pieces in the same order.
  refill_ = refill.empty() ? "r" : refill;
  refillNext_ = 0;
  ShowPictured();
}

void TutoDemoBoard::ShowPictured() {
  auto show = [](ui::UIImage* img) {
    // The two values are equal exactly when the object is in the wrong state: active without a
    // picture, or inactive with one. SetActive is called only then.
    if (img && img->gameObject().activeSelf() == img->sprite.empty()) img->gameObject().SetActive(!img->sprite.empty());
  };
  for (Cell& c : cells_) {
    show(c.mark.Get());
    for (auto& h : c.layers) show(h.Get());
  }
}

TutoDemoBoard::Cell* TutoDemoBoard::At(CellPos p) {
  return InBoard(p) ? &cells_[static_cast<size_t>(p.y * kSize + p.x)] : nullptr;
}
const TutoDemoBoard::Cell* TutoDemoBoard::At(CellPos p) const {
  return InBoard(p) ? &cells_[static_cast<size_t>(p.y * kSize + p.x)] : nullptr;
}

ui::UIImage* TutoDemoBoard::Image(CellPos p, Layer layer) const {
  const Cell* c = At(p);
  return c ? c->layers[static_cast<size_t>(layer)].Get() : nullptr;
}

void TutoDemoBoard::Set(CellPos cell, Layer layer, const std::string& sprite) {
  if (auto* img = Image(cell, layer)) {
    img->sprite = sprite;
    // Besides the sprite this restores place, scale and alpha, which a Pop leaves shrunk and
    // faded; otherwise the next picture in the cell would stay invisible.
    Place(img, CentreOf(cell), 1, 1);
  }
}

std::string TutoDemoBoard::Get(CellPos cell, Layer layer) const {
  const ui::UIImage* img = Image(cell, layer);
  return img ? img->sprite : std::string();
}

void TutoDemoBoard::Mark(CellPos cell, const std::string& sprite, Vec2 offset) {
  if (Cell* c = At(cell))
    if (auto* m = c->mark.Get()) {
      m->sprite = sprite;
      const Vec2 centre = CentreOf(cell);
      m->rectTransform().SetAnchoredPosition({centre.x + offset.x, centre.y + offset.y});
    }
}

ui::UIText* TutoDemoBoard::LabelOf(CellPos cell) {
  Cell* c = At(cell);
  return c ? c->label.Get() : nullptr;
}

void TutoDemoBoard::SetLabel(CellPos cell, const std::string& text) {
  if (auto* t = LabelOf(cell)) t->text = text;
}

void TutoDemoBoard::Place(ui::UIImage* image, Vec2 at, float scale, float alpha) {
  // A null image is accepted, so the steps can pass on the result of Image or Spark unchecked.
  if (!image || image->IsDestroyPending()) return;
  // The popup may be closing under a running demo step: its pieces lose their rectangles first.
  auto* rect = image->gameObject().GetComponent<ui::RectTransform>();
  if (!rect) return;
  rect->SetAnchoredPosition(at);
  image->transform().localScale = {scale, scale, 1};
  image->color.a = alpha;
}

ui::UIImage* TutoDemoBoard::Spark(Vec2 at) {
  for (auto& h : sparks_) {
    ui::UIImage* s = h.Get();
    // Alpha doubles as the busy flag: Place claims the spark by setting it to 1, and the step that
    // took it sets it back to 0. With all 16 in use the result is null and the step runs without
    // that spark.
    if (s && s->color.a <= 0) {
      Place(s, at, 1, 1);
      return s;
    }
  }
  return nullptr;
}

engine::Routine TutoDemoBoard::Swap(CellPos a, CellPos b, bool refused) {
  ++steps_;
  ui::UIImage* ia = Image(a, Layer::Piece);
  ui::UIImage* ib = Image(b, Layer::Piece);
  if (!ia || !ib) co_return;
  const Vec2 ca = CentreOf(a), cb = CentreOf(b);
  // A refused swap runs a second leg with the progress reversed, so it takes 0.6 seconds instead
  // of 0.3.
  for (int leg = 0; leg < (refused ? 2 : 1); ++leg) {
    for (float t = 0; t < kStep; t += engine::Time::deltaTime()) {
      float u = Smooth(t / kStep);
      if (leg == 1) u = 1 - u;
      Place(ia, Vec2::Lerp(ca, cb, u), 1, 1);
      Place(ib, Vec2::Lerp(cb, ca, u), 1, 1);
      co_await engine::NextFrame();
    }
  }
  // The sprites change places and the images go home in the same frame, so nothing jumps on screen
  // and each image still belongs to its cell.
  if (!refused) std::swap(ia->sprite, ib->sprite);
  Place(ia, ca, 1, 1);
  Place(ib, cb, 1, 1);
}

engine::Routine TutoDemoBoard::Pop(std::vector<CellPos> cells, Layer layer) {
  ++steps_;
  std::vector<ui::UIImage*> sparks;
  for (CellPos p : cells) sparks.push_back(Spark(CentreOf(p)));
  for (float t = 0; t < kStep; t += engine::Time::deltaTime()) {
    const float u = t / kStep;
    // Grows from 1 to 1.3 in the first 30 percent of the time, then shrinks to 0: at u = 0.65 the
    // scale is 0.65.
    const float scale = u < 0.3f ? 1 + u : 1.3f * (1 - (u - 0.3f) / 0.7f);
    for (CellPos p : cells) Place(Image(p, layer), CentreOf(p), std::max(scale, 0.f), 1 - u * u);
    for (size_t i = 0; i < sparks.size(); ++i) Place(sparks[i], CentreOf(cells[i]), 0.6f + 1.2f * u, 1 - u);
    co_await engine::NextFrame();
  }
  for (CellPos p : cells) Set(p, layer, "");
  for (auto* s : sparks)
    if (s) s->color.a = 0;
}

engine::Routine TutoDemoBoard::Hit(CellPos cell, Layer layer, std::string next) {
  ++steps_;
  ui::UIImage* img = Image(cell, layer);
  if (!img) co_return;
  const Vec2 c = CentreOf(cell);
  for (float t = 0; t < 0.25f; t += engine::Time::deltaTime()) {
    // Swings up to 7 units to each side, about three and a half times in the quarter second.
    Place(img, {c.x + 7.f * std::sin(t * 90.f), c.y}, 1, 1);
    co_await engine::NextFrame();
  }
  Place(img, c, 1, 1);
  // Breaking the layer runs a Pop, which counts as a step of its own, so this path adds two to
  // steps_.
  if (next.empty()) co_await Pop(std::vector<CellPos>(1, cell), layer);
  else img->sprite = next;
}

engine::Routine TutoDemoBoard::Become(CellPos cell, std::string sprite, Layer layer) {
  ++steps_;
  ui::UIImage* img = Image(cell, layer);
  if (!img) co_return;
  ui::UIImage* spark = Spark(CentreOf(cell));
  bool switched = false;
  for (float t = 0; t < kStep; t += engine::Time::deltaTime()) {
    const float u = t / kStep;
    // The picture changes halfway, when the scale is at its peak of 1.35.
    if (!switched && u >= 0.5f) {
      img->sprite = sprite;
      switched = true;
    }
    Place(img, CentreOf(cell), 1 + 0.35f * std::sin(u * 3.14159f), 1);
    Place(spark, CentreOf(cell), 1 + 1.5f * u, 1 - u);
    co_await engine::NextFrame();
  }
  // Needed when a long frame carries t from below the halfway point past kStep: the loop then ends
  // without having switched.
  img->sprite = sprite;
  Place(img, CentreOf(cell), 1, 1);
  if (spark) spark->color.a = 0;
}

engine::Routine TutoDemoBoard::Fall(board::EDirection gravity) {
  ++steps_;
  const bool up = gravity == board::EDirection::UP;
  struct Move {
    ui::UIImage* image;
    Vec2 from, to;
  };
  std::vector<Move> moves;
  for (int x = 0; x < kSize; ++x) {
    // Rows in fall order: the cell the pieces fall toward first.
    std::vector<int> order;
    for (int i = 0; i < kSize; ++i) order.push_back(up ? i : kSize - 1 - i);
    // Each run of cells between fixed blocks settles on its own; only the far run is refilled.
    size_t i = 0;
    while (i < order.size()) {
      std::vector<int> run;
      for (; i < order.size(); ++i) {
        CellPos p{x, order[i]};
        const std::string s = Get(p, Layer::Piece);
        // A block that does not fall stops the column, and so does any cover, even over an
        // ordinary piece or a gap.
        const bool fixed = (!s.empty() && !Falls(s)) || !Get(p, Layer::Cover).empty();
        if (fixed) {
          ++i;
          break;
        }
        run.push_back(order[i]);
      }
      const bool farRun = i >= order.size();
      // The run's pieces are copied out before any cell is written, since the loop below
      // overwrites sprites it would still have to read. Their order is kept: the piece nearest the
      // landing side stays nearest.
      std::vector<std::pair<std::string, int>> pieces;  // sprite, source row
      for (int y : run)
        if (std::string s = Get({x, y}, Layer::Piece); !s.empty()) pieces.emplace_back(s, y);
      int entering = 0;
      for (size_t k = 0; k < run.size(); ++k) {
        CellPos to{x, run[k]};
        ui::UIImage* img = Image(to, Layer::Piece);
        if (k < pieces.size()) {
          img->sprite = pieces[k].first;
          moves.push_back({img, CentreOf({x, pieces[k].second}), CentreOf(to)});
        } else if (farRun) {
          // The index runs on through columns and later falls until the next Lay.
          img->sprite = PieceSprite(refill_[refillNext_++ % refill_.size()]);
          ++entering;
          // New pieces queue up outside the edge. Falling down with two gaps, the first goes from
          // row -1 to row 1 and the second from row -2 to row 0, so both travel two rows.
          const int from = up ? kSize - 1 + entering : -entering;
          moves.push_back({img, CentreOf({x, from}), CentreOf(to)});
        } else {
          img->sprite.clear();
        }
      }
    }
  }
  // The sprites already show the settled board here; only the drawing catches up. Squaring the
  // time makes the pieces speed up: at half time they have covered a quarter of the way.
  for (float t = 0; t < kStep; t += engine::Time::deltaTime()) {
    const float u = std::min(1.f, (t / kStep) * (t / kStep));
    for (const Move& m : moves) Place(m.image, Vec2::Lerp(m.from, m.to, u), 1, 1);
    co_await engine::NextFrame();
  }
  for (const Move& m : moves) Place(m.image, m.to, 1, 1);
}

engine::Routine TutoDemoBoard::Sweep(CellPos through, bool row, int first, int last) {
  ++steps_;
  ui::UIImage* spark = Spark(CentreOf(through));
  std::vector<CellPos> line;
  // The range is cut to the board, so -1 to 9 becomes 0 to 4.
  for (int i = std::max(0, first); i <= std::min(kSize - 1, last); ++i)
    line.push_back(row ? CellPos{i, through.y} : CellPos{through.x, i});
  if (line.empty()) co_return;
  const Vec2 a = CentreOf(line.front()), b = CentreOf(line.back());
  for (float t = 0; t < kStep * 1.5f; t += engine::Time::deltaTime()) {
    const float u = t / (kStep * 1.5f);
    Place(spark, Vec2::Lerp(a, b, u), 1.6f, 1);
    co_await engine::NextFrame();
  }
  if (spark) spark->color.a = 0;
  std::vector<CellPos> hit;
  // Only falling pieces are popped; obstacles in the line keep their pictures.
  for (CellPos p : line)
    if (Falls(Get(p, Layer::Piece))) hit.push_back(p);
  co_await Pop(hit);
}

engine::Routine TutoDemoBoard::Bolts(CellPos from, std::vector<CellPos> targets) {
  ++steps_;
  constexpr int kDots = 5;
  for (CellPos target : targets) {
    std::vector<ui::UIImage*> dots;
    // The dots divide the way into fifths, with the last one on the target and none on the start.
    // They are released before the next target, so one chain at a time draws on the pool.
    for (int i = 1; i <= kDots; ++i)
      dots.push_back(Spark(Vec2::Lerp(CentreOf(from), CentreOf(target), static_cast<float>(i) / kDots)));
    co_await engine::WaitSeconds(0.12f);
    for (auto* d : dots)
      if (d) d->color.a = 0;
  }
  co_await Pop(targets);
}

engine::Routine TutoDemoBoard::Carry(std::vector<CellPos> ring) {
  ++steps_;
  if (ring.size() < 2) co_return;
  std::vector<std::string> before;
  // All names are saved first, because each write at the end replaces a piece that the next cell
  // still needs.
  for (CellPos p : ring) before.push_back(Get(p, Layer::Piece));
  for (float t = 0; t < kStep * 1.5f; t += engine::Time::deltaTime()) {
    const float u = Smooth(t / (kStep * 1.5f));
    for (size_t i = 0; i < ring.size(); ++i)
      Place(Image(ring[i], Layer::Piece), Vec2::Lerp(CentreOf(ring[i]), CentreOf(ring[(i + 1) % ring.size()]), u), 1, 1);
    co_await engine::NextFrame();
  }
  // The last cell hands its piece to the first: a ring holding A, B, C ends as C, A, B. Set also
  // brings the images back to their own cells.
  for (size_t i = 0; i < ring.size(); ++i) Set(ring[(i + 1) % ring.size()], Layer::Piece, before[i]);
}

}  // namespace popups
