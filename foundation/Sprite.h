// A picture as the game's catalogues hand it out: the name of a sprite of the picture catalogue,
// which the renderers draw by name. An empty name is a picture that is not set.
#pragma once

#include <string>

namespace foundation {

struct Sprite {
  std::string name;

  bool empty() const { return name.empty(); }
  bool operator==(const Sprite&) const = default;
};

}  // namespace foundation
