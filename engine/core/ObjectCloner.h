// Copies of a template made from one built source tree that never woke, instead of running the
// template's code for every copy: each component copies itself (Component::Clone), so a copy
// runs no template code and looks nothing up by name. The copy is made as Instantiate makes one:
// its objects in the source's order (depth first, the order templates create them in), its
// components in the order the source's were made (their registry order), all woken together at
// the end. So it ticks, starts, draws and wakes exactly as a built copy would.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

class ObjectCloner {
 public:
  // Null when a component of the tree has no Clone, or its Clone makes another class (a
  // subclass that did not give its own): such a template is built each time. rootActive is
  // the root's own switch as the template left it (the kept source itself is switched off).
  static std::unique_ptr<ObjectCloner> For(const GameObject& source, bool rootActive);

  // A copy as a root of the active scene, named and woken as Instantiate names and wakes one.
  // Given an active parent it is made there instead, placed where a root copy moved under
  // that parent (keeping its world place) at scale one would lie: the components' wake looks
  // at neither their parent nor their world place, and the copy skips the move.
  GameObject* Make(GameObject* parent = nullptr) const;

 private:
  ObjectCloner() = default;
  struct ObjectStep {
    const GameObject* source;
    int parent;  // its place in objects_, -1 for the root
  };
  struct ComponentStep {
    const Component* source;
    int object;  // its place in objects_
  };
  std::vector<ObjectStep> objects_;
  std::vector<ComponentStep> components_;
  // The source's parts in the steps' orders, for Relink's look-ups.
  std::vector<const GameObject*> sourceObjects_;
  std::vector<const Component*> sourceComponents_;
  bool rootActive_ = true;
};

}  // namespace engine
