/*
 * Builds the three combo praises as NoticePopup templates that differ only in the two names they
 * pass; Add is the shared callback that attaches the ComboPopup component.
 */
#include "popups/ComboPopup.h"

namespace popups {

namespace {
void Add(engine::GameObject& g) { g.AddComponent<ComboPopup>(); }
}  // namespace

engine::PrefabRef ComboPopup::NiceTemplate() { return NoticePopup::Template("Popup_Combo_Nice", "Combo_Nice", Add); }
engine::PrefabRef ComboPopup::PerfectTemplate() {
  return NoticePopup::Template("Popup_Combo_Perfect", "Combo_Perfect", Add);
}
engine::PrefabRef ComboPopup::FantasticTemplate() {
  return NoticePopup::Template("Popup_Combo_Fantastic", "Combo_Fantastic", Add);
}

}  // namespace popups
