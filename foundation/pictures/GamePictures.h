// The one call that registers every picture of the game into a catalogue. Nothing is painted
// until a picture is asked for. Names follow one scheme, which the sprite catalogues of the
// game look up:
//
//   block.<ID>.<COLOR>.<hp>   128 px; ID and COLOR spelled as the block id and colour
//                             enumerations spell them, hp from 1 to the id's most hit points
//   mission.<ID>.<COLOR>      96 px mission icons (the block's look at its top stage)
//   big.<ID>.<COLOR>          whole 2 x 2 big objects (256 px)
//   gear.ring, gear.core.CW, gear.core.CCW
//   tablet.<n>                tablet pictures, sized by TabletSize(n) in cells
//   rope.<SIDE>_<SIDE>        rope courses through a cell for chain links
//   cell.*, mask.board        board cells, markers and border pieces (BoardPictures.h)
//   ui.*                      interface pictures (UiPictures.h)
//   worldmap.*                world-map pages, decorations and marks (WorldMapPictures.h)
#pragma once

#include "engine/art/SpriteCatalogue.h"

namespace foundation {

void RegisterGamePictures(engine::art::SpriteCatalogue& catalogue);

}  // namespace foundation
