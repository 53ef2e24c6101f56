// The board itself: cell backgrounds (light and dark checker), start, end and ladder cells,
// border pieces for the edge between cells and void, the board mask, cell markers (walls,
// tunnels, relic targets, special start cells, rails, gravity arrows), big objects, the gear
// and the tablets.
//
// cell.light cell.dark cell.start cell.end cell.ladder cell.relic_target cell.special_tile
// cell.tunnel_entrance cell.tunnel_exit cell.barricade.H cell.barricade.V
// cell.rail.LEFT_RIGHT cell.rail.UP_DOWN cell.rail.DOWN_LEFT cell.rail.DOWN_RIGHT
// cell.rail.UP_LEFT cell.rail.UP_RIGHT cell.gravity.UP|DOWN|LEFT|RIGHT
// cell.edge.TOP|BOTTOM|LEFT|RIGHT cell.corner.outer.TL|TR|BL|BR cell.corner.inner.TL|TR|BL|BR
// mask.board
// block.BIG_SIDE.NONE.1 block.BIG_SIDE_COLOR.<RED..PURPLE>.1 block.BIG_SIDE_DIRECTION.NONE.1
// big.BIG_SIDE.NONE big.BIG_SIDE_COLOR.NONE big.BIG_SIDE_DIRECTION.NONE
// block.GEAR.NONE.1 block.GEAR_CORE.NONE.1 block.TABLET.NONE.1 gear.ring gear.core.CW gear.core.CCW
// tablet.0 .. tablet.5 (sizes from TabletSize)
#pragma once

#include "foundation/pictures/PictureKit.h"

namespace foundation::pictures {

struct TabletCells {
  int width = 1, height = 1;
};
inline constexpr int kTabletCount = 6;
// Cell size of each tablet picture: 1x1, 1x2, 2x1, 2x2, 2x3, 3x3.
TabletCells TabletSize(int index);

void RegisterBoardPictures(SpriteCatalogue& cat);

}  // namespace foundation::pictures
