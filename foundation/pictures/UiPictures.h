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

#include <string>

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

inline constexpr int kRouletteSegments = 8;

// A popup frame is one picture stretched whole over its rectangle. Stretching a square one over
// a tall frame made its top and bottom line twice as thick as its sides (titles sat half on the
// brown), so frames far from square take a picture of about their own shape: "ui.panel" is
// 128 x 128, "ui.panel.WxH" taller or wider, its long side a step of 16 up to 1024. In each the
// line's inner edge lies kPanelLinePixels in from every side, its corners rounded by
// kPanelInnerRadiusPixels. Layout keeps letters inside that edge.
inline constexpr float kPanelLinePixels = 8;
inline constexpr float kPanelInnerRadiusPixels = 24;
struct PanelPicture {
  std::string name;
  int width = 128, height = 128;
};
// The frame picture for a frame of w x h.
PanelPicture PanelFor(float w, float h);
// The pixel size of a frame picture by its name; false for a name that is none.
bool PanelSize(const std::string& sprite, int& width, int& height);

void RegisterUiPictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
