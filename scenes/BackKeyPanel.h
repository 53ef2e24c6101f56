// A panel over the world map that is no popup (the stage lists, the theme navigator). While one
// is open the back key closes it, as its own close button does, before the key may ask whether
// to leave the game: a player backing out of a list expects the map, not the exit question.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace scenes {

class BackKeyPanel : public engine::Component {
 public:
  // The panel's own way to close; without one the panel's object is hidden.
  std::function<void()> close;

  void Close();
  // The open panel the back key closes first (the one made last lies on top), else null.
  static BackKeyPanel* Top();
};

}  // namespace scenes
