// The warning that only five moves are left, shown once in a play over the board.
#pragma once

#include "popups/NoticePopup.h"

namespace popups {

class MoveWarringPopup : public NoticePopup {
 public:
  static engine::PrefabRef Template();
};

}  // namespace popups
