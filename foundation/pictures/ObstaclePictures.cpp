/*
 * Paints crates, glass, ice, metal, lava and other cell coverings in code, and registers each
 * state under its block name. The painters share a 128-unit square and layer from back to front,
 * some adding parts for each further hit point, others adding cracks as hit points are lost. Those
 * of the second kind that take maxHp work out the damage as maxHp - hp, so the caller must pass
 * the top state it registers. Clips and rotations are undone within the painter that sets them, so
 * they do not leak into later drawing.
 */
#include "foundation/pictures/ObstaclePictures.h"

#include <cmath>

namespace foundation::pictures {

namespace {

// One body shade and one dark shade per material, shared so that the wooden and steel obstacles
// match each other.
const Color kWood = Color::Hex(0xC8843E);
const Color kWoodDark = Color::Hex(0x6E3C14);
const Color kSteel = Color::Hex(0x9AA6B4);
const Color kSteelDark = Color::Hex(0x3C4652);

void Rivet(Canvas& c, Point p, float r = 5) {
  c.FillCircle(p + Point{0, 1}, r, Color::Black(0.35f));
  // The highlight sits up and to the left of the middle. At the default radius of 5 the gradient
  // spans 7 units, about the distance to the far rim, so the lower right edge ends up nearly at
  // the dark shade.
  c.FillCircle(p, r, Paint::Radial(p - Point{1.5f, 1.5f}, r * 1.4f, Color::Hex(0xF0F4F8), kSteelDark));
}

// Crate: planks always; a cross brace from 2 hp, metal bands from 3, corner plates from 4, a
// red seal from 5.
void PaintBox(Canvas& c, int hp) {
  // Each further hit point darkens the wood by 0.06, from nothing at 1 to 0.24 at 5.
  Color wood = kWood.Darker(0.06f * (hp - 1));
  DrawTile(c, 8, 12, wood, kWoodDark);
  // Keeps planks, brace and bands within the rounded face. The bands run from y 8 to 120 and rely
  // on this to be trimmed to 10 to 118.
  c.PushClip(Path::RoundRect(10, 10, 108, 108, 10));
  for (float y : {40.0f, 64.0f, 88.0f}) c.Line({10, y}, {118, y}, 2.5f, kWoodDark.WithAlpha(0.55f));
  if (hp >= 2) {
    // The brace is two strokes along one line: the 13 wide dark one shows 2.5 units on each side
    // of the 8 wide light one.
    c.Line({18, 110}, {110, 18}, 13, kWoodDark.WithAlpha(0.85f));
    c.Line({18, 110}, {110, 18}, 8, wood.Lighter(0.15f));
  }
  if (hp >= 3)
    for (float x : {30.0f, 98.0f}) c.Fill(Path::Rect(x - 6, 8, 12, 112), Paint::Linear({x - 6, 0}, kSteel.Lighter(0.3f), {x + 6, 0}, kSteelDark));
  // The clip has to end before the corner plates. Its corners have a radius of 10 and would cut
  // into the plates, whose own radius is 4.
  c.PopClip();
  c.StrokeRoundRect(16, 16, 96, 96, 6, 4, kWoodDark.WithAlpha(0.7f));
  if (hp >= 4)
    for (Point p : {Point{20, 20}, Point{108, 20}, Point{20, 108}, Point{108, 108}}) {
      c.FillRoundRect(p.x - 10, p.y - 10, 20, 20, 4, Paint::Linear(p - Point{10, 10}, kSteel.Lighter(0.3f), p + Point{10, 10}, kSteelDark));
      Rivet(c, p, 3.5f);
    }
  // The seal comes last and covers the middle of the brace.
  if (hp >= 5) {
    Path seal = Path::Star({64, 64}, 22, 17, 12, 0, 2);
    c.Shadow(seal, {0, 2}, 2, Color::Black(0.5f));
    c.Fill(seal, Paint::Radial({58, 58}, 26, Color::Hex(0xFF5A5A), Color::Hex(0x8A1010)));
    c.FillCircle({64, 64}, 10, Color::Hex(0xB81C1C));
  }
}

// A colour box of no colour answers to no gem: plain slate, and an empty socket where the
// emblem would be, so it is never taken for the first colour's box.
void PaintColorBox(Canvas& c, int color, int hp) {
  const bool colourless = color == kNoColor;
  Color base = colourless ? Color::Hex(0x6A6F78) : PieceColor(color);
  DrawTile(c, 8, 14, base.Darker(0.15f), base.Darker(0.6f));
  c.StrokeRoundRect(18, 18, 92, 92, 10, 4, base.Lighter(0.35f).WithAlpha(0.8f));
  if (hp >= 2)
    for (Point p : {Point{22, 22}, Point{106, 22}, Point{22, 106}, Point{106, 106}}) Rivet(c, p, 4);
  if (hp >= 3) {
    // The side bars stop at x 38 and start again at 90, which leaves the middle free for the
    // emblem or the socket.
    c.Line({14, 64}, {38, 64}, 8, base.Darker(0.5f));
    c.Line({90, 64}, {114, 64}, 8, base.Darker(0.5f));
  }
  if (colourless) {
    c.FillCircle({64, 64}, 22, base.Darker(0.55f));
    c.StrokeCircle({64, 64}, 22, 3, base.Lighter(0.3f).WithAlpha(0.7f));
    // Leaves before DrawEmblem, which would otherwise be handed kNoColor.
    return;
  }
  DrawEmblem(c, color, {64, 64}, 50);
}

// The wooden and the metal stump share shape and rings; metal changes the colours, adds rivets and
// passes a different value to DrawCracks.
void PaintWoodStump(Canvas& c, int hp, int maxHp, bool metal) {
  Color body = metal ? kSteel : Color::Hex(0xB8793C);
  Color dark = metal ? kSteelDark : kWoodDark;
  Path disc = Path::Circle({64, 64}, 52);
  c.Shadow(disc, {0, 4}, 4, Color::Black(0.4f));
  c.Fill(disc, Paint::Radial({54, 50}, 70, body.Lighter(0.35f), body.Darker(0.3f)));
  for (float r : {40.0f, 28.0f, 16.0f}) c.StrokeCircle({64, 64}, r, 2.5f, dark.WithAlpha(0.5f));
  c.FillCircle({64, 64}, 5, dark.WithAlpha(0.7f));
  c.StrokeCircle({64, 64}, 50, 5, dark);
  if (metal)
    for (int i = 0; i < 8; ++i) {
      // The half step of 22.5 degrees keeps the eight rivets off the horizontal and vertical axes.
      float a = engine::art::Radians(45.0f * i + 22.5f);
      Rivet(c, {64 + 44 * std::cos(a), 64 + 44 * std::sin(a)}, 3.5f);
    }
  // Full hit points give 0 and no cracks. With a maximum of 3, the count passed on is 3 at 2 hit
  // points and 5 at 1.
  int damage = maxHp - hp;
  if (damage > 0) DrawCracks(c, metal ? 7 : 3, damage * 2 + 1, {64, 64}, 48, dark.Darker(0.4f), 3.5f);
}

void PaintMetalBox(Canvas& c, int hp, int maxHp) {
  DrawTile(c, 8, 10, kSteel, kSteelDark);
  c.Fill(Path::RoundRect(20, 20, 88, 88, 6), Paint::Linear({20, 20}, kSteel.Lighter(0.4f), {108, 108}, kSteel.Darker(0.25f)));
  c.StrokeRoundRect(20, 20, 88, 88, 6, 3, kSteelDark.WithAlpha(0.6f));
  for (Point p : {Point{26, 26}, Point{102, 26}, Point{26, 102}, Point{102, 102}}) Rivet(c, p);
  // Three grooves at y 44, 64 and 84, centred on the face.
  for (int i = 0; i < 3; ++i) c.Line({40, 44.0f + 20 * i}, {88, 44.0f + 20 * i}, 5, kSteelDark.WithAlpha(0.35f));
  int damage = maxHp - hp;
  // The cracks go on top of everything else. With a maximum of 3, the count passed is 2 after one
  // hit and 4 after two.
  if (damage > 0) DrawCracks(c, 11, damage * 2, {64, 64}, 44, kSteelDark.Darker(0.4f), 3);
}

void PaintGold(Canvas& c, int hp) {
  Color gold = Color::Hex(0xF2B92A);
  Path tile = Path::RoundRect(4, 4, 120, 120, 10);
  c.Fill(tile, Paint::Linear({4, 4}, gold.Lighter(0.5f), {124, 124}, gold.Darker(0.35f)));
  c.Stroke(tile, 4, gold.Darker(0.5f));
  // The inner plate shades from dark to light while the tile shades from light to dark, which sets
  // the two layers apart.
  if (hp >= 2) {
    Path inner = Path::RoundRect(20, 20, 88, 88, 8);
    c.Fill(inner, Paint::Linear({20, 20}, gold.Darker(0.2f), {108, 108}, gold.Lighter(0.4f)));
    c.Stroke(inner, 3, gold.Darker(0.45f));
  }
  c.PushClip(tile);
  c.Fill(Path::Polygon({{20, 124}, {60, 4}, {80, 4}, {40, 124}}), Color::White(0.25f));
  c.PopClip();
  DrawSparkle(c, {34, 30}, 10);
  DrawSparkle(c, {96, 88}, 7);
}

void PaintJam(Canvas& c, int hp) {
  Color jam = Color::Hex(0xD0307A);
  Path::Contour pts;
  for (int i = 0; i < 96; ++i) {
    float a = 2 * engine::art::kPi * i / 96;
    // The two waves change the radius of 54 by at most 8, so the blob keeps between 46 and 62
    // units from the centre and inside the cell. Whole numbers of waves per turn, 5 and 9, make
    // the outline meet itself without a step.
    float r = 54 + 5 * std::sin(5 * a) + 3 * std::sin(9 * a + 1);
    pts.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
  }
  Path blob = Path::Polygon(pts);
  c.Fill(blob, Paint::Radial({50, 46}, 80, jam.Lighter(0.3f).WithAlpha(0.85f), jam.Darker(0.3f).WithAlpha(0.9f)));
  c.Stroke(blob, 3, jam.Darker(0.5f));
  // The second layer is a darker core of radius 30; the outline stays the same for both states.
  if (hp >= 2) c.Fill(Path::Circle({64, 64}, 30), jam.Darker(0.2f).WithAlpha(0.8f));
  c.FillEllipse({44, 40}, 14, 7, Color::White(0.5f));
  c.FillCircle({84, 86}, 5, Color::White(0.4f));
}

// Ice lies over a piece, so it stays see-through in the middle.
void PaintIce(Canvas& c, int hp, int maxHp) {
  Color ice = Color::Hex(0x9EE4FF);
  Path tile = Path::RoundRect(6, 6, 116, 116, 16);
  // The lower right corner grows more opaque with hit points: alpha 0.55 at 1, 0.65 at 2 and 0.75
  // at 3. Beyond 5 it would pass 1.
  c.Fill(tile, Paint::Linear({6, 6}, ice.Lighter(0.5f).WithAlpha(0.75f), {122, 122}, ice.WithAlpha(0.45f + 0.1f * hp)));
  c.Stroke(tile, 5, Color::Hex(0xE8FAFF, 0.95f));
  // The light streaks run right up to the edges of the tile, so they are clipped to its rounded
  // shape.
  c.PushClip(tile);
  c.Fill(Path::Polygon({{6, 50}, {50, 6}, {70, 6}, {6, 70}}), Color::White(0.45f));
  c.Fill(Path::Polygon({{70, 122}, {122, 70}, {122, 82}, {82, 122}}), Color::White(0.3f));
  c.PopClip();
  // One inner frame for each hit point after the first, each 9 units further in. At 3 hit points
  // they start at 15 and 24, with sides of 98 and 80, so they stay centred.
  for (int i = 1; i < hp; ++i) c.StrokeRoundRect(6.0f + 9 * i, 6.0f + 9 * i, 116.0f - 18 * i, 116.0f - 18 * i, 12, 3, Color::White(0.6f));
  int damage = maxHp - hp;
  // Cracks and frames work against each other: at 3 hit points there are two frames and no cracks,
  // at 1 no frames and a crack count of 6.
  if (damage > 0) DrawCracks(c, 5, damage * 3, {64, 64}, 56, Color::Hex(0x2A6C90, 0.9f), 2.5f);
  DrawSparkle(c, {28, 26}, 9);
}

// Glass of no colour matches nothing, so it must not look like any gem's glass: a clear,
// untinted pane with a silver frame and no emblem.
void PaintClearGlass(Canvas& c, int hp) {
  const Color frame = Color::Hex(0xD8E0E8);
  Path pane = Path::RoundRect(6, 6, 116, 116, 12);
  c.Fill(pane, Paint::Linear({6, 6}, Color::White(0.42f), {122, 122}, Color::White(0.12f)));
  c.Stroke(pane, 6, frame);
  // Follows the same outline as the silver frame and must come after it, or the wider stroke would
  // cover it.
  c.Stroke(pane, 1.5f, Color::Hex(0x5A6470, 0.8f));
  c.Stroke(Path::RoundRect(13, 13, 102, 102, 8), 2, Color::White(0.75f));
  c.PushClip(pane);
  c.Fill(Path::Polygon({{6, 60}, {60, 6}, {76, 6}, {6, 76}}), Color::White(0.5f));
  c.Fill(Path::Polygon({{6, 90}, {90, 6}, {96, 6}, {6, 96}}), Color::White(0.35f));
  c.Fill(Path::Polygon({{52, 122}, {122, 52}, {122, 60}, {60, 122}}), Color::White(0.25f));
  c.PopClip();
  DrawSparkle(c, {92, 34}, 8, 0.9f);
  // Glass has two states, so anything below 2 is cracked and no maximum is passed in.
  if (hp < 2) DrawCracks(c, 15, 4, {60, 60}, 54, Color::Hex(0x4A5460, 0.9f), 2.5f);
}

void PaintGlass(Canvas& c, int color, int hp) {
  // Has to come before PieceColor and DrawEmblem, so that neither is called with kNoColor here.
  if (color == kNoColor) return PaintClearGlass(c, hp);
  Color base = PieceColor(color);
  Path pane = Path::RoundRect(6, 6, 116, 116, 12);
  c.Fill(pane, Paint::Linear({6, 6}, base.Lighter(0.5f).WithAlpha(0.6f), {122, 122}, base.WithAlpha(0.55f)));
  c.Stroke(pane, 6, base.Darker(0.3f));
  c.Stroke(Path::RoundRect(12, 12, 104, 104, 8), 2, Color::White(0.6f));
  c.PushClip(pane);
  c.Fill(Path::Polygon({{6, 60}, {60, 6}, {76, 6}, {6, 76}}), Color::White(0.45f));
  c.Fill(Path::Polygon({{6, 90}, {90, 6}, {96, 6}, {6, 96}}), Color::White(0.3f));
  c.PopClip();
  DrawEmblem(c, color, {92, 92}, 26, 0.9f);
  // Adding the colour gives DrawCracks a different argument for each colour of glass.
  if (hp < 2) DrawCracks(c, 9 + color, 4, {60, 60}, 54, base.Darker(0.6f), 2.5f);
}

void PaintLava(Canvas& c, int hp) {
  Path::Contour pts;
  for (int i = 0; i < 96; ++i) {
    float a = 2 * engine::art::kPi * i / 96;
    // The waves add or take at most 6, so the rim lies 49 to 61 units from the centre. As with
    // jam, whole waves per turn let the outline close smoothly.
    float r = 55 + 4 * std::sin(6 * a) + 2 * std::sin(11 * a);
    pts.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
  }
  Path blob = Path::Polygon(pts);
  c.Glow(blob, 6, Color::Hex(0xFF6A00, 0.6f));
  c.Fill(blob, Paint::Radial({64, 64}, 60, {{0, Color::Hex(0xFFE45A)}, {0.45f, Color::Hex(0xFF7A10)}, {1, Color::Hex(0xB01E08)}}));
  // Dark crust plates; the second hit point shows a thicker crust.
  int plates = hp >= 2 ? 6 : 3;
  for (int i = 0; i < plates; ++i) {
    // Even plates sit 22 units from the centre and odd ones 34, and each is turned 30 degrees
    // further than the one before, so the crust looks broken up rather than regular.
    float a = engine::art::Radians(60.0f * i + 15), r = i % 2 ? 34 : 22;
    Point p{64 + r * std::cos(a), 64 + r * std::sin(a)};
    c.Fill(Path::RegularPolygon(p, hp >= 2 ? 14 : 11, 5, 30.0f * i), Color::Hex(0x4A1A10, 0.85f));
  }
  c.Stroke(blob, 3, Color::Hex(0x7A1004));
  DrawSparkle(c, {44, 40}, 7, 0.8f);
}

void PaintJail(Canvas& c, int hp) {
  Color bar = Color::Hex(0x5A6472);
  Path frame = Path::RoundRect(6, 6, 116, 116, 10);
  Path hole = Path::RoundRect(16, 16, 96, 96, 6);
  Path ring = frame;
  // Frame and hole are two outlines in one path. The even-odd rule in the fill below leaves the
  // area inside both of them empty, so whatever lies behind the bars stays visible.
  ring.Add(hole);
  c.Shadow(ring, {0, 3}, 3, Color::Black(0.4f));
  c.Fill(ring, Paint::Linear({0, 6}, bar.Lighter(0.45f), {0, 122}, bar.Darker(0.3f)), engine::art::FillRule::EvenOdd);
  for (float x : {38.0f, 64.0f, 90.0f}) {
    // The bars run from y 12 to 116 while the opening runs from 16 to 112, so they overlap the
    // frame by 4 units at each end and leave no gap.
    c.Fill(Path::RoundRect(x - 5, 12, 10, 104, 4), Paint::Linear({x - 5, 0}, bar.Lighter(0.6f), {x + 5, 0}, bar.Darker(0.4f)));
  }
  // Two crossbars mark the second hit point. They are drawn over the upright bars but under the
  // lock.
  if (hp >= 2)
    for (float y : {44.0f, 84.0f}) c.Fill(Path::RoundRect(12, y - 4, 104, 8, 3), Paint::Linear({0, y - 4}, bar.Lighter(0.6f), {0, y + 4}, bar.Darker(0.4f)));
  Path lock = Path::RoundRect(52, 56, 24, 22, 4);
  // The shackle is a full circle centred on the top edge of the lock. The lock body, drawn next,
  // hides its lower half.
  c.StrokeCircle({64, 56}, 8, 4, Color::Hex(0x8A7020));
  c.Fill(lock, Paint::Linear({0, 56}, Color::Hex(0xFFD84A), {0, 78}, Color::Hex(0xB07810)));
  c.FillCircle({64, 65}, 3, Color::Hex(0x402000));
}

void PaintBandage(Canvas& c, int hp) {
  Color cloth = Color::Hex(0xF4EEE2);
  Path cloud = Path::Circle({64, 70}, 36);
  // All five circles go into one path, so the shadow and the gradient treat the cloud as one shape
  // instead of showing each circle.
  cloud.Add(Path::Circle({38, 76}, 26)).Add(Path::Circle({90, 76}, 26)).Add(Path::Circle({50, 48}, 26)).Add(Path::Circle({80, 50}, 24));
  c.Shadow(cloud, {0, 4}, 4, Color::Black(0.35f));
  c.Fill(cloud, Paint::Linear({0, 24}, Color::White(), {0, 104}, cloth.Darker(0.15f)));
  for (int i = 0; i < hp; ++i) {
    // One plaster per hit point, at y 52, 70 and 88.
    float y = 52.0f + 18 * i;
    c.Save();
    // Turns about the plaster's own centre, by -20, 5 and 30 degrees for the first three. Without
    // the save and restore around it, each turn would add to the one before.
    c.Rotate(-20 + 25.0f * i, {64, y});
    c.Fill(Path::RoundRect(26, y - 8, 76, 16, 5), Color::Hex(0xF2C8A0));
    for (float x : {44.0f, 58.0f, 72.0f, 86.0f}) c.FillCircle({x, y}, 1.8f, Color::Hex(0xB08060));
    c.Restore();
  }
}

void PaintTabletFloor(Canvas& c) {
  Color sand = Color::Hex(0xD9B98A);
  // Leaves a margin of just 3 units, so neighbouring floor cells read as one surface.
  Path tile = Path::RoundRect(3, 3, 122, 122, 8);
  c.Fill(tile, Paint::Linear({0, 3}, sand.Lighter(0.2f), {0, 125}, sand.Darker(0.15f)));
  c.Stroke(tile, 3, sand.Darker(0.45f));
  for (Point p : {Point{30, 36}, Point{88, 30}, Point{54, 84}, Point{98, 96}, Point{24, 100}})
    c.FillEllipse(p, 6, 4, sand.Darker(0.2f));
}

void PaintShield(Canvas& c, int hp, int maxHp) {
  Color base = Color::Hex(0x4A7AD8);
  Path shield;
  // The outline starts at the top middle and its two halves mirror each other about x 64, so a
  // change to a point on one side needs the same change on the other.
  shield.MoveTo({64, 8});
  shield.CubicTo({84, 18}, {104, 18}, {114, 16});
  shield.CubicTo({116, 66}, {98, 100}, {64, 120});
  shield.CubicTo({30, 100}, {12, 66}, {14, 16});
  shield.CubicTo({24, 18}, {44, 18}, {64, 8});
  DrawGem(c, shield, base);
  c.StrokeCircle({64, 58}, 20, 6, Color::Hex(0xFFD84A));
  c.FillStar({64, 58}, 13, 6, 5, Color::Hex(0xFFE88A));
  int damage = maxHp - hp;
  if (damage > 0) DrawCracks(c, 13, damage * 2, {64, 60}, 50, base.Darker(0.7f), 3);
}

void PaintRailCover(Canvas& c, int hp) {
  DrawTile(c, 10, 8, kSteel.Darker(0.1f), kSteelDark);
  for (int i = 0; i < 5; ++i) c.Line({22, 26.0f + 19 * i}, {106, 26.0f + 19 * i}, 4, kSteelDark.WithAlpha(0.45f));
  // The yellow cross marks the second hit point. The corner rivets come after it and so sit on the
  // ends of its bars.
  if (hp >= 2) {
    c.Line({18, 18}, {110, 110}, 8, Color::Hex(0xF2C02A));
    c.Line({18, 110}, {110, 18}, 8, Color::Hex(0xF2C02A));
  }
  for (Point p : {Point{20, 20}, Point{108, 20}, Point{20, 108}, Point{108, 108}}) Rivet(c, p, 4);
}

void PaintInvisibleBox(Canvas& c) {
  Path box = Path::RoundRect(10, 10, 108, 108, 14);
  c.Fill(box, Color::Hex(0xC8D8FF, 0.28f));
  for (int i = 0; i < 12; ++i) {
    // Twelve dashes share the outline, three per side, each filling 0.55 of its step and leaving
    // the rest as a gap. The third ends at 0.85 of its side, so no dash crosses a corner, where a
    // straight line would cut across.
    float t0 = i / 12.0f, t1 = (i + 0.55f) / 12.0f;
    // Turns a fraction of the way round into a point, clockwise from the top left. 0.25 gives p =
    // 1, so side 1 with f = 0, which is (114, 14). The last dash ends at 0.9625, so t does not
    // reach 1 here.
    auto at = [](float t) {
      float p = t * 4;
      int side = static_cast<int>(p);
      float f = p - side;
      switch (side) {
        case 0: return Point{14 + 100 * f, 14};
        case 1: return Point{114, 14 + 100 * f};
        case 2: return Point{114 - 100 * f, 114};
        default: return Point{14, 114 - 100 * f};
      }
    };
    c.Line(at(t0), at(t1), 5, Color::White(0.85f));
  }
  c.FillCircle({64, 64}, 16, Color::White(0.25f));
  // Together with the dot below it, this stroke forms a question mark.
  c.Line({{56, 56}, {60, 52}, {68, 52}, {72, 57}, {64, 64}, {64, 70}}, 4, Color::White(0.8f));
  c.FillCircle({64, 78}, 2.8f, Color::White(0.8f));
}

}  // namespace

// The loop bounds set which hit point states have a picture. The lambdas run after the loops are
// over and therefore hold copies of the loop values.
void RegisterObstaclePictures(SpriteCatalogue& cat) {
  for (int hp = 1; hp <= 5; ++hp) RegisterCell(cat, BlockName("BOX", kNoColor, hp), [hp](Canvas& c) { PaintBox(c, hp); });
  // Colour obstacles placed with no colour keep none, so they get a picture of their own too.
  for (int col = 0; col <= kNoColor; ++col)
    for (int hp = 1; hp <= 3; ++hp) {
      RegisterCell(cat, BlockName("BOX_COLOR", col, hp), [col, hp](Canvas& c) { PaintColorBox(c, col, hp); });
    }
  for (int col = 0; col <= kNoColor; ++col)
    for (int hp = 1; hp <= 2; ++hp)
      RegisterCell(cat, BlockName("GLASS_COLOR", col, hp), [col, hp](Canvas& c) { PaintGlass(c, col, hp); });
  for (int hp = 1; hp <= 3; ++hp) {
    // The 3 handed to the painters is the loop's upper bound and must change with it. With a
    // fourth state and the 3 left alone, damage would be -1 at 4 hit points and 0 at 3, and both
    // would look whole.
    RegisterCell(cat, BlockName("OAK", kNoColor, hp), [hp](Canvas& c) { PaintWoodStump(c, hp, 3, false); });
    RegisterCell(cat, BlockName("METAL_OAK", kNoColor, hp), [hp](Canvas& c) { PaintWoodStump(c, hp, 3, true); });
    RegisterCell(cat, BlockName("METAL_BOX", kNoColor, hp), [hp](Canvas& c) { PaintMetalBox(c, hp, 3); });
    RegisterCell(cat, BlockName("ICE", kNoColor, hp), [hp](Canvas& c) { PaintIce(c, hp, 3); });
    RegisterCell(cat, BlockName("BANDAGE", kNoColor, hp), [hp](Canvas& c) { PaintBandage(c, hp); });
    RegisterCell(cat, BlockName("SHIELD", kNoColor, hp), [hp](Canvas& c) { PaintShield(c, hp, 3); });
  }
  for (int hp = 1; hp <= 2; ++hp) {
    RegisterCell(cat, BlockName("GOLD", kNoColor, hp), [hp](Canvas& c) { PaintGold(c, hp); });
    RegisterCell(cat, BlockName("JAM", kNoColor, hp), [hp](Canvas& c) { PaintJam(c, hp); });
    RegisterCell(cat, BlockName("LAVA", kNoColor, hp), [hp](Canvas& c) { PaintLava(c, hp); });
    RegisterCell(cat, BlockName("JAIL", kNoColor, hp), [hp](Canvas& c) { PaintJail(c, hp); });
    RegisterCell(cat, BlockName("RAIL_COVER", kNoColor, hp), [hp](Canvas& c) { PaintRailCover(c, hp); });
  }
  // These two painters take no hit points, so a single state is registered for each.
  RegisterCell(cat, BlockName("TABLET_FLOOR", kNoColor, 1), [](Canvas& c) { PaintTabletFloor(c); });
  RegisterCell(cat, BlockName("INVISIBLE_BOX", kNoColor, 1), [](Canvas& c) { PaintInvisibleBox(c); });
}

}  // namespace foundation::pictures
