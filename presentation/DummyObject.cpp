/*
 * Switches one sprite between its normal and its raised drawing order, and maps the messages
 * "SetHighlight" and "Clear" to the matching methods. Enabling resets the scale to 1, so a scale
 * left from earlier does not carry over.
 */
#include "presentation/DummyObject.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

void DummyObject::OnEnable() { transform().localScale = {1, 1, 1}; }

void DummyObject::SetHighlight(bool value) {
  auto* r = dummyRenderer.Get();
  if (!r) return;
  r->sortingOrder = value ? 1400 : 400;
  r->maskInteraction = value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask;
}

void DummyObject::Clear() { engine::GameObject::Destroy(&gameObject()); }

bool DummyObject::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "SetHighlight") {
    const int* v = std::get_if<int>(&arg);
    // An argument that is not an int counts as off.
    SetHighlight(v && *v != 0);
  } else if (name == "Clear") {
    Clear();
  } else {
    return false;
  }
  return true;
}

}  // namespace presentation
