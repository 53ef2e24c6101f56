/*
 * Turns raw pointer events into handler calls on interface objects. HandlePointer sends each phase
 * to a function that finds the object under the point through a fresh canvas walk, then climbs its
 * parents to the nearest one with a matching handler. One static State carries the press from
 * OnDown through OnMove to OnUp, holding its objects by handle because handlers may destroy them.
 * The returned bool says whether the interface took the event.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Graphics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UiDraw.h"

namespace engine::ui {
namespace {

struct State {
  bool hooked = false;
  float dragThreshold = 10.f;
  PointerEventData data;
  bool pressActive = false;
  std::vector<Handle<GameObject>> hovered;  // deepest first
  Handle<GameObject> selected;
};

State& S() {
  static State s;
  return s;
}

template <class I> bool Has(GameObject& g) {
  for (auto& c : g.components())
    if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled() && !c->IsDestroyPending()) return true;
  return false;
}

// Starts at g itself, so a press on a label inside a button reaches the button when the label has
// no handler of its own.
template <class I> GameObject* FindHandler(GameObject* g) {
  for (; g; g = g->parent())
    if (Has<I>(*g)) return g;
  return nullptr;
}

// Calls f on every enabled component of obj that implements I; handlers may destroy anything.
template <class I, class F> bool Execute(GameObject* obj, F f) {
  if (!obj) return false;
  // Handles are gathered before any call, so the loop does not depend on the component list
  // staying the same. Enabled state is checked just before each call, which skips a component that
  // an earlier handler switched off.
  std::vector<Handle<Component>> comps;
  for (auto& c : obj->components())
    if (dynamic_cast<I*>(c.get())) comps.emplace_back(c.get());
  bool any = false;
  for (auto& h : comps) {
    Component* c = h.Get();
    if (!c || !c->isActiveAndEnabled()) continue;
    f(*dynamic_cast<I*>(c));
    any = true;
  }
  return any;
}

std::vector<GameObject*> Chain(GameObject* g) {
  std::vector<GameObject*> out;
  for (; g; g = g->parent()) out.push_back(g);
  return out;
}

// Compares the old and new parent chains. An object in both gets neither exit nor enter, so moving
// between two children of one button does not disturb the button.
void UpdateHover(GameObject* deepest) {
  auto& s = S();
  std::vector<GameObject*> now = Chain(deepest);
  s.data.pointerEnter = deepest;
  std::vector<Handle<GameObject>> old;
  old.swap(s.hovered);
  for (auto& h : old) {
    GameObject* g = h.Get();
    if (g && std::find(now.begin(), now.end(), g) == now.end())
      Execute<IPointerExitHandler>(g, [&](IPointerExitHandler& x) { x.OnPointerExit(s.data); });
  }
  // The chain runs deepest first, so counting down enters parents before children; the exits above
  // go child first.
  for (size_t i = now.size(); i-- > 0;) {
    GameObject* g = now[i];
    bool was = std::any_of(old.begin(), old.end(), [&](auto& h) { return h.Refers(g); });
    if (!was) Execute<IPointerEnterHandler>(g, [&](IPointerEnterHandler& x) { x.OnPointerEnter(s.data); });
  }
  // Handlers above may have destroyed objects of the chain; keep only the live ones.
  for (GameObject* g : now) s.hovered.emplace_back(g);
}

// Each call walks every canvas again, so callers asking several times a frame pay for it each
// time.
GameObject* HitObject(Vec2 p) {
  auto items = CanvasWalk::Collect();
  const CanvasItem* hit = CanvasWalk::Hit(items, p);
  return hit ? &hit->graphic->gameObject() : nullptr;
}

void Deselect() {
  auto& s = S();
  GameObject* g = s.selected.Get();
  // Cleared before the handler runs, so an OnDeselect that checks or changes the selection does
  // not find itself still selected.
  s.selected.Reset();
  if (g) Execute<IDeselectHandler>(g, [](IDeselectHandler& x) { x.OnDeselect(); });
}

// Returns true for any graphic hit, even one with no handlers, so a plain panel still takes the
// press. A miss drops the selection and does not start a press.
bool OnDown(Vec2 p) {
  auto& s = S();
  GameObject* hit = HitObject(p);
  s.data.position = p;
  s.data.delta = {};
  if (!hit) {
    Deselect();
    return false;
  }
  s.pressActive = true;
  s.data.pressPosition = p;
  s.data.pressHit = hit;
  s.data.dragging = false;
  s.data.eligibleForClick = true;
  UpdateHover(hit);
  GameObject* down = FindHandler<IPointerDownHandler>(hit);
  // An object that handles only clicks still becomes the pressed one, so OnUp can click it.
  GameObject* press = down ? down : FindHandler<IPointerClickHandler>(hit);
  // The selection survives a press on the selected object or on anything inside it.
  if (GameObject* sel = s.selected.Get()) {
    auto chain = Chain(hit);
    if (std::find(chain.begin(), chain.end(), sel) == chain.end()) Deselect();
  }
  s.data.pointerPress = press;
  s.data.pointerDrag = FindHandler<IDragHandler>(hit);
  if (down) Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& x) { x.OnPointerDown(s.data); });
  if (GameObject* d = s.data.pointerDrag.Get())
    Execute<IInitializeDragHandler>(d, [&](IInitializeDragHandler& x) { x.OnInitializePotentialDrag(s.data); });
  return true;
}

bool OnMove(Vec2 p) {
  auto& s = S();
  // Without a press only hover is updated, and the move is not claimed. During a press every move
  // is claimed, even outside the interface.
  if (!s.pressActive) {
    // A pointer that hovers (a desktop mouse) still enters and leaves what lies under it.
    UpdateHover(HitObject(p));
    return false;
  }
  s.data.delta = p - s.data.position;
  s.data.position = p;
  UpdateHover(HitObject(p));
  GameObject* drag = s.data.pointerDrag.Get();
  // Distance is measured from the press, not from the last move. With the threshold at 10, a press
  // at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag.
  if (drag && !s.data.dragging && Vec2::Distance(p, s.data.pressPosition) >= s.dragThreshold) {
    s.data.dragging = true;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& x) { x.OnBeginDrag(s.data); });
    GameObject* press = s.data.pointerPress.Get();
    if (press && press != drag) {
      // The drag belongs to something else (a scroll view around a button): the button lets go.
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& x) { x.OnPointerUp(s.data); });
      s.data.pointerPress.Reset();
    }
    // Dropped even when the pressed object is also the dragged one; that object still gets its
    // pointer-up in OnUp, but no click.
    s.data.eligibleForClick = false;
  }
  // The handle is read again because the handlers above may have destroyed the object. The move
  // that begins a drag also sends the first OnDrag.
  if (s.data.dragging)
    if (GameObject* d = s.data.pointerDrag.Get()) Execute<IDragHandler>(d, [&](IDragHandler& x) { x.OnDrag(s.data); });
  return true;
}

bool OnUp(Vec2 p) {
  auto& s = S();
  if (!s.pressActive) return false;
  s.data.delta = p - s.data.position;
  s.data.position = p;
  GameObject* hit = HitObject(p);
  if (GameObject* press = s.data.pointerPress.Get()) {
    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& x) { x.OnPointerUp(s.data); });
    // A click needs the release to land on something whose nearest click handler is the pressed
    // object. With no drag handler in the chain, the pointer may wander off and come back and
    // still click.
    if (s.data.eligibleForClick && press->activeInHierarchy() && FindHandler<IPointerClickHandler>(hit) == press)
      Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& x) { x.OnPointerClick(s.data); });
  }
  if (s.data.dragging)
    if (GameObject* d = s.data.pointerDrag.Get())
      Execute<IEndDragHandler>(d, [&](IEndDragHandler& x) { x.OnEndDrag(s.data); });
  // A finger that lifts is over nothing.
  UpdateHover(nullptr);
  // Cleared last, so the up, click, end-drag and exit handlers above still see the press data.
  s.pressActive = false;
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  s.data.pointerPress.Reset();
  s.data.pointerDrag.Reset();
  s.data.pressHit.Reset();
  return true;
}

// The wheel goes to the first handler up from what lies under the pointer; a press in progress
// is left as it is.
bool OnScroll(Vec2 p, Vec2 notches) {
  auto& s = S();
  GameObject* hit = HitObject(p);
  if (!hit) return false;
  // Set only for the length of the call, so later events do not carry an old wheel step.
  s.data.scrollDelta = notches;
  if (GameObject* h = FindHandler<IScrollHandler>(hit))
    Execute<IScrollHandler>(h, [&](IScrollHandler& x) { x.OnScroll(s.data); });
  s.data.scrollDelta = {};
  return true;
}

// Fails for an object without a rectangle or outside any canvas, leaving out untouched.
bool ResolveScreenPoint(GameObject& obj, Vec2& out) {
  auto* rt = obj.GetComponent<RectTransform>();
  if (!rt || !obj.GetComponentInParent<Canvas>()) return false;
  out = rt->ScreenRect().Center();
  return true;
}

}  // namespace

void EventSystem::Ensure() {
  auto& s = S();
  // The reset hook below clears the pointer state but leaves hooked set, so calling Ensure again
  // registers nothing twice.
  if (s.hooked) return;
  s.hooked = true;
  Input::AddPointerConsumer(kPointerPriority, &EventSystem::HandlePointer);
  Input::SetScreenPointResolver(&ResolveScreenPoint);
  Graphics::Get().AddOverlay(UiDraw::kOverlayOrder, &UiDraw::Paint);
  Runtime::AddResetHook([] {
    auto& st = S();
    st.data = {};
    st.pressActive = false;
    st.hovered.clear();
    st.selected.Reset();
    st.dragThreshold = 10.f;
  });
}

bool EventSystem::HandlePointer(const PointerEvent& e) {
  switch (e.phase) {
    case PointerPhase::Down: return OnDown(e.screen);
    case PointerPhase::Move: return OnMove(e.screen);
    case PointerPhase::Up: return OnUp(e.screen);
    case PointerPhase::Scroll: return OnScroll(e.screen, e.scroll);
  }
  return false;
}

bool EventSystem::IsPointerOverGameObject() { return IsPointerOverGameObject(Input::mousePosition()); }
bool EventSystem::IsPointerOverGameObject(Vec2 p) { return HitObject(p) != nullptr; }
GameObject* EventSystem::RaycastTop(Vec2 p) { return HitObject(p); }

float EventSystem::dragThreshold() { return S().dragThreshold; }
void EventSystem::SetDragThreshold(float px) { S().dragThreshold = std::max(0.f, px); }

GameObject* EventSystem::selected() { return S().selected.Get(); }
void EventSystem::SetSelected(GameObject* obj) {
  auto& s = S();
  if (s.selected.Refers(obj)) return;
  Deselect();
  // Stored after Deselect, so obj stands even if the old object's handler changes the selection.
  s.selected = obj;
}

const PointerEventData& EventSystem::pointer() { return S().data; }

}  // namespace engine::ui
