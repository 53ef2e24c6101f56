/*
 * Draws the board's own pictures, such as cells, rails, frame pieces, crates, gears and tablets,
 * and enters them in the sprite catalogue by name. RegisterBoardPictures drives it all: it walks
 * small tables of names and angles and gives the catalogue a painter lambda for each picture,
 * which calls the Paint helpers. A cell is 128 units square with its middle at 64, 64 and y
 * growing downward, so positive angles turn clockwise. Larger pictures are laid out in multiples
 * of that cell, and pieces meant to meet across cells depend on shared numbers.
 */
#include "foundation/pictures/BoardPictures.h"

#include <cmath>

namespace foundation::pictures {

namespace {

using engine::art::Radians;

const Color kLight = Color::Hex(0x3C4A78, 0.92f);
const Color kDark = Color::Hex(0x2C385E, 0.92f);
const Color kFrame = Color::Hex(0xC8D4F0);

void PaintCell(Canvas& c, Color base) {
  c.Fill(Path::Rect(0, 0, 128, 128), Paint::Linear({0, 0}, base.Lighter(0.06f), {0, 128}, base.Darker(0.06f)));
}

// The unturned arrow points right, so 90 points down, 180 left and -90 up. Save and Restore keep
// the turn from reaching whatever the caller draws next.
void PaintArrowMark(Canvas& c, float rotation, Color color) {
  c.Save();
  c.Rotate(rotation, {64, 64});
  DrawMark(c, Arrow(60, 14, 18), color, Color::Black(0.5f), 4);
  c.Restore();
}

// Draws a track between two edge midpoints by sampling 17 points along its middle line and laying
// ties, bed and rails along them, from the bottom up.
void PaintRail(Canvas& c, Point a, Point b) {
  // Opposite edges add up to 128 on one axis: 0, 64 to 128, 64 is straight. From 64, 128 to 128,
  // 64 neither axis does, so that piece is a curve.
  bool straight = a.x == 128 - b.x || a.y == 128 - b.y;
  std::vector<Point> mid;
  for (int i = 0; i <= 16; ++i) {
    float t = i / 16.0f;
    // The curve is a quadratic Bezier pulled toward the cell's middle; between 64, 128 and 128, 64
    // its halfway point is 80, 80. It leaves each edge at a right angle, so it joins a straight
    // piece next to it without a kink.
    mid.push_back(straight ? Point::Lerp(a, b, t) : a * ((1 - t) * (1 - t)) + Point{64, 64} * (2 * t * (1 - t)) + b * (t * t));
  }
  // Every second sample gets a tie, nine in all, drawn first so that the bed and rails cover their
  // middles.
  for (size_t i = 0; i < mid.size(); i += 2) {
    // The direction is taken from the samples on either side; at the two ends the index is held
    // inside the list and the end point itself serves as one of them.
    Point d = (mid[std::min(i + 1, mid.size() - 1)] - mid[i > 0 ? i - 1 : 0]).Normalized().Perp();
    c.Line(mid[i] - d * 30, mid[i] + d * 30, 8, Color::Hex(0x7A5030));
  }
  c.Line(mid, 44, Color::Hex(0x4A5260));
  c.Line(mid, 32, Color::Hex(0x2A3038, 0.0f));
  std::vector<Point> l, r;
  for (size_t i = 0; i < mid.size(); ++i) {
    Point d = (mid[std::min(i + 1, mid.size() - 1)] - mid[i > 0 ? i - 1 : 0]).Normalized().Perp();
    // Each rail is the middle line moved sideways by 18, so the rails stay 36 apart through a
    // curve as well.
    l.push_back(mid[i] - d * 18);
    r.push_back(mid[i] + d * 18);
  }
  c.Line(l, 6, Color::Hex(0xD8E0EA));
  c.Line(r, 6, Color::Hex(0xD8E0EA));
}

// A quarter-rounded frame piece; `rot` turns the top-edge design to the other sides.
void PaintEdge(Canvas& c, float rot) {
  c.Save();
  c.Rotate(rot, {64, 64});
  // The bar lies at 112 to 122, close to the cell's lower edge, because the unturned piece stands
  // above the board. The corner pieces use the same two numbers, so a change here must be made
  // there too.
  c.Fill(Path::Rect(0, 112, 128, 10), Paint::Linear({0, 112}, kFrame, {0, 122}, kFrame.Darker(0.4f)));
  c.Restore();
}

// The ring's centre is the cell corner that touches the board. Its radii of 16 and 6 put the band
// at 128 - 16 = 112 and 128 - 6 = 122, where it meets the edge bars on both sides.
void PaintOuterCorner(Canvas& c, float rot) {
  c.Save();
  c.Rotate(rot, {64, 64});
  // Corner of the frame when the board lies below-right of this void cell.
  c.Fill(Path::Ring({128, 128}, 16, 6), kFrame);
  c.Restore();
}

// Two bars for a void cell with board to the right and below. Both run on to 122, so they overlap
// in the corner and leave no notch.
void PaintInnerCorner(Canvas& c, float rot) {
  c.Save();
  c.Rotate(rot, {64, 64});
  c.Fill(Path::Rect(112, 0, 10, 122), kFrame);
  c.Fill(Path::Rect(0, 112, 122, 10), kFrame);
  c.Restore();
}

// With kNoColor the part is plain wood and has no emblem, so PieceColor and DrawEmblem are asked
// for real colours only. A directional part's arrow points right.
void PaintBigSidePart(Canvas& c, int color, bool directional) {
  Color base = color == kNoColor ? Color::Hex(0xA0785A) : PieceColor(color);
  DrawTile(c, 4, 14, base, base.Darker(0.6f));
  if (color != kNoColor) DrawEmblem(c, color, {64, 64}, 54);
  if (directional) PaintArrowMark(c, 0, Color::White());
}

// The crate under a big object's parts: kind 0 the plain crate (cut into quarters over its
// cells), 1 the light crate that carries five coloured parts, 2 the dark rainbow box whose
// parts are arrows. Its parts are drawn on top, so an emptied crate shows its bare body.
void PaintBigObject(Canvas& c, int kind) {
  Color base = kind == 1 ? Color::Hex(0xE8E4DA) : kind == 2 ? Color::Hex(0x5A4A8A) : Color::Hex(0xA0785A);
  Path body = Path::RoundRect(6, 6, 244, 244, 30);
  DrawGem(c, body, base);
  // The plain crate is finished after its three boards; the inner border below belongs to the two
  // kinds that carry parts.
  if (kind == 0) {
    for (float y : {70.0f, 128.0f, 186.0f}) c.Line({20, y}, {236, y}, 5, base.Darker(0.5f));
    return;
  }
  c.StrokeRoundRect(24, 24, 208, 208, 22, 6, base.Darker(0.7f));
  if (kind == 2) {
    c.Line({128, 20}, {128, 236}, 4, base.Darker(0.6f));
    c.Line({20, 128}, {236, 128}, 4, base.Darker(0.6f));
    c.FillCircle({128, 128}, 26, Color::White(0.85f));
    // Five wedges of 72 degrees start at the top, at -90, and the last ends at 270, which closes
    // the circle. Their radius of 22 leaves a white rim on the disc of 26.
    for (int i = 0; i < 5; ++i) c.Fill(Path::Wedge({128, 128}, 22, -90 + 72.0f * i, -18 + 72.0f * i), PieceColor(i));
  }
}

// Uses the same outline and the same board heights (70, 128, 186) as the plain crate in
// PaintBigObject, so that the hole lines up with the quarters still in place. Change both
// together.
void PaintBrokenCrate(Canvas& c) {
  const Color wood = Color::Hex(0xA0785A);
  Path body = Path::RoundRect(6, 6, 244, 244, 30);
  c.Shadow(body, {0, 3}, 3, Color::Black(0.35f));
  c.Fill(body, Paint::Radial({128, 128}, 170, Color::Hex(0x2E1E14), Color::Hex(0x4A3222)));
  // Splintered stubs of the boards along the inside, and the rim the quarters sat in.
  for (float y : {70.0f, 128.0f, 186.0f}) {
    c.Line({20, y}, {236, y}, 7, Color::Hex(0x6A4A32));
    c.Line({20, y - 3}, {236, y - 3}, 2, Color::Hex(0x8A6446));
  }
  c.Line({{60, 40}, {74, 96}, {58, 150}, {76, 214}}, 4, Color::Hex(0x1E120A));
  c.Line({{190, 36}, {176, 110}, {196, 168}, {180, 220}}, 4, Color::Hex(0x1E120A));
  c.Stroke(body, 12, wood.Darker(0.25f));
  c.Stroke(body, 3, wood.Darker(0.6f));
}

// Each tooth takes four points, inner, outer, outer, inner, so its flanks slope. Ten teeth give 40
// points 9 degrees apart, with the first tooth's top between 9 and 18 degrees.
Path Cog(Point centre, float outer, float inner, int teeth) {
  Path::Contour pts;
  for (int i = 0; i < teeth * 4; ++i) {
    float a = Radians(360.0f * i / (teeth * 4));
    float r = (i % 4 == 1 || i % 4 == 2) ? outer : inner;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return Path::RoundedPolygon(pts, 3);
}

void PaintGearCore(Canvas& c, bool clockwise) {
  Path cog = Cog({64, 64}, 56, 46, 10);
  DrawGem(c, cog, Color::Hex(0xB8C0CC));
  c.FillCircle({64, 64}, 30, Color::Hex(0x3A4652));
  Path arc;
  std::vector<Point> pts;
  for (int i = 0; i <= 20; ++i) {
    // The arc runs clockwise from -150 to 90 degrees in steps of 12, so it ends straight below the
    // middle.
    float a = Radians(-150 + 240.0f * i / 20);
    pts.push_back({64 + 20 * std::cos(a), 64 + 20 * std::sin(a)});
  }
  // Mirroring x about 64 turns the arc the other way round. It must come before the arrowhead is
  // worked out, as that follows the last points.
  if (!clockwise)
    for (Point& p : pts) p.x = 128 - p.x;
  c.Line(pts, 6, Color::Hex(0xFFD84A));
  // The direction comes from the point two steps back, a chord over 24 degrees that tilts the head
  // slightly along the curve.
  Point tip = pts.back(), prev = pts[pts.size() - 3];
  Point d = (tip - prev).Normalized(), n = d.Perp();
  c.FillPolygon({tip + d * 8, tip + n * 8, tip - n * 8}, Color::Hex(0xFFD84A));
}

// Width and height are in cells. The sign is scaled by the shorter side, so it fits a long slab
// too: one cell by two gives 128 * 0.32, about 41.
void PaintTablet(Canvas& c, int w, int h, int index) {
  Color stone = Color::Hex(0x8AA0B8);
  float W = 128.0f * w, H = 128.0f * h;
  Path slab = Path::RoundRect(8, 8, W - 16, H - 16, 18);
  DrawGem(c, slab, stone);
  c.StrokeRoundRect(22, 22, W - 44, H - 44, 10, 3, stone.Darker(0.45f));
  // A carved sign per tablet kind.
  Point mid{W / 2, H / 2};
  float s = std::min(W, H) * 0.32f;
  // The signs repeat every three indexes: 0 and 3 are stars, 1 and 4 circles, 2 and 5 hexagons.
  Path sign = index % 3 == 0 ? Path::Star(mid, s, s * 0.45f, 5, 0, 4)
              : index % 3 == 1 ? Path::Circle(mid, s * 0.8f)
                               : Path::RegularPolygon(mid, s, 6);
  c.Fill(sign, stone.Darker(0.4f));
  c.Stroke(sign, 3, stone.Lighter(0.4f));
}

}  // namespace

// An index outside the table counts as a single cell. The table needs one row per tablet kind, so
// a larger kTabletCount calls for a new row here.
TabletCells TabletSize(int index) {
  static const TabletCells sizes[kTabletCount] = {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {2, 3}, {3, 3}};
  return (index >= 0 && index < kTabletCount) ? sizes[index] : TabletCells{1, 1};
}

void RegisterBoardPictures(SpriteCatalogue& cat) {
  RegisterCell(cat, "cell.light", [](Canvas& c) { PaintCell(c, kLight); });
  RegisterCell(cat, "cell.dark", [](Canvas& c) { PaintCell(c, kDark); });
  // The glow fades out from the top edge to y 40 under a downward arrow; cell.end mirrors it, with
  // the glow growing toward the lower edge.
  RegisterCell(cat, "cell.start", [](Canvas& c) {
    c.Fill(Path::Rect(0, 0, 128, 40), Paint::Linear({0, 0}, Color::Hex(0x7AF0A0, 0.6f), {0, 40}, Color::Hex(0x7AF0A0, 0)));
    PaintArrowMark(c, 90, Color::Hex(0x9AF8B8, 0.9f));
  });
  RegisterCell(cat, "cell.end", [](Canvas& c) {
    c.Fill(Path::Rect(0, 88, 128, 40), Paint::Linear({0, 88}, Color::Hex(0xF07A7A, 0), {0, 128}, Color::Hex(0xF07A7A, 0.6f)));
    c.Line({{40, 100}, {64, 118}, {88, 100}}, 8, Color::Hex(0xFFB0B0));
  });
  RegisterCell(cat, "cell.ladder", [](Canvas& c) {
    for (float x : {30.0f, 98.0f}) c.Line({x, 0}, {x, 128}, 9, Color::Hex(0xA87A4A));
    for (float y : {20.0f, 64.0f, 108.0f}) c.Line({30, y}, {98, y}, 8, Color::Hex(0xC8965A));
  });
  RegisterCell(cat, "cell.relic_target", [](Canvas& c) {
    c.Fill(Path::Ring({64, 64}, 50, 40), Color::Hex(0xFFD84A, 0.85f));
    c.FillStar({64, 64}, 30, 12, 4, Color::Hex(0xFFD84A, 0.7f));
  });
  RegisterCell(cat, "cell.special_tile", [](Canvas& c) {
    c.StrokeRoundRect(8, 8, 112, 112, 14, 6, Color::Hex(0xFF8AF0, 0.9f));
    DrawSparkle(c, {64, 64}, 24);
  });
  RegisterCell(cat, "cell.tunnel_entrance", [](Canvas& c) {
    c.FillEllipse({64, 110}, 50, 14, Color::Hex(0x0A0A14));
    c.Fill(Path::Ring({64, 110}, 54, 46), Color::Hex(0x8A9AB0));
    PaintArrowMark(c, 90, Color::Hex(0x60D0FF));
  });
  RegisterCell(cat, "cell.tunnel_exit", [](Canvas& c) {
    c.FillEllipse({64, 18}, 50, 14, Color::Hex(0x0A0A14));
    c.Fill(Path::Ring({64, 18}, 54, 46), Color::Hex(0x8A9AB0));
    PaintArrowMark(c, 90, Color::Hex(0xFFB060));
  });
  for (int v = 0; v < 2; ++v)
    RegisterCell(cat, v ? "cell.barricade.V" : "cell.barricade.H", [v](Canvas& c) {
      c.Save();
      // The wall is laid out once, lying across the middle from 56 to 72, and turned a quarter for
      // the upright one.
      if (v) c.Rotate(90, {64, 64});
      Path wall = Path::RoundRect(0, 56, 128, 16, 6);
      c.Shadow(wall, {0, 3}, 3, Color::Black(0.5f));
      c.Fill(wall, Paint::Linear({0, 56}, Color::Hex(0xE8C080), {0, 72}, Color::Hex(0x8A5A2A)));
      for (float x : {20.0f, 64.0f, 108.0f}) c.FillCircle({x, 64}, 3, Color::Hex(0x5A3A1A));
      c.Restore();
    });
  const struct {
    const char* name;
    Point a, b;
  } rails[] = {{"LEFT_RIGHT", {0, 64}, {128, 64}}, {"UP_DOWN", {64, 0}, {64, 128}}, {"DOWN_LEFT", {64, 128}, {0, 64}},
               {"DOWN_RIGHT", {64, 128}, {128, 64}}, {"UP_LEFT", {64, 0}, {0, 64}},  {"UP_RIGHT", {64, 0}, {128, 64}}};
  for (const auto& r : rails) {
    // Both ends are copied, because the painter must not refer to the table, which lives only as
    // long as this function runs.
    Point a = r.a, b = r.b;
    RegisterCell(cat, std::string("cell.rail.") + r.name, [a, b](Canvas& c) { PaintRail(c, a, b); });
  }
  const struct {
    const char* name;
    float rot;
  } dirs[] = {{"UP", -90}, {"DOWN", 90}, {"LEFT", 180}, {"RIGHT", 0}};
  for (const auto& d : dirs) {
    float rot = d.rot;
    RegisterCell(cat, std::string("cell.gravity.") + d.name, [rot](Canvas& c) { PaintArrowMark(c, rot, Color::White(0.55f)); }, 64);
  }
  // Frame pieces sit in the void cell next to the board; TOP is the piece above the board.
  const struct {
    const char* name;
    float rot;
  } edges[] = {{"TOP", 0}, {"RIGHT", 90}, {"BOTTOM", 180}, {"LEFT", 270}};
  for (const auto& e : edges) {
    float rot = e.rot;
    RegisterCell(cat, std::string("cell.edge.") + e.name, [rot](Canvas& c) { PaintEdge(c, rot); });
  }
  // Listed clockwise from the top left, so each corner is the one before it turned by another 90
  // degrees.
  const struct {
    const char* name;
    float rot;
  } corners[] = {{"TL", 0}, {"TR", 90}, {"BR", 180}, {"BL", 270}};
  for (const auto& k : corners) {
    float rot = k.rot;
    RegisterCell(cat, std::string("cell.corner.outer.") + k.name, [rot](Canvas& c) { PaintOuterCorner(c, rot); });
    RegisterCell(cat, std::string("cell.corner.inner.") + k.name, [rot](Canvas& c) { PaintInnerCorner(c, rot); });
  }
  RegisterCell(cat, "mask.board", [](Canvas& c) { c.Fill(Path::Rect(0, 0, 128, 128), Color::White()); });

  RegisterCell(cat, BlockName("BIG_SIDE", kNoColor, 1), [](Canvas& c) { PaintBigSidePart(c, kNoColor, false); });
  for (int col = 0; col < 5; ++col)
    RegisterCell(cat, BlockName("BIG_SIDE_COLOR", col, 1), [col](Canvas& c) { PaintBigSidePart(c, col, false); });
  RegisterCell(cat, BlockName("BIG_SIDE_DIRECTION", kNoColor, 1), [](Canvas& c) { PaintBigSidePart(c, kNoColor, true); });
  RegisterSized(cat, "big.BIG_SIDE.NONE", 256, 256, 256, [](Canvas& c) { PaintBigObject(c, 0); });
  // The plain crate's quarters, left-top first, row by row: one over each covered cell.
  for (int q = 0; q < 4; ++q)
    RegisterCell(cat, "big.BIG_SIDE.NONE." + std::to_string(q), [q](Canvas& c) {
      // Moves the whole crate so that the wanted quarter falls on the cell: quarter 3 shifts it by
      // -128 both ways and shows the lower right. All four come from one drawing, so their seams
      // match.
      c.Translate(-128.0f * static_cast<float>(q % 2), -128.0f * static_cast<float>(q / 2));
      PaintBigObject(c, 0);
    });
  // What is left of the crate where a quarter was knocked off: its dark inside and broken boards.
  RegisterSized(cat, "big.BIG_SIDE.NONE.frame", 256, 256, 256, [](Canvas& c) { PaintBrokenCrate(c); });
  RegisterCell(cat, "big.part.arrow", [](Canvas& c) { PaintArrowMark(c, 0, Color::Hex(0xFFE070)); }, 64);
  RegisterSized(cat, "big.BIG_SIDE_COLOR.NONE", 256, 256, 256, [](Canvas& c) { PaintBigObject(c, 1); });
  RegisterSized(cat, "big.BIG_SIDE_DIRECTION.NONE", 256, 256, 256, [](Canvas& c) { PaintBigObject(c, 2); });

  RegisterCell(cat, BlockName("GEAR", kNoColor, 1), [](Canvas& c) {
    c.FillRoundRect(10, 10, 108, 108, 16, Color::Hex(0x8A96A8, 0.55f));
    c.StrokeRoundRect(10, 10, 108, 108, 16, 4, Color::Hex(0xD0D8E4, 0.8f));
  });
  // Same drawing as gear.core.CW below, so a core without a stated direction shows the clockwise
  // arrow.
  RegisterCell(cat, BlockName("GEAR_CORE", kNoColor, 1), [](Canvas& c) { PaintGearCore(c, true); });
  RegisterCell(cat, "gear.core.CW", [](Canvas& c) { PaintGearCore(c, true); });
  RegisterCell(cat, "gear.core.CCW", [](Canvas& c) { PaintGearCore(c, false); });
  RegisterSized(cat, "gear.ring", 384, 384, 384, [](Canvas& c) {
    // The ring is three cells wide, 3 * 128 = 384. Its hole of radius 70 is wider than the core's
    // cog, which reaches 56, so a core at the ring's middle shows with a gap around it.
    Path ring = Cog({192, 192}, 186, 170, 24);
    Path hole = Path::Circle({192, 192}, 70);
    Path band = ring;
    band.Add(hole);
    c.Shadow(band, {0, 5}, 5, Color::Black(0.4f));
    // Even-odd filling leaves the hole open whichever way the two outlines run; the hole is part
    // of the band only for this purpose.
    c.Fill(band, Paint::Radial({150, 140}, 300, Color::Hex(0xD8DEE8), Color::Hex(0x5A6678)), engine::art::FillRule::EvenOdd);
    for (int i = 0; i < 8; ++i) {
      float a = Radians(45.0f * i);
      // Eight rivets, 45 degrees apart, at radius 120, halfway between the hole at 70 and the foot
      // of the teeth at 170.
      c.FillCircle({192 + 120 * std::cos(a), 192 + 120 * std::sin(a)}, 8, Color::Hex(0x4A5666));
    }
  });
  RegisterCell(cat, BlockName("TABLET", kNoColor, 1), [](Canvas& c) { PaintTablet(c, 1, 1, 0); });
  // The names match the ones TabletContainer::Fill gives its sprites. Picture size and painter
  // take the same cell counts, so the slab fills its picture: the last kind, three cells each way,
  // is 384 by 384.
  for (int i = 0; i < kTabletCount; ++i) {
    TabletCells s = TabletSize(i);
    RegisterSized(cat, "tablet." + std::to_string(i), 128 * s.width, 128 * s.height, 128.0f * s.width,
                  [s, i](Canvas& c) { PaintTablet(c, s.width, s.height, i); });
  }
}

}  // namespace foundation::pictures
