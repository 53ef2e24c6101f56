/*
 * Makes sure the masked object has a rectangle when it wakes.
 */
#include "engine/ui/RectMask.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void RectMask::Awake() { EnsureRect(gameObject()); }

}  // namespace engine::ui
