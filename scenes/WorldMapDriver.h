// The world map's part of the scripted driver: the "worldmap" dump section (the page at the
// view's lower edge, the scroll, every button of the loaded pages with its state, stars and
// place, the marker and the themes) and "tap" on "Stage_<n>", which answers where the button is
// when it is not on screen instead of tapping. The app calls RegisterWorldMapDriver() once,
// after the verbs it extends.
#pragma once

#include "engine/core/Json.h"

namespace scenes {

void RegisterWorldMapDriver();
// The "worldmap" section on its own; null when no map is open.
engine::Json DumpWorldMap();

}  // namespace scenes
