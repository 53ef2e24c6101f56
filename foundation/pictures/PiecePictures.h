// Plain pieces and specials: block.NORMAL/HORIZONTAL/VERTICAL/RHOMBUS/X/FISH.<COLOR>.1 for the
// six colours and block.COLOR_BOMB.NONE.1. Specials keep their colour's silhouette and add a
// mark that shows what they fire: stripes and arrows along a line, a rhombus, crossed arrows.
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

void PaintPiece(Canvas& c, int color);
void PaintLineSpecial(Canvas& c, int color, bool vertical);
void PaintRhombusSpecial(Canvas& c, int color);
void PaintXSpecial(Canvas& c, int color);
void PaintFish(Canvas& c, int color);
void PaintColorBomb(Canvas& c);

void RegisterPiecePictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
