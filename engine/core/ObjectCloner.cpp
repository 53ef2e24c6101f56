/*
 * Flattens a source tree once into two index-linked step lists, then replays them for as many
 * copies as are asked for. For() walks the tree, orders the components and checks that they can be
 * cloned; Make() creates the objects, attaches cloned components and relinks them before
 * construction ends. The steps hold raw pointers, so the source tree must outlive the cloner and
 * keep its shape. Copies in progress share two file-level lists, so one Make() must finish filling
 * and relinking before another starts.
 */
#include "engine/core/ObjectCloner.h"

#include <algorithm>
#include <typeinfo>

#include "engine/core/Runtime.h"

namespace engine {

namespace {

// One copy's parts while it is being made (reused: a copy is made in one go and wakes only after).
std::vector<GameObject*> madeObjects;
std::vector<Component*> madeComponents;

class MadeMap final : public CloneMap {
 public:
  MadeMap(const std::vector<const GameObject*>& objects, const std::vector<const Component*>& components)
      : objects_(objects), components_(components) {}
  Object* CopyOf(const Object* source) const override {
    for (size_t i = 0; i < objects_.size(); ++i)
      if (objects_[i] == source) return madeObjects[i];
    for (size_t i = 0; i < components_.size(); ++i)
      if (components_[i] == source) return madeComponents[i];
    // Anything outside the tree, null included, comes back unchanged, so a copy keeps pointing at
    // the same outside objects as its source.
    return const_cast<Object*>(source);
  }

 private:
  const std::vector<const GameObject*>& objects_;
  const std::vector<const Component*>& components_;
};

}  // namespace

std::unique_ptr<ObjectCloner> ObjectCloner::For(const GameObject& source, bool rootActive) {
  auto cloner = std::unique_ptr<ObjectCloner>(new ObjectCloner());
  cloner->rootActive_ = rootActive;
  struct Walk {
    ObjectCloner& c;
    void operator()(const GameObject& g, int parent) {
      // Taken before the push, so a parent's index is lower than its children's and Make() finds
      // the parent already made. A root with two children, the first having one of its own, gives
      // parents -1, 0, 1, 0.
      const int at = static_cast<int>(c.objects_.size());
      c.objects_.push_back({&g, parent});
      for (const auto& comp : g.components_) c.components_.push_back({comp.get(), at});
      for (const auto& child : g.children_) (*this)(*child, at);
    }
  };
  Walk{*cloner}(source, -1);
  std::stable_sort(cloner->components_.begin(), cloner->components_.end(),
                   [](const ComponentStep& a, const ComponentStep& b) {
                     return a.source->registryIndex_ < b.source->registryIndex_;
                   });
  for (const ComponentStep& step : cloner->components_) {
    if (step.source->destroyed_ || step.source->IsDestroyPending() || step.source->registryIndex_ < 0) return nullptr;
    std::unique_ptr<Component> probe = step.source->Clone();
    if (!probe || typeid(*probe) != typeid(*step.source)) return nullptr;
  }
  cloner->sourceObjects_.reserve(cloner->objects_.size());
  for (const ObjectStep& o : cloner->objects_) cloner->sourceObjects_.push_back(o.source);
  cloner->sourceComponents_.reserve(cloner->components_.size());
  for (const ComponentStep& s : cloner->components_) cloner->sourceComponents_.push_back(s.source);
  return cloner;
}

GameObject* ObjectCloner::Make(GameObject* under) const {
  if (under && !under->activeInHierarchy()) under = nullptr;
  auto& rt = Runtime::Get();
  rt.BeginConstruction();
  madeObjects.clear();
  madeComponents.clear();
  for (size_t i = 0; i < objects_.size(); ++i) {
    const GameObject& src = *objects_[i].source;
    GameObject* parent = objects_[i].parent < 0 ? under : madeObjects[static_cast<size_t>(objects_[i].parent)];
    GameObject* g = GameObject::Create(src.name_, parent);
    g->layer = src.layer;
    g->tag = src.tag;
    if (i == 0 && under) {
      // The very steps Transform::SetParent takes for a root moved under a parent.
      const float worldRotation = src.transform_.localRotation + 0.f;
      g->transform_.localPosition = under->transform_.InverseTransformPoint(src.transform_.localPosition);
      // A root at rotation 30 under a parent at 90 gets local -60, which adds back up to 30 in the
      // world.
      g->transform_.localRotation = worldRotation - under->transform_.rotation();
      g->transform_.localScale = {1, 1, 1};
    } else {
      g->transform_.localPosition = src.transform_.localPosition;
      g->transform_.localRotation = src.transform_.localRotation;
      g->transform_.localScale = src.transform_.localScale;
    }
    g->components_.reserve(src.components_.size());
    g->children_.reserve(src.children_.size());
    if (!(i == 0 ? rootActive_ : src.activeSelf_)) g->SetActive(false);
    madeObjects.push_back(g);
  }
  // A separate pass, since registry order can interleave components of different objects, and a
  // step may name any object in the tree.
  for (const ComponentStep& step : components_) {
    std::unique_ptr<Component> c = step.source->Clone();
    madeComponents.push_back(c.get());
    madeObjects[static_cast<size_t>(step.object)]->Attach(std::move(c));
  }
  const MadeMap map(sourceObjects_, sourceComponents_);
  // Relinking waits until the whole list is cloned, since a component may refer to one that comes
  // after it.
  for (Component* c : madeComponents) c->Relink(map);
  GameObject* root = madeObjects.front();
  rt.EndConstruction();
  return root;
}

}  // namespace engine
