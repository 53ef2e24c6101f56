// World-map pictures: one page background per theme (a stretched gradient, the decorations give
// the detail), the theme pictures of the navigator, the decorations the page files name, the
// path dots between stage buttons, drifting clouds, the wide cloud that hides a theme's border,
// the star rows under cleared buttons, the current stage's glow and the player's marker.
//
// worldmap.theme.0..4 worldmap.icon.0..4 worldmap.stars.1..3 worldmap.tint worldmap.marker
// worldmap.node.locked worldmap.butterfly worldmap.cloud worldmap.secretcloud worldmap.dot and the decorations of kWorldMapDecorations.
#pragma once

#include <array>

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

inline constexpr int kWorldMapThemes = 5;

// Decoration names (after "worldmap."), four of each theme's own and three every theme shares.
inline constexpr std::array<const char*, 23> kWorldMapDecorations = {
    "tree",    "bush",       "flower", "mushroom",  "cactus",   "palm",     "dune",    "pyramid",
    "pine",    "snowman",    "igloo",  "snowdrift", "crystal",  "stalagmite", "lantern", "gem",
    "volcano", "lavarock",   "ember",  "obsidian",  "rock",     "pond",     "grass"};

void RegisterWorldMapPictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
