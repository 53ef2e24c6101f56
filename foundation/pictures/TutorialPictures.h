// Pictures of the practice tutorial and the mini tutorials: the guide character (a young miner in
// a lamp helmet) with its eyes open and shut for the idle blink, the pointing glove, the plain
// square the dimming is stretched from, and the speech bubble the explanations sit in.
//
// tutorial.character tutorial.character.blink tutorial.hand tutorial.dim tutorial.bubble
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

void RegisterTutorialPictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
