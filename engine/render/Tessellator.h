// Turns a sprite, rectangle or mesh command into plain textured triangles (uv across the
// command's sprite, 0..1 from its top-left): flips, texture scroll and tiling, 9-slice frames
// and horizontal, vertical and radial fills. Both the software and the SDL backends draw these,
// so an interface frame looks the same in a screenshot and in the window.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Tessellator {
 public:
  // Appends triangles (three vertices each); vertex colours carry the command's tint.
  static void Build(const DrawList& list, const DrawCommand& cmd, std::vector<DrawVertex>& out);
};

}  // namespace engine
