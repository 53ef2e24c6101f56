// How a big object is drawn: its body is the sprite on the object itself, centred on the cells
// it covers, and each of its parts is a child sprite ("Part0", "Part1", ...) over the body, so a
// part that is knocked off vanishes from the picture while the others stay. The objects call
// these when they are set up and when a part changes; nothing is looked at frame by frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace blocks {

struct BigPartLook {
  std::string sprite;
  engine::Vec3 local{};  // from the object's centre, in board units
  float size = 0.8f;
  float angle = 0;       // degrees, counter-clockwise
};

class BigObjectLook {
 public:
  // Sorting orders: the body with the pieces' layer, the parts just over it.
  static constexpr int kBodyOrder = 400;
  static constexpr int kPartOrder = 401;

  static void DressBody(engine::GameObject& object, const std::string& sprite, engine::Vec2 size, int order = kBodyOrder);
  // One child sprite per look, made on first use and reused after.
  static void DressParts(engine::GameObject& object, const std::vector<BigPartLook>& looks);
  // Shows part `index` with the given opacity; 0 hides it.
  static void ShowPart(engine::GameObject& object, size_t index, float alpha);
  // The centre of a covered cell of a 2 by 2 object, from the object's centre.
  static engine::Vec3 CellCentre(int x, int y);
};

}  // namespace blocks
