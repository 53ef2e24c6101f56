// The praise of a long combo: "Nice" for six in a row, "Perfect" for seven, "Fantastic" for eight
// and more (the host picks the template by the count).
#pragma once

#include "popups/NoticePopup.h"

namespace popups {

class ComboPopup : public NoticePopup {
 public:
  // The three templates: Popup_Combo_Nice, Popup_Combo_Perfect, Popup_Combo_Fantastic.
  static engine::PrefabRef NiceTemplate();
  static engine::PrefabRef PerfectTemplate();
  static engine::PrefabRef FantasticTemplate();
};

}  // namespace popups
