/*
 * Reads the running game into a plain snapshot, and picks moves on the stage's board for the
 * walker to send. Look gathers the scene, popups, curtain, moves left, tappable names and toggle
 * states from the driver and the game's managers. Signature turns that snapshot into one line of
 * text, and LeftFrom compares two snapshots, partly through that text. The board helpers keep no
 * state: they read the managers afresh on each call and give a null Json when there is nothing to
 * offer, so callers test for null before using a cell or swap.
 */
#include "tools/walk/WalkScreen.h"

#include <algorithm>

#include "blocks/BlockManager.h"
#include "blocks/GameBlock.h"
#include "board/GameTile.h"
#include "board/LogicManager.h"
#include "board/StageManager.h"
#include "board/EDirection.h"
#include "board/TileManager.h"
#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/driver/Driver.h"
#include "presentation/AnimationManager.h"
#include "presentation/CameraWork.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupManager.h"
#include "scenes/TappableList.h"
#include "engine/ui/Toggle.h"

namespace walk {

namespace {

using engine::Json;

// The driver names what can be tapped in the tap verb's refusal; the walker reads the same list
// that tests and the layout check rely on, rather than a list of its own.
std::vector<std::string> Tappables() {
  // The dump section is preferred, and its answer is final even when the list is empty. Only when
  // no such section is registered is the list cut out of the tap verb's error text.
  std::vector<std::string> out;
  if (auto section = engine::Driver::Get().GetDumpSection("tappable")) {
    const Json list = section();
    if (list.is_array()) {
      for (const Json& n : list) {
        if (n.is_string()) out.push_back(n.get<std::string>());
        else if (n.is_object() && n.contains("name") && n["name"].is_string()) out.push_back(n["name"].get<std::string>());
      }
    }
    return out;
  }
  // The name is meant to match no object, so that the tap is refused and presses nothing. The
  // refusal's text after "tappable: " is then parsed as a JSON array.
  static const Json ask{{"do", "tap"}, {"name", "\x01walker: what is tappable?"}};
  const Json answer = engine::Driver::Get().ExecuteJson(ask);
  const std::string error = answer.value("error", std::string());
  const std::string mark = "tappable: ";
  const size_t at = error.find(mark);
  if (at == std::string::npos) return out;
  const Json list = engine::ParseJson(error.substr(at + mark.size()));
  if (!list.is_array()) return out;
  for (const Json& n : list)
    if (n.is_string()) out.push_back(n.get<std::string>());
  return out;
}

// A longer prefix gives false before std::equal runs, which keeps it from reading past the end of
// v. An empty prefix matches everything.
bool StartsWith(const std::vector<std::string>& v, const std::vector<std::string>& prefix) {
  return v.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), v.begin());
}

}  // namespace

bool WalkScreen::IsStageButton(const std::string& name) { return name.rfind("Stage_", 0) == 0 && name.find('/') == std::string::npos; }

WalkScreen WalkScreen::Look() {
  WalkScreen s;
  engine::Scene* scene = engine::SceneManager::GetActiveScene();
  s.scene = scene ? scene->name() : "";
  engine::Driver& d = engine::Driver::Get();
  if (auto popups = d.GetDumpSection("popups")) {
    const Json list = popups();
    if (list.is_array())
      for (const Json& p : list) s.popups.push_back(p.value("name", std::string("?")));
  }
  if (auto curtain = d.GetDumpSection("curtain")) s.curtain = curtain().value("open", false);
  if (auto* stage = board::StageManager::GetInstance()) s.movesLeft = stage->PreMoveCount;
  s.tappable = Tappables();
  // Signs follow the order of the tappable list, and names without a live object or a Toggle add
  // none. Switching a toggle thus changes the signature even though the tappable names stay the
  // same.
  for (const std::string& name : s.tappable) {
    scenes::TappableList::Entry e;
    if (!scenes::TappableList::Find(name, e) || !e.object) continue;
    if (auto* t = e.object->GetComponent<engine::ui::Toggle>()) s.toggles += t->isOn() ? '+' : '-';
  }
  return s;
}

// Two looks are compared by this text, so the order of popups and tappables counts. Moves left are
// written only from 0 up, since -1 means there is no stage manager.
std::string WalkScreen::Signature() const {
  std::string out = scene + (curtain ? " (curtain)" : "") + " |";
  for (const auto& p : popups) out += " " + p;
  if (movesLeft >= 0) out += " | moves " + std::to_string(movesLeft);
  if (!toggles.empty()) out += " | toggles " + toggles;
  out += " |";
  for (const auto& t : tappable)
    if (!IsStageButton(t)) out += " " + t;
  return out;
}

// With base popups [A], a look at [A, B] has not left, because B merely opened on top, while [B]
// or an empty stack has. Changes in moves, toggles or tappables count only when base had no popup.
bool WalkScreen::LeftFrom(const WalkScreen& base) const {
  if (scene != base.scene) return true;
  if (base.popups.empty()) return Signature() != base.Signature();
  return !StartsWith(popups, base.popups);
}

bool WalkScreen::OnScreen(const std::string& name) {
  engine::GameObject* g = engine::GameObject::Find(name);
  engine::Vec2 p;
  if (!g || !engine::Input::ScreenPointOf(*g, p)) return false;
  return p.x >= 0 && p.y >= 0 && p.x <= engine::Device::ScreenWidth() && p.y <= engine::Device::ScreenHeight();
}

std::vector<engine::GameObject*> WalkScreen::PopupObjects() {
  std::vector<engine::GameObject*> out;
  if (scenes::PopupManager* host = scenes::PopupManager::instance()) {
    for (engine::GameObject* g : host->Stack()) out.push_back(g);
    for (engine::GameObject* g : host->Notices()) out.push_back(g);
  }
  if (scenes::OpeningPopupManager* opening = scenes::OpeningPopupManager::instance())
    if (engine::GameObject* canvas = opening->OpeningPopupCanvas.Get())
      for (const auto& child : canvas->children())
        if (!child->IsDestroyPending()) out.push_back(child.get());
  return out;
}

// All conditions must hold at once: the managers exist, the stage is not ending and has moves
// left, the logic waits for input with no swap under way, and no animation, camera move, bombing
// or shuffle is running.
bool WalkScreen::BoardReady() {
  auto* stage = board::StageManager::GetInstance();
  auto* bm = blocks::BlockManager::GetInstance();
  auto* tiles = board::TileManager::GetInstance();
  auto* logic = board::LogicManager::GetInstance();
  if (!stage || !bm || !tiles || !logic) return false;
  if (stage->VictoryLogicShow || stage->GameClear || stage->PreMoveCount <= 0) return false;
  const char* state = logic->GetStateName();
  if (!state || std::string(state) != "WAITUSERINPUT" || !bm->IsSwapAble || bm->SwapCount() != 0) return false;
  if (presentation::AnimationManager::AnimCount > 0 || presentation::AnimationManager::RainbowCount > 0) return false;
  return !presentation::CameraWork::IsMoving && !tiles->IsBombing() && !tiles->ShuffleOn();
}

Json WalkScreen::PracticeSwap() {
  auto section = engine::Driver::Get().GetDumpSection("practice");
  if (!section) return nullptr;
  const Json p = section();
  if (!p.is_object() || !p.value("active", false) || p.value("condition", std::string()) != "SWAP") return nullptr;
  return p["swap"];
}

Json WalkScreen::RandomCell(uint64_t pick) {
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return nullptr;
  std::vector<const board::GameTile*> cells;
  for (const auto& h : tiles->Tiles())
    if (const board::GameTile* c = h.Get(); c && (c->NormalBlock() || !c->Blocks().empty())) cells.push_back(c);
  if (cells.empty()) return nullptr;
  // The caller passes a raw random number and the remainder makes it an index: pick 17 among 5
  // cells gives index 2. The empty check above keeps the divisor from being zero.
  const board::GameTile* c = cells[pick % cells.size()];
  return Json{{"x", c->Matrix().x}, {"y", c->Matrix().y}};
}

Json WalkScreen::RandomMatchingSwap(uint64_t pick) {
  auto* tiles = board::TileManager::GetInstance();
  if (!tiles) return nullptr;
  const int w = tiles->Width(), h = tiles->Height();
  // The colour of the plain piece on each cell, -1 where there is none.
  std::vector<int> colour(static_cast<size_t>(w * h), -1);
  for (const auto& handle : tiles->Tiles()) {
    const board::GameTile* c = handle.Get();
    if (!c) continue;
    const blocks::GameBlock* b = c->NormalBlock();
    if (!b || b->ID() != blocks::EID::NORMAL || b->Color() == blocks::EColor::NONE) continue;
    bool covered = false;  // something above it that a finger cannot move
    // One block of greater depth on the same cell is enough to rule the piece out; its colour
    // stays -1, so it neither moves nor counts towards a line.
    for (const blocks::GameBlock* other : c->Blocks()) covered = covered || (other && other->Property().depth > b->Property().depth);
    if (covered) continue;
    const int x = c->Matrix().x, y = c->Matrix().y;
    if (x >= 0 && y >= 0 && x < w && y < h) colour[static_cast<size_t>(y * w + x)] = static_cast<int>(b->Color());
  }
  // Cells off the board read as -1 like empty ones. Colours passed to lines are never negative, so
  // its loops stop at the edges without bounds checks of their own.
  auto at = [&](int x, int y) { return x < 0 || y < 0 || x >= w || y >= h ? -1 : colour[static_cast<size_t>(y * w + x)]; };
  // A line of three through (x, y) in colour k, the swapped cells' colours already in place.
  auto lines = [&](int x, int y, int k) {
    // The cell itself is counted once and both directions add to it, so a piece landing between
    // two of its colour gives 3. The count restarts at 1 for the column, as a row and a column do
    // not add up to one line.
    int run = 1;
    for (int i = x - 1; at(i, y) == k; --i) ++run;
    for (int i = x + 1; at(i, y) == k; ++i) ++run;
    if (run >= 3) return true;
    run = 1;
    for (int j = y - 1; at(x, j) == k; --j) ++run;
    for (int j = y + 1; at(x, j) == k; ++j) ++run;
    return run >= 3;
  };
  std::vector<Json> found;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int a = at(x, y);
      if (a < 0) continue;
      // Two directions cover each neighbouring pair once; all four would list every swap twice.
      for (const char* dir : {"RIGHT", "DOWN"}) {
        const board::CellOffset o = board::OffsetOf(*board::EDirectionFromName(dir));
        const int nx = x + o.dx, ny = y + o.dy;
        const int b = at(nx, ny);
        if (b < 0 || a == b) continue;
        // The swap is tried in the colour grid itself, never on the real board, and both cells
        // must be restored before the next trial. In a row 2 2 1 2, swapping the third cell to the
        // right gives 2 2 2 1; lines finds a run of 3 for colour 2 and the swap is kept.
        colour[static_cast<size_t>(y * w + x)] = b;
        colour[static_cast<size_t>(ny * w + nx)] = a;
        if (lines(x, y, b) || lines(nx, ny, a)) found.push_back({{"x", x}, {"y", y}, {"dir", dir}});
        colour[static_cast<size_t>(y * w + x)] = a;
        colour[static_cast<size_t>(ny * w + nx)] = b;
      }
    }
  if (found.empty()) return nullptr;
  return found[pick % found.size()];
}

}  // namespace walk
