// Obstacles that sit on or over a cell: boxes, wood, metal, floors (gold, jam, tablet floor),
// covers (ice, glass, jail, rail cover, invisible box), lava and bandage. One picture per hit
// point stage: more hit points show more layers, fewer show more cracks.
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

void RegisterObstaclePictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
