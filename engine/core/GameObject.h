// A scene object: a name, an active flag, a transform, ordered children and components. Parents
// own their children and components; roots belong to a scene. Objects are made by Create or by
// instantiating a Prefab (a template built in code), and leave through Destroy, which takes effect
// at the end of the frame.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/ComponentCast.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Component;
class GameObject;
class Scene;
using MessageArgFwd = void;

// Lives only inside its GameObject, which it finds by its own place there (no pointer back: a
// piece's position, its parent link and its active flags then share one cache line).
class Transform {
 public:
  Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vec3 localPosition{};
  float localRotation = 0;  // degrees about z
  Vec3 localScale{1, 1, 1};

  GameObject& gameObject() const { return *owner(); }
  Transform* parent() const;
  Vec3 position() const;
  void SetPosition(Vec3 world);
  float rotation() const;
  void SetRotation(float worldDegrees);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  int childCount() const;
  Transform* GetChild(int index) const;
  // Slash-separated path of child names ("Panel/Button").
  Transform* Find(const std::string& path) const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* other) const;

 private:
  GameObject* owner() const;
};

struct Prefab {
  std::string name;
  std::function<void(GameObject&)> build;
};
using PrefabRef = std::shared_ptr<const Prefab>;
PrefabRef MakePrefab(std::string name, std::function<void(GameObject&)> build);

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  // A new object under parent, or a root of the active scene.
  static GameObject* Create(const std::string& name, GameObject* parent = nullptr);
  // A copy of the template, named exactly as the template, built and then woken as one piece.
  static GameObject* Instantiate(const Prefab& prefab, GameObject* parent = nullptr);
  static GameObject* Instantiate(const PrefabRef& prefab, GameObject* parent = nullptr);
  // First active object of that name in the loaded scenes.
  static GameObject* Find(const std::string& name);
  static void Destroy(GameObject* obj);
  static void Destroy(Component* c);
  static void DontDestroyOnLoad(GameObject* obj);

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool value);
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const;
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  template <class T, class... A> T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    SetTickPhases(raw, T::template TickPhasesOf<T>(), T::template TickCallsOf<T>());
    Attach(std::move(c));
    return raw;
  }
  // The first live component that is a T. The answer for a type is remembered until the list
  // changes: a component only ever goes (never comes back), so a remembered one still alive is
  // still the first, and a remembered "none" still holds.
  template <class T> T* GetComponent() const {
    const std::type_info* type = &typeid(T);
    for (const LookUp& l : lookUps_)
      if (l.type == type) {
        if (!l.component) return nullptr;
        if (!IsGone(l.component)) return static_cast<T*>(l.typed);
        break;
      }
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>::Of(c.get()); t && !IsGone(c.get())) {
        Remember(type, c.get(), t);
        return t;
      }
    Remember(type, nullptr, nullptr);
    return nullptr;
  }
  template <class T> void GetComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = ComponentCast<T>::Of(c.get()); t && !IsGone(c.get())) out.push_back(t);
  }
  // Depth first, this object first; inactive objects only when asked for.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  // Calls OnMessage on every component of this object; false when none took it.
  bool SendMessage(const std::string& name);
  bool SendMessage(const std::string& name, int arg);
  bool SendMessage(const std::string& name, float arg);
  bool SendMessage(const std::string& name, const std::string& arg);
  GameObject* FindChild(const std::string& name, bool recursive = true) const;
  // Full path "Root/Child/Leaf" for logs and dumps.
  std::string Path() const;

 private:
  friend class Transform;
  friend class Runtime;
  friend class Scene;
  friend class ObjectCloner;
  void Attach(std::unique_ptr<Component> c);
  // Remembered GetComponent answers (two types, the older one replaced).
  struct LookUp {
    const std::type_info* type = nullptr;
    Component* component = nullptr;
    void* typed = nullptr;  // the same object as a T*
  };
  void Remember(const std::type_info* type, Component* c, void* typed) const {
    for (LookUp& l : lookUps_)
      if (l.type == type) {
        l.component = c;
        l.typed = typed;
        return;
      }
    lookUps_[1] = lookUps_[0];
    lookUps_[0] = {type, c, typed};
  }
  void ForgetLookUps() { lookUps_[0] = lookUps_[1] = {}; }
  static void SetTickPhases(Component* c, uint8_t phases, void (*const* calls)(Component&));
  static bool IsGone(const Component* c);
  void PropagateActive(bool parentActive);
  std::unique_ptr<GameObject> DetachFromOwner();
  void AdoptChild(std::unique_ptr<GameObject> child, int index = -1);

  // What a frame reads most comes first: the flags sit in the identity's spare bytes, then the
  // transform and the parent link on the first cache line, the component list and the latest
  // look-up on the second; names last.
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  Transform transform_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> components_;
  mutable LookUp lookUps_[2];
  std::vector<std::unique_ptr<GameObject>> children_;
  Scene* scene_ = nullptr;  // for roots; children ask their root
  std::string name_;

 public:
  int layer = 0;
  std::string tag;
};

inline GameObject* Transform::owner() const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
  constexpr size_t at = offsetof(GameObject, transform_);
#pragma GCC diagnostic pop
  return reinterpret_cast<GameObject*>(reinterpret_cast<char*>(const_cast<Transform*>(this)) - at);
}

inline Transform* Transform::parent() const {
  GameObject* p = owner()->parent_;
  return p ? &p->transform_ : nullptr;
}

}  // namespace engine

#include "engine/core/Component.h"
