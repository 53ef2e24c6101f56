// What an animator needs from anything that shows a sprite: clips key sprite names, and the
// renderer (in another library) looks the name up. The animator uses the first component of the
// animated object that implements it.
#pragma once

#include <string>

namespace engine {

class IAnimSpriteTarget {
 public:
  virtual ~IAnimSpriteTarget() = default;
  virtual void SetAnimSprite(const std::string& spriteName) = 0;
};

}  // namespace engine
