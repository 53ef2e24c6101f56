/*
 * Works from orders recorded once, not from the current ones, so switching the highlight on or off
 * repeatedly never adds up. Init has to run first: until then correctList is empty and
 * SetHighlight changes nothing.
 */
#include "presentation/Highlight.h"

#include <variant>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace presentation {

void Highlight::Init() {
  if (!correctList.empty()) return;
  for (auto& h : targetRenderers) {
    auto* r = h.Get();
    // A renderer that is gone still gets an entry, so index i means the same sprite in both lists.
    correctList.push_back(r ? r->sortingOrder : 0);
  }
}

void Highlight::SetHighlight(bool value) {
  for (size_t i = 0; i < targetRenderers.size() && i < correctList.size(); ++i) {
    auto* r = targetRenderers[i].Get();
    if (!r) continue;
    if (value) {
      // With depth 400 and a recorded order of 3 this gives 1403, and 403 when lowered.
      r->sortingOrder = depth + correctList[i] + 1000;
      r->maskInteraction = engine::SpriteMaskInteraction::None;
    } else {
      r->sortingOrder = depth + correctList[i];
      r->gameObject().layer = 0;
      r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    }
  }
}

bool Highlight::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "HighlightInit") {
    Init();
  } else if (name == "SetHighlight") {
    const int* v = std::get_if<int>(&arg);
    SetHighlight(v && *v != 0);
  } else {
    return false;
  }
  return true;
}

void Highlight::Relink(const engine::CloneMap& map) {
  for (auto& r : targetRenderers) r = map.Of(r.Get());
}

}  // namespace presentation
