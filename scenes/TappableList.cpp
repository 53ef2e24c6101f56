/*
 * Works out which controls a press would reach by testing each one's press point against the
 * canvas items, instead of trusting its active state. Collect gathers the popups and canvas items
 * once, then judges popup controls before the remaining ones; Find resolves a single name and
 * judges it the same way. Both go through Judge, so their verdicts agree. Entries hold raw object
 * pointers, so they must be used before those objects are destroyed.
 */
#include "scenes/TappableList.h"

#include <algorithm>
#include <functional>

#include "engine/core/Device.h"
#include "engine/core/Input.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIGraphic.h"
#include "scenes/OpeningPopupManager.h"
#include "scenes/PopupManager.h"

namespace scenes {

namespace {

using engine::GameObject;

// Visits a parent before its children and skips the whole branch below an inactive object.
void Walk(GameObject& g, const std::function<void(GameObject&)>& fn) {
  if (!g.activeInHierarchy()) return;
  fn(g);
  for (const auto& c : g.children()) Walk(*c, fn);
}

// Disabled handlers and those waiting for destruction do not count, so ClickOwner climbs past them
// to the next ancestor.
bool TakesClicks(GameObject& g) {
  for (const auto& c : g.components())
    if (dynamic_cast<engine::ui::IPointerClickHandler*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyPending())
      return true;
  return false;
}

// What a press on g is handed to, as the pointer routing finds it: g or its nearest ancestor
// that takes clicks.
GameObject* ClickOwner(GameObject* g) {
  for (; g; g = g->parent())
    if (TakesClicks(*g)) return g;
  return nullptr;
}

bool IsControl(GameObject& g) {
  return g.GetComponent<engine::ui::Button>() || g.GetComponent<engine::ui::Toggle>();
}

bool Interactable(GameObject& g) {
  if (auto* b = g.GetComponent<engine::ui::Button>()) return b->IsInteractable();
  if (auto* t = g.GetComponent<engine::ui::Toggle>()) return t->IsInteractable();
  return true;
}

// The root counts as being under itself.
bool IsUnder(const GameObject* g, const GameObject* root) {
  for (; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// The far edges are exclusive: on a screen 1080 wide, x = 1079.5 is inside and x = 1080 is
// outside.
bool OnScreen(engine::Vec2 p) {
  return p.x >= 0 && p.y >= 0 && p.x < float(engine::Device::ScreenWidth()) && p.y < float(engine::Device::ScreenHeight());
}

// The name of what a press takes, popup parts qualified by their popup (top popup first).
std::string NameOf(GameObject* hit, const std::vector<TappableList::AlivePopup>& popups) {
  if (!hit) return {};
  // Goes from the top popup down, so a part is qualified by the uppermost popup that contains it.
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if (hit == it->object) return hit->name();
    if (IsUnder(hit, it->object)) return it->object->name() + "/" + hit->name();
  }
  return hit->name();
}

// Fills where a press lands and whether it reaches the target.
void Judge(TappableList::Entry& e, const std::vector<engine::ui::CanvasItem>& items,
           const std::vector<TappableList::AlivePopup>& popups) {
  // Kept apart from reachability: a disabled button can still be reachable, and callers must check
  // both.
  e.interactable = Interactable(*e.object);
  auto* rt = e.object->GetComponent<engine::ui::RectTransform>();
  const bool onCanvas = rt && e.object->GetComponentInParent<engine::ui::Canvas>();
  if (onCanvas) {
    e.rect = rt->ScreenRect();
    e.point = e.rect.Center();
  } else if (!engine::Input::ScreenPointOf(*e.object, e.point)) {
    // Without a screen point there is nothing to test, so coveredBy stays empty.
    e.reachable = false;
    return;
  }
  const bool onScreen = OnScreen(e.point);
  const engine::ui::CanvasItem* item = onScreen ? engine::ui::CanvasWalk::Hit(items, e.point) : nullptr;
  GameObject* hit = item ? &item->graphic->gameObject() : nullptr;
  if (onCanvas) {
    GameObject* owner = ClickOwner(e.object);
    // The graphic hit is often a child, such as a button's label, so the click owners are compared
    // and not the objects themselves. A label "Text" inside "OkButton" leads up to "OkButton",
    // which makes the button reachable. When nothing above the object takes clicks, a hit on it or
    // on its descendants is enough.
    e.reachable = hit && (owner ? ClickOwner(hit) == owner : IsUnder(hit, e.object));
  } else {
    // An object of the world (a collider) gets the presses the interface lets through.
    e.reachable = onScreen && !hit;
  }
  if (!e.reachable) e.coveredBy = NameOf(hit, popups);
}

// An entry not yet judged: the rest of its fields keep their defaults.
TappableList::Entry Named(std::string name, GameObject& object) {
  TappableList::Entry e;
  e.name = std::move(name);
  e.object = &object;
  return e;
}

}  // namespace

std::vector<TappableList::AlivePopup> TappableList::AlivePopups() {
  std::vector<AlivePopup> out;
  // Either manager may be absent; its popups are then left out.
  if (PopupManager* host = PopupManager::instance()) {
    for (GameObject* g : host->Stack()) out.push_back({g, true});
    for (GameObject* g : host->Notices()) out.push_back({g, false});
  }
  if (OpeningPopupManager* opening = OpeningPopupManager::instance())
    if (GameObject* canvas = opening->OpeningPopupCanvas.Get())
      for (const auto& child : canvas->children())
        if (!child->IsDestroyPending()) out.push_back({child.get(), false});
  return out;
}

std::vector<TappableList::Entry> TappableList::Collect(bool withCovered) {
  // Taken once and shared by all the entries, so they are judged against the same picture of the
  // screen.
  const auto popups = AlivePopups();
  const auto items = engine::ui::CanvasWalk::Collect();
  std::vector<Entry> out;
  std::vector<GameObject*> inPopups;
  auto add = [&](Entry e) {
    Judge(e, items, popups);
    if (e.reachable || withCovered) out.push_back(std::move(e));
  };
  for (const AlivePopup& p : popups)
    Walk(*p.object, [&](GameObject& g) {
      if (!IsControl(g)) return;
      // Recorded before judging, even if the control turns out to be covered; otherwise the second
      // pass would list it again under its bare name.
      inPopups.push_back(&g);
      add(Named(p.object->name() + "/" + g.name(), g));
    });
  engine::Runtime::Get().ForEachObject([&](GameObject& g) {
    if (!g.activeInHierarchy() || g.IsDestroyPending() || !IsControl(g)) return;
    // Controls outside a canvas are left out here, though Find can still resolve them by name.
    if (!g.GetComponentInParent<engine::ui::Canvas>()) return;
    if (std::find(inPopups.begin(), inPopups.end(), &g) != inPopups.end()) return;
    add(Named(g.name(), g));
  });
  return out;
}

engine::Json TappableList::Names() {
  engine::Json out = engine::Json::array();
  // Controls sharing a name each add an entry, so the array can hold duplicates.
  for (const Entry& e : Collect()) out.push_back(e.name);
  return out;
}

bool TappableList::Find(const std::string& name, Entry& out) {
  const auto popups = AlivePopups();
  GameObject* target = nullptr;
  // Only the first slash splits: "Popup_A/Row/Button" looks in "Popup_A" for an object named
  // "Row/Button".
  if (const size_t slash = name.find('/'); slash != std::string::npos) {
    const std::string popupName = name.substr(0, slash), part = name.substr(slash + 1);
    for (auto it = popups.rbegin(); it != popups.rend() && !target; ++it) {
      if (it->object->name() != popupName) continue;
      Walk(*it->object, [&](GameObject& g) {
        // The first match in walk order wins, and the popup itself is excluded. If this popup has
        // no such part, the search goes on to a lower popup of the same name.
        if (!target && &g != it->object && g.name() == part) target = &g;
      });
    }
  } else {
    // The result is not required to be a button or toggle, so a world object with a collider can
    // be found and judged too.
    target = GameObject::Find(name);
  }
  if (!target) return false;
  out = Named(name, *target);
  Judge(out, engine::ui::CanvasWalk::Collect(), popups);
  return true;
}

}  // namespace scenes
