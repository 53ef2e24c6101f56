/*
 * Collects pointer, key and pause events in a queue and turns them into the state and callbacks of
 * one frame. The calls that report events only append; BeginFrame, meant to run once per frame
 * before the state is read, empties the queue, updates the held, down and up sets and offers each
 * pointer event to the consumers by priority. One built-in consumer turns presses into the mouse
 * callbacks of components on the collider that was hit. All of it shares a single InputState. The
 * hit tests of the box and circle colliders are here as well.
 */
#include "engine/core/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <variant>

#include "engine/core/Camera.h"
#include "engine/core/Collider2D.h"
#include "engine/core/Runtime.h"
#include "engine/core/TextEntry.h"

namespace engine {
namespace {

// A tap is a press that BeginFrame releases by itself one frame later.
struct KeyEvent { int key; bool down; bool tap = false; };
struct PauseEvent { bool paused; };
using Event = std::variant<PointerEvent, KeyEvent, PauseEvent>;

struct Consumer {
  int id;
  int priority;
  std::function<bool(const PointerEvent&)> fn;
};

struct InputState {
  std::deque<Event> queue;
  // held lasts from press to release, while down and up hold only the changes of the current
  // frame.
  std::set<int> held, down, up;
  std::set<int> releaseNextFrame;
  bool mouseHeld = false, mouseDown = false, mouseUp = false;
  Vec2 mouse{};
  bool paused = false;
  bool textEntry = false;
  std::vector<Consumer> consumers;
  int nextId = 1;
  std::function<bool(GameObject&, Vec2&)> resolver;
  // The collider press in progress.
  Handle<Collider2D> pressed;
  bool colliderConsumerAdded = false;
};

// Built at the first call, so it can be used from other static initialisers whatever their order.
InputState& S() {
  static InputState s;
  return s;
}

Collider2D* HitCollider(Vec2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vec3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  Collider2D* best = nullptr;
  float bestZ = 0;
  for (Collider2D* c : Runtime::Get().FindObjectsOfType<Collider2D>()) {
    if (!c->enabled() || !c->OverlapPoint(w.xy())) continue;
    float z = c->transform().position().z;
    // The smallest z wins, and at equal z the collider found later: with z values 0, 0 and 5 the
    // second one is chosen.
    if (!best || z <= bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

template <class F> void ForComponents(GameObject& g, F f) {
  // Works on a copy of the list, since a callback may add components and reallocate the original.
  // Each one is checked just before its call, because an earlier callback may have disabled it.
  std::vector<Component*> comps;
  for (auto& c : g.components()) comps.push_back(c.get());
  for (Component* c : comps)
    if (c->isActiveAndEnabled()) f(c);
}

bool ColliderConsumer(const PointerEvent& e) {
  auto& s = S();
  if (e.phase == PointerPhase::Down) {
    Collider2D* hit = HitCollider(e.screen);
    // Stored even when nothing was hit, so that a press on empty space forgets an earlier
    // collider.
    s.pressed = hit;
    if (hit) ForComponents(hit->gameObject(), [](Component* c) { c->OnMouseDown(); });
    return hit != nullptr;
  }
  if (e.phase == PointerPhase::Up) {
    // The handle gives null if the pressed collider has gone since, and the release is then left
    // to the other consumers.
    Collider2D* p = s.pressed.Get();
    s.pressed.Reset();
    if (!p) return false;
    ForComponents(p->gameObject(), [](Component* c) { c->OnMouseUp(); });
    // Counts as a click only if the release is over the same collider as the press; OnMouseUp
    // comes in either case.
    if (HitCollider(e.screen) == p) ForComponents(p->gameObject(), [](Component* c) { c->OnMouseUpAsButton(); });
    return true;
  }
  return false;
}

void EnsureColliderConsumer() {
  auto& s = S();
  if (s.colliderConsumerAdded) return;
  s.colliderConsumerAdded = true;
  // Added before any other consumer, so among those of priority 0 this one is asked first. A
  // consumer that must see the pointer before the colliders needs a priority above 0.
  s.consumers.push_back({s.nextId++, 0, ColliderConsumer});
}

void Dispatch(const PointerEvent& e) {
  EnsureColliderConsumer();
  // A copy, so that a consumer may add or remove consumers while it runs. Such changes count from
  // the next event, and one removed meanwhile can still be called for this one.
  auto consumers = S().consumers;
  // Higher priorities come first, and the stable sort keeps equal ones in the order they were
  // added. The first to return true ends the round.
  std::stable_sort(consumers.begin(), consumers.end(), [](auto& a, auto& b) { return a.priority > b.priority; });
  for (auto& c : consumers)
    if (c.fn(e)) return;
}

}  // namespace

void Input::PointerDown(Vec2 p) { S().queue.push_back(PointerEvent{PointerPhase::Down, p}); }
void Input::PointerMove(Vec2 p) { S().queue.push_back(PointerEvent{PointerPhase::Move, p}); }
void Input::PointerUp(Vec2 p) { S().queue.push_back(PointerEvent{PointerPhase::Up, p}); }
void Input::PointerScroll(Vec2 p, Vec2 notches) { S().queue.push_back(PointerEvent{PointerPhase::Scroll, p, notches}); }
void Input::KeyDown(int key) { S().queue.push_back(KeyEvent{key, true}); }
void Input::KeyUp(int key) { S().queue.push_back(KeyEvent{key, false}); }
void Input::TapKey(int key) { S().queue.push_back(KeyEvent{key, true, true}); }
void Input::AppPause(bool paused) { S().queue.push_back(PauseEvent{paused}); }

Vec2 Input::mousePosition() { return S().mouse; }
// Only button 0 is tracked; any other number answers false.
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().mouseDown; }
bool Input::GetMouseButton(int b) { return b == 0 && S().mouseHeld; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().mouseUp; }
// Asked by several components every frame, nearly always with no key at all.
bool Input::GetKeyDown(int key) {
  const auto& keys = S().down;
  return !keys.empty() && keys.count(key) > 0;
}
bool Input::GetKey(int key) {
  const auto& keys = S().held;
  return !keys.empty() && keys.count(key) > 0;
}
bool Input::GetKeyUp(int key) {
  const auto& keys = S().up;
  return !keys.empty() && keys.count(key) > 0;
}
bool Input::IsPaused() { return S().paused; }
void TextEntry::SetActive(bool active) { S().textEntry = active; }
bool TextEntry::IsActive() { return S().textEntry; }

int Input::AddPointerConsumer(int priority, std::function<bool(const PointerEvent&)> fn) {
  EnsureColliderConsumer();
  int id = S().nextId++;
  S().consumers.push_back({id, priority, std::move(fn)});
  return id;
}

// An id that is not in the list changes nothing.
void Input::RemovePointerConsumer(int id) {
  auto& c = S().consumers;
  c.erase(std::remove_if(c.begin(), c.end(), [&](const Consumer& x) { return x.id == id; }), c.end());
}

void Input::SetScreenPointResolver(std::function<bool(GameObject&, Vec2&)> fn) { S().resolver = std::move(fn); }

// The resolver is asked first. If there is none or it declines, the point comes from the main
// camera, aimed at the collider's offset where the object has one. Without a camera the answer is
// false.
bool Input::ScreenPointOf(GameObject& obj, Vec2& out) {
  if (S().resolver && S().resolver(obj, out)) return true;
  Camera* cam = Camera::main();
  if (!cam) return false;
  Vec3 p = obj.transform().position();
  if (auto* col = obj.GetComponent<Collider2D>()) p = p + Vec3(col->offset, 0);
  Vec3 s = cam->WorldToScreenPoint(p);
  out = {s.x, s.y};
  return true;
}

void Input::BeginFrame() {
  auto& s = S();
  // A frame with no event, nothing pressed or let go last frame and no pointer held has nothing
  // to clear or send: most frames of a play.
  if (s.queue.empty() && !s.mouseHeld && !s.mouseDown && !s.mouseUp && s.down.empty() && s.up.empty() &&
      s.releaseNextFrame.empty())
    return;
  s.down.clear();
  s.up.clear();
  s.mouseDown = s.mouseUp = false;
  // A key tapped in frame N is down and held in N, and up in N+1. If its KeyUp had already
  // arrived, erase finds nothing and the release is not reported twice.
  for (int key : s.releaseNextFrame) {
    if (s.held.erase(key)) s.up.insert(key);
  }
  s.releaseNextFrame.clear();
  // Most frames bring no event, and even an empty deque is an allocation.
  if (!s.queue.empty()) {
    std::deque<Event> events;
    // Events queued by the callbacks below land in the emptied queue and wait for the next frame,
    // so the loop over this batch stays valid and ends.
    events.swap(s.queue);
    std::vector<Component*> pauseTargets;
    for (auto& ev : events) {
      if (auto* p = std::get_if<PointerEvent>(&ev)) {
        // Set before Dispatch, so that callbacks reading mousePosition get the place of this very
        // event. A press and release in one batch leave both mouseDown and mouseUp true and
        // mouseHeld false.
        s.mouse = p->screen;
        if (p->phase == PointerPhase::Down) {
          s.mouseDown = true;
          s.mouseHeld = true;
        } else if (p->phase == PointerPhase::Up) {
          s.mouseUp = true;
          s.mouseHeld = false;
        }
        Dispatch(*p);
      } else if (auto* k = std::get_if<KeyEvent>(&ev)) {
        if (k->down) {
          // A repeated KeyDown for a key already held is not a new press, so GetKeyDown does not
          // fire again.
          if (s.held.insert(k->key).second) s.down.insert(k->key);
          if (k->tap) s.releaseNextFrame.insert(k->key);
        } else if (s.held.erase(k->key)) {
          s.up.insert(k->key);
        }
      } else if (auto* pe = std::get_if<PauseEvent>(&ev)) {
        s.paused = pe->paused;
        for (Component* c : Runtime::Get().FindObjectsOfType<Component>()) pauseTargets.push_back(c);
        // Handles instead of raw pointers, because one component's OnApplicationPause may cause
        // another in the list to go before its turn.
        std::vector<Handle<Component>> handles(pauseTargets.begin(), pauseTargets.end());
        for (auto& h : handles)
          if (Component* c = h.Get(); c && c->isActiveAndEnabled()) c->OnApplicationPause(pe->paused);
        pauseTargets.clear();
      }
    }
  }
  // Drags reach the pressed collider every frame it is held, moved or not.
  if (s.mouseHeld && !s.mouseDown) {
    // The frame of the press itself is left out, so a drag starts at the earliest one frame after
    // OnMouseDown.
    if (Collider2D* p = s.pressed.Get()) ForComponents(p->gameObject(), [](Component* c) { c->OnMouseDrag(); });
  }
}

// The consumers, their ids, the resolver and the last pointer position are kept; only the queue,
// the key and button state, the pause and text flags and the pressed collider are cleared.
void Input::ResetState() {
  auto& s = S();
  s.queue.clear();
  s.held.clear();
  s.down.clear();
  s.up.clear();
  s.releaseNextFrame.clear();
  s.mouseHeld = s.mouseDown = s.mouseUp = false;
  s.paused = false;
  s.textEntry = false;
  s.pressed.Reset();
}

bool BoxCollider2D::OverlapPoint(Vec2 w) const {
  Vec3 c = transform().position();
  Vec3 sc = transform().lossyScale();
  // The absolute value keeps a mirrored object hittable: size 2 at scale -3 gives a half width of
  // 3. Points exactly on the edge count as inside.
  float hw = std::fabs(size.x * sc.x) / 2, hh = std::fabs(size.y * sc.y) / 2;
  float cx = c.x + offset.x * sc.x, cy = c.y + offset.y * sc.y;
  return w.x >= cx - hw && w.x <= cx + hw && w.y >= cy - hh && w.y <= cy + hh;
}

bool CircleCollider2D::OverlapPoint(Vec2 w) const {
  Vec3 c = transform().position();
  Vec3 sc = transform().lossyScale();
  // The larger axis scale is used so that the shape stays a circle: radius 1 at scale (2, -3)
  // becomes 3. The squared distances below save a square root.
  float r = radius * std::max(std::fabs(sc.x), std::fabs(sc.y));
  Vec2 d = w - Vec2{c.x + offset.x * sc.x, c.y + offset.y * sc.y};
  return d.SqrMagnitude() <= r * r;
}

}  // namespace engine
