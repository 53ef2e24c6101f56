// The notice that the board had no move left and is being shuffled.
#pragma once

#include "popups/NoticePopup.h"

namespace popups {

class ShufflePopup : public NoticePopup {
 public:
  static engine::PrefabRef Template();
};

}  // namespace popups
