// Interface pictures: panels and buttons (drawn with even borders so they can be 9-sliced),
// stars, coins, hearts, booster icons, mission check marks, the score bar, arrows, particles,
// lightning, settings gear, lock, ticket, chests, roulette segments and world-map stage nodes.
//
// ui.panel ui.button.normal ui.button.pressed ui.button.round ui.star.on ui.star.off ui.coin
// ui.heart ui.booster.HAMMER ui.booster.CROSS ui.booster.BOMB ui.booster.COLOR ui.booster.outline
// ui.check ui.scorebar.back ui.scorebar.fill ui.close ui.arrow.LEFT ui.arrow.RIGHT ui.arrow.UP
// ui.arrow.DOWN ui.hint_arrow ui.particle.dot ui.particle.spark ui.particle.ring ui.lightning
// ui.settings ui.lock ui.ticket ui.chest.closed ui.chest.open ui.roulette.segment.0..7
// ui.roulette.pointer ui.map.node.locked ui.map.node.open ui.map.node.cleared ui.mission.slot
// ui.moves.frame ui.plus ui.ad
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

inline constexpr int kRouletteSegments = 8;

void RegisterUiPictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
