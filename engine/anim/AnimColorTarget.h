// What an animator or tween needs from anything that has a colour (sprite renderers, images,
// texts): renderers live in other libraries and implement this so that clips can key their
// colour and alpha without this library knowing them. The animator uses the first component of
// the animated object that implements it.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class IAnimColorTarget {
 public:
  virtual ~IAnimColorTarget() = default;
  virtual Color AnimColor() const = 0;
  virtual void SetAnimColor(const Color& color) = 0;
  // The "alpha" key: the colour's alpha unless the target fades differently (a whole group).
  virtual void SetAnimAlpha(float alpha) {
    Color c = AnimColor();
    c.a = alpha;
    SetAnimColor(c);
  }
};

}  // namespace engine
