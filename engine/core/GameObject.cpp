/*
 * Builds the object tree and decides when components wake, sleep and leave. Ownership runs
 * downward through unique_ptr lists: a scene's roots or a parent's children hold each object, so
 * every move detaches the owning pointer from one list and puts it in another. World position,
 * rotation and scale are not stored but worked out by walking the parent links. The active state
 * is cached per object and pushed down the tree when a flag or a parent changes, and that push
 * brings the enable and disable callbacks. Runtime supplies the scenes, the per-frame lists, the
 * coroutines and the queue of objects waiting to wake.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

PrefabRef MakePrefab(std::string name, std::function<void(GameObject&)> build) {
  return std::make_shared<const Prefab>(Prefab{std::move(name), std::move(build)});
}

// ---------------------------------------------------------------- Transform

namespace {

// One level of a transform: scale, then rotate about z, then translate; z only adds up.
inline Vec3 ApplyLocal(const Transform& t, Vec3 p) {
  // Worked example: the point (1, 0) with scale 2, rotation 90 and position (5, 0) is scaled to
  // (2, 0), turned to (0, 2) and moved to (5, 2).
  float rad = t.localRotation * kDeg2Rad;
  // Most objects never turn, and sin(+-0) = +-0, cos(0) = 1 exactly: the same sums, no calls.
  float c = 1.f, s = rad;
  if (rad != 0.f) c = std::cos(rad), s = std::sin(rad);
  float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
  return {t.localPosition.x + x * c - y * s, t.localPosition.y + x * s + y * c, t.localPosition.z + p.z * t.localScale.z};
}

// One level undone: the inverse steps of ApplyLocal, in reverse.
inline Vec3 UnapplyLocal(const Transform& t, Vec3 p) {
  p = p - t.localPosition;
  float rad = -t.localRotation * kDeg2Rad;
  float c = 1.f, s = rad;
  if (rad != 0.f) c = std::cos(rad), s = std::sin(rad);
  Vec3 r{p.x * c - p.y * s, p.x * s + p.y * c, p.z};
  // A scale smaller than 1e-8 in size is replaced by 1e-8, so a flattened axis gives a very large
  // number instead of a division by zero.
  auto safe = [](float v) { return std::fabs(v) < 1e-8f ? 1e-8f : v; };
  // Dividing by an unscaled 1 changes nothing, bit for bit.
  auto unscale = [&](float v, float scale) { return scale == 1.f ? v : v / safe(scale); };
  return {unscale(r.x, t.localScale.x), unscale(r.y, t.localScale.y), unscale(r.z, t.localScale.z)};
}

}  // namespace

// Climbs from this transform to the root, each level turning its local space into that of its
// parent; the result of the last level is in world space.
Vec3 Transform::TransformPoint(Vec3 p) const {
  for (const Transform* t = this; t; t = t->parent()) p = ApplyLocal(*t, p);
  return p;
}

// The levels must be undone from the root downward, the opposite order to TransformPoint, so the
// recursion goes up to the parent first and undoes this level last.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  Vec3 p = world;
  if (Transform* par = parent()) p = par->InverseTransformPoint(world);
  return UnapplyLocal(*this, p);
}

// Starts at localPosition, already in the parent's space: an object's own scale and rotation do
// not move its own origin.
Vec3 Transform::position() const {
  Vec3 p = localPosition;
  for (const Transform* t = parent(); t; t = t->parent()) p = ApplyLocal(*t, p);
  return p;
}

// Stores the world point in the parent's space, so that position() gives it back afterwards; a
// root has no parent space and takes it as it is.
void Transform::SetPosition(Vec3 world) {
  if (const Transform* par = parent()) localPosition = par->InverseTransformPoint(world);
  else localPosition = world;
}

// Angles simply add up along the parents, in degrees, and are not wrapped: 270 under a parent at
// 180 reads 450.
float Transform::rotation() const { return localRotation + (parent() ? parent()->rotation() : 0.f); }
void Transform::SetRotation(float w) { localRotation = w - (parent() ? parent()->rotation() : 0.f); }

// Multiplies the scales axis by axis up to the root and takes no account of rotation between the
// levels, so it is only an approximation when a turned child sits under an unevenly scaled parent.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  if (Transform* par = parent()) {
    Vec3 ps = par->lossyScale();
    s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
  }
  return s;
}

int Transform::childCount() const { return static_cast<int>(owner()->children_.size()); }
Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return &owner()->children_[static_cast<size_t>(index)]->transform_;
}

// Each round matches one path part among the direct children of the last match: "Panel/Button"
// looks for "Panel" here, then for "Button" under it. The first match in sibling order wins, a
// part without a match ends the search with null, and children already marked for destruction are
// passed over.
Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  size_t start = 0;
  while (cur && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (auto& ch : cur->owner()->children_)
      if (ch->name() == part && !ch->IsDestroyPending()) {
        next = &ch->transform_;
        break;
      }
    cur = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(cur == this ? nullptr : cur);
}

// Moves the object with its whole subtree. It does nothing when the parent is already the right
// one or when the new parent lies inside this object's own subtree, which would make a cycle.
void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* target = newParent ? newParent->owner() : nullptr;
  if (target == owner()->parent_) return;
  for (GameObject* g = target; g; g = g->parent_)
    if (g == owner()) return;  // never under itself
  // The world values and the scene are read before detaching, because they are reached through the
  // old parent or root, and DetachFromOwner clears both links.
  Vec3 world = position();
  float worldRot = rotation();
  Vec3 worldScale = lossyScale();
  Scene* scene = owner()->scene();
  // From here until it is put into a new list, this local pointer is the object's only owner.
  auto self = owner()->DetachFromOwner();
  if (target) {
    target->AdoptChild(std::move(self));
  } else {
    // An object leaving its parent becomes a root of the scene it was already in, and of the
    // active scene only if it had none.
    owner()->scene_ = scene ? scene : Runtime::Get().activeScene();
    if (owner()->scene_) owner()->scene_->roots_.push_back(std::move(self));
  }
  // Without this step the local values stay as they were, and the object takes its place relative
  // to the new parent.
  if (worldPositionStays) {
    SetPosition(world);
    SetRotation(worldRot);
    if (Transform* p = parent()) {
      Vec3 ps = p->lossyScale();
      auto safe = [](float v) { return std::fabs(v) < 1e-8f ? 1e-8f : v; };
      // The local scale is what remains once the new parents' scale is divided out: a world scale
      // of 2 under a parent at 4 becomes 0.5.
      localScale = {worldScale.x / safe(ps.x), worldScale.y / safe(ps.y), worldScale.z / safe(ps.z)};
    } else {
      localScale = worldScale;
    }
  }
  // The new parent may be active where the old one was not, or the reverse, so the cached state is
  // worked out again. This comes last because it can run component callbacks, which should see the
  // final place.
  owner()->PropagateActive(owner()->parent_ ? owner()->parent_->activeInHierarchy_ : true);
}

int Transform::GetSiblingIndex() const {
  const auto* list = owner()->parent_ ? &owner()->parent_->children_ : (owner()->scene() ? &owner()->scene()->roots_ : nullptr);
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == owner()) return static_cast<int>(i);
  return 0;
}

// The index is the place after the move, since the object is taken out before it is put back:
// moving B to 3 in A B C D gives A C D, then A C D B. Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
  auto* list = owner()->parent_ ? &owner()->parent_->children_ : (owner()->scene() ? &owner()->scene()->roots_ : nullptr);
  if (!list) return;
  int cur = GetSiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list->size()) - 1);
  if (cur == index) return;
  auto self = std::move((*list)[static_cast<size_t>(cur)]);
  list->erase(list->begin() + cur);
  list->insert(list->begin() + index, std::move(self));
}

// Any index past the end is clamped to the last place, so a huge one will do.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

bool Transform::IsChildOf(const Transform* other) const {
  for (const GameObject* g = owner(); g; g = g->parent_)
    if (&g->transform_ == other) return true;
  return false;
}

// ---------------------------------------------------------------- GameObject

GameObject::GameObject(std::string name) : name_(std::move(name)) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  static_assert(offsetof(GameObject, parent_) + sizeof(parent_) <= 64, "the transform and the parent link share the first cache line");
#pragma GCC diagnostic pop
}

GameObject::~GameObject() {
  // The remembered look-ups hold raw pointers to the components about to be freed, so they are
  // dropped first.
  ForgetLookUps();
  // Children first, then our components, so that no component outlives its object's parts.
  children_.clear();
  components_.clear();
}

// Only roots carry scene_, and a child's own is null, so the answer comes from the top of the
// tree.
Scene* GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return g->scene_;
}

GameObject* GameObject::Create(const std::string& name, GameObject* parent) {
  auto& rt = Runtime::Get();
  auto obj = std::make_unique<GameObject>(name);
  GameObject* raw = obj.get();
  if (parent) {
    parent->AdoptChild(std::move(obj));
  } else {
    Scene* s = rt.activeScene();
    if (!s) s = rt.persistentScene();
    raw->scene_ = s;
    s->roots_.push_back(std::move(obj));
  }
  // The new object has no components yet, so the flag can be set directly without PropagateActive
  // and its callbacks.
  raw->activeInHierarchy_ = raw->activeSelf_ && (!parent || parent->activeInHierarchy_);
  if (rt.constructionDepth_ > 0) rt.QueueWake(raw);
  return raw;
}

GameObject* GameObject::Instantiate(const Prefab& prefab, GameObject* parent) {
  auto& rt = Runtime::Get();
  // While construction is open, Create and Attach only queue the object for waking. Components
  // added by build therefore do not run Awake on a half-built object. Begin and End must stay
  // paired around the build.
  rt.BeginConstruction();
  GameObject* obj = Create(prefab.name, parent);
  if (prefab.build) prefab.build(*obj);
  obj->name_ = prefab.name;  // a copy bears exactly its template's name
  rt.EndConstruction();
  return obj;
}

GameObject* GameObject::Instantiate(const PrefabRef& prefab, GameObject* parent) {
  if (!prefab) return nullptr;
  return Instantiate(*prefab, parent);
}

GameObject* GameObject::Find(const std::string& name) { return Runtime::Get().FindObject(name); }

void GameObject::Destroy(GameObject* obj) {
  if (obj) Runtime::Get().MarkDestroy(obj);
}

void GameObject::Destroy(Component* c) {
  if (c) Runtime::Get().MarkDestroy(c);
}

// Scenes own whole trees, so it is the root above the given object that moves to the persistent
// scene, together with everything under it.
void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  GameObject* root = obj;
  while (root->parent_) root = root->parent_;
  auto& rt = Runtime::Get();
  if (root->scene_ == rt.persistentScene()) return;
  auto self = root->DetachFromOwner();
  root->scene_ = rt.persistentScene();
  rt.persistentScene()->roots_.push_back(std::move(self));
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  PropagateActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// An object whose effective state does not change ends the descent there: its children depend only
// on that state, so theirs cannot change either. A child switched off by itself thus stays off
// when its parent comes on.
void GameObject::PropagateActive(bool parentActive) {
  bool now = parentActive && activeSelf_;
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  auto& rt = Runtime::Get();
  if (now) {
    for (const auto& c : components_) {
      rt.MayStart(c.get());
      // Steps in only when the component is listed for some per-frame phase in which it is not
      // present now.
      if (c->listed_ & ~c->present_) rt.StepInAll(c.get());
    }
    if (rt.constructionDepth_ > 0) rt.QueueWake(this);
    else rt.CallAwakeEnable(*this);
  } else {
    // Out of the per-frame lists before any OnDisable runs (one may switch the object on again).
    for (const auto& c : components_)
      if (c->present_) rt.StepOutAll(c.get());
    // Walks by index and reads the size again each round, because an OnDisable may add a component
    // and so reallocate the list.
    for (size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      rt.StopRoutinesOf(c);
      if (c->enabledCalled_ && !c->destroyed_) {
        // Cleared before the call, so that a nested switch from inside OnDisable does not send it
        // a second time.
        c->enabledCalled_ = false;
        c->OnDisable();
      }
    }
  }
  // Passes on the field and not the local value: a callback above may have switched this object
  // again, and the children must follow its present state.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->PropagateActive(activeInHierarchy_);
}

// Takes ownership and wakes the component at once if the object is active and no construction is
// open. On an inactive object Awake waits until PropagateActive switches the object on.
void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  // Most objects hold a few components: one list allocation instead of regrowing it per add.
  if (components_.capacity() == 0) components_.reserve(4);
  components_.push_back(std::move(c));
  // A remembered "none" for some type may no longer hold once this component is in the list.
  ForgetLookUps();
  auto& rt = Runtime::Get();
  rt.RegisterComponent(raw);
  if (rt.constructionDepth_ > 0) {
    rt.QueueWake(this);
  } else if (activeInHierarchy_) {
    raw->awoken_ = true;
    rt.MayStart(raw);
    raw->Awake();
    // Everything is checked again after Awake, which may have disabled or destroyed the component,
    // switched the object off, or already brought about OnEnable through SetEnabled.
    if (raw->enabled_ && !raw->destroyed_ && activeInHierarchy_ && !raw->enabledCalled_) {
      raw->enabledCalled_ = true;
      raw->OnEnable();
    }
  }
}

// Only the pointer to the call table is kept, so the table must outlive the component.
void GameObject::SetTickPhases(Component* c, uint8_t phases, void (*const* calls)(Component&)) {
  c->tickPhases_ = phases;
  c->tickCalls_ = calls;
}

bool GameObject::IsGone(const Component* c) { return c->destroyed_ || c->IsDestroyPending(); }

// Hands the owning pointer to the caller, who must store it, or the object is freed along with it.
// The result is null if no list held the object. The active flag is left alone.
std::unique_ptr<GameObject> GameObject::DetachFromOwner() {
  std::vector<std::unique_ptr<GameObject>>* list = nullptr;
  if (parent_) list = &parent_->children_;
  else if (scene_) list = &scene_->roots_;
  std::unique_ptr<GameObject> self;
  if (list) {
    // From both ends at once: one leaving is most often made or moved in lately (a pooled copy
    // taken under its pool: near the back) or the oldest of its kind (an effect that has played
    // out: near the front). The list holds it once.
    const size_t n = list->size();
    size_t at = n;
    // In a list of five with the object at index 3, the places looked at are 4, 0 and 3. The
    // second test of front against back keeps the middle one from being looked at twice.
    for (size_t front = 0, back = n; front < back; ++front) {
      if ((*list)[--back].get() == this) {
        at = back;
        break;
      }
      if (front < back && (*list)[front].get() == this) {
        at = front;
        break;
      }
    }
    if (at < n) {
      self = std::move((*list)[at]);
      list->erase(list->begin() + static_cast<std::ptrdiff_t>(at));
    }
  }
  parent_ = nullptr;
  scene_ = nullptr;
  return self;
}

// A negative index or one past the end appends. The active state is not touched here, so callers
// must bring it up to date themselves.
void GameObject::AdoptChild(std::unique_ptr<GameObject> child, int index) {
  child->parent_ = this;
  child->scene_ = nullptr;
  if (index < 0 || index >= static_cast<int>(children_.size())) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + index, std::move(child));
}

// OnMessage stands to the left of the || so that every live component gets the message, even after
// one has taken it. The overloads differ only in the argument they wrap.
bool GameObject::SendMessage(const std::string& name) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!IsGone(components_[i].get())) handled = components_[i]->OnMessage(name, MessageArg{}) || handled;
  return handled;
}
bool GameObject::SendMessage(const std::string& name, int arg) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!IsGone(components_[i].get())) handled = components_[i]->OnMessage(name, MessageArg{arg}) || handled;
  return handled;
}
bool GameObject::SendMessage(const std::string& name, float arg) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!IsGone(components_[i].get())) handled = components_[i]->OnMessage(name, MessageArg{arg}) || handled;
  return handled;
}
bool GameObject::SendMessage(const std::string& name, const std::string& arg) {
  bool handled = false;
  for (size_t i = 0; i < components_.size(); ++i)
    if (!IsGone(components_[i].get())) handled = components_[i]->OnMessage(name, MessageArg{arg}) || handled;
  return handled;
}

// All direct children are compared before any of them is searched deeper, so a near match beats
// one further down. Inactive children count too.
GameObject* GameObject::FindChild(const std::string& name, bool recursive) const {
  for (auto& ch : children_)
    if (ch->name_ == name && !ch->IsDestroyPending()) return ch.get();
  if (recursive)
    for (auto& ch : children_)
      if (auto* g = ch->FindChild(name, true)) return g;
  return nullptr;
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

// ---------------------------------------------------------------- Component

Component::~Component() {
  if (registryIndex_ >= 0) Runtime::Get().UnregisterComponent(this);
}

void Component::IdentityRenewed() {
  if (routineCount_ > 0) Runtime::Get().CheckRoutinesOf(this);
}

// The flag is recorded even while the object is inactive or not yet awake, but then no callback
// runs. enabledCalled_ keeps OnEnable and OnDisable strictly in turn.
void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // In or out of the per-frame lists first: an OnDisable may switch it on again.
  if (!value && present_) Runtime::Get().StepOutAll(this);
  if (value && (listed_ & ~present_)) Runtime::Get().StepInAll(this);
  if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_ || destroyed_) return;
  if (value) Runtime::Get().MayStart(this);
  if (value && !enabledCalled_) {
    enabledCalled_ = true;
    OnEnable();
  } else if (!value && enabledCalled_) {
    enabledCalled_ = false;
    OnDisable();
  }
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) { return Runtime::Get().StartRoutine(this, std::move(routine)); }
void Component::StopCoroutine(RoutineHandle handle) { Runtime::Get().StopRoutine(handle); }
void Component::StopAllCoroutines() { Runtime::Get().StopRoutinesOf(this); }

}  // namespace engine
