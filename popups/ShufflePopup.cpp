/*
 * Reuses the shared notice layout and adds this popup's component to it.
 */
#include "popups/ShufflePopup.h"

namespace popups {

engine::PrefabRef ShufflePopup::Template() {
  return NoticePopup::Template("Popup_Shuffle", "Shuffle", [](engine::GameObject& g) { g.AddComponent<ShufflePopup>(); });
}

}  // namespace popups
