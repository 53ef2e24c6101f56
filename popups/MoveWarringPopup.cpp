/*
 * Reuses the shared notice prefab, supplying its name, its term and a callback that adds this
 * class.
 */
#include "popups/MoveWarringPopup.h"

namespace popups {

engine::PrefabRef MoveWarringPopup::Template() {
  return NoticePopup::Template("Popup_MoveWarring", "MoveWarring",
                               [](engine::GameObject& g) { g.AddComponent<MoveWarringPopup>(); });
}

}  // namespace popups
