/*
 * Closes an open panel through its own callback, or hides it when none is set, and finds the
 * topmost.
 */
#include "scenes/BackKeyPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace scenes {

void BackKeyPanel::Close() {
  if (close) close();
  else gameObject().SetActive(false);
}

BackKeyPanel* BackKeyPanel::Top() {
  const auto open = engine::Runtime::Get().FindObjectsOfType<BackKeyPanel>();
  return open.empty() ? nullptr : open.back();
}

}  // namespace scenes
