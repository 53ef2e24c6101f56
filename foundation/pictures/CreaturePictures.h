// Obstacles with a character of their own: time bombs, chameleons, clams, sea anemones, the duck
// in its box, fizz, factions, creators, relics, gift boxes, chain links, double blocks and turn
// boxes, plus the rope courses that chain links lie on.
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

void RegisterCreaturePictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
