/*
 * Paints the world map's pictures in code and adds them to the sprite catalogue under "worldmap."
 * names. RegisterWorldMapPictures is the one entry: it pairs each name with a painter, a free
 * function or a small lambda, that receives a Canvas and draws in fixed coordinates, mostly a 128
 * x 128 square with y growing downward. Painters share no state beyond the constant theme colours,
 * so they can run in any order. Inside a painter the order matters, because later shapes cover
 * earlier ones: shadows, glows and stems come first, details last.
 */
#include "foundation/pictures/WorldMapPictures.h"

#include <cmath>
#include <string>

#include "engine/art/Geometry.h"

namespace foundation::pictures {

namespace {

using engine::art::FillRule;

// Colours as 0xRRGGBB. A page background uses top at both its ends and bottom in its middle, while
// a navigator icon runs plainly from top down to bottom.
struct ThemeLook {
  uint32_t top, bottom, ground;
};

// Meadow, desert, snow field, crystal cave, volcano.
constexpr ThemeLook kThemes[kWorldMapThemes] = {
    {0x9ADF6A, 0x4EA83A, 0x3A8A2A}, {0xF6DC8A, 0xE0A850, 0xC08A3A}, {0xEAF4FF, 0xA8C8E8, 0x88A8D0},
    {0x5A4A8A, 0x2A2250, 0x1A1638}, {0x8A3A2A, 0x3A1A18, 0x2A1010}};

// theme indexes kThemes unchecked, so it must lie in 0 to kWorldMapThemes - 1. The ground patches
// sit at y 40, 125 and so on to 465 with a half height of 18, so they span 22 to 483 and none
// touches the top or bottom edge, where it would show as a cut at the join between pages.
void PaintBackground(Canvas& c, int theme) {
  const ThemeLook& t = kThemes[theme];
  // Light at both edges and deeper in the middle, so stacked pages meet without a seam.
  c.Fill(Path::Rect(0, 0, 128, 512),
         Paint::Linear({0, 0}, {0, 512}, {{0, Color::Hex(t.top)}, {0.5f, Color::Hex(t.bottom)}, {1, Color::Hex(t.top)}}));
  // Soft ground patches so a stretched page is not one flat sheet.
  for (int i = 0; i < 6; ++i)
    c.FillEllipse({i % 2 ? 96.f : 32.f, 40.f + 85.f * i}, 40, 18, Color::Hex(t.ground, 0.18f));
}

// Draws in 256 x 160 units, with the frame 4 in from each side to leave room for its 6 wide
// outline. theme has the same range as in PaintBackground.
void PaintIcon(Canvas& c, int theme) {
  const ThemeLook& t = kThemes[theme];
  Path frame = Path::RoundRect(4, 4, 248, 152, 24);
  c.Fill(frame, Paint::Linear({0, 4}, Color::Hex(t.top), {0, 156}, Color::Hex(t.bottom)));
  // The two hills reach below the frame (150 + 50 = 200 against 156), so they are clipped to its
  // rounded shape. The clip is popped before the outline is stroked, or it would cut the outline
  // too.
  c.PushClip(frame);
  c.FillEllipse({70, 150}, 110, 50, Color::Hex(t.ground, 0.7f));
  c.FillEllipse({200, 160}, 100, 44, Color::Hex(t.ground));
  c.PopClip();
  c.Stroke(frame, 6, Color::White(0.9f));
}

// The trunk starts at y 78, inside the crown that reaches down to 96, so the crown drawn after it
// hides the joint.
void PaintTree(Canvas& c) {
  c.FillRoundRect(56, 78, 16, 44, 6, Color::Hex(0x8A5A2A));
  DrawGem(c, Path::Circle({64, 56}, 40), Color::Hex(0x3AA83A));
  c.FillCircle({48, 46}, 8, Color::Hex(0xE8343A));
  c.FillCircle({80, 62}, 7, Color::Hex(0xE8343A));
}

void PaintBush(Canvas& c) {
  // The three circles form one path, so the gem look is applied to the clump as a whole and not to
  // each circle.
  Path b = Path::Circle({40, 84}, 28);
  b.Add(Path::Circle({64, 72}, 32)).Add(Path::Circle({90, 86}, 26));
  DrawGem(c, b, Color::Hex(0x2E9A3A));
}

void PaintFlower(Canvas& c) {
  c.Line({64, 120}, {64, 70}, 6, Color::Hex(0x2E8A2A));
  for (int i = 0; i < 5; ++i) {
    // Petals stand 72 degrees apart from -90, which is straight up: the first lies at (64, 36).
    // The lower two, near y 72, cover the stem's end at y 70.
    float a = engine::art::Radians(72.f * i - 90);
    c.FillCircle({64 + 20 * std::cos(a), 56 + 20 * std::sin(a)}, 15, Color::Hex(0xF05AA8));
  }
  c.FillCircle({64, 56}, 12, Color::Hex(0xFFD84A));
}

void PaintMushroom(Canvas& c) {
  c.FillRoundRect(50, 64, 28, 50, 10, Color::Hex(0xF6EAD0));
  Path cap;
  // Both control points lie at y 20, but the curve peaks at (72 + 60 + 60 + 72) / 8 = 33. The cap
  // comes after the stem to cover its top at y 64.
  cap.MoveTo({16, 72}).CubicTo({16, 20}, {112, 20}, {112, 72}).Close();
  DrawGem(c, cap, Color::Hex(0xE0343A), false);
  for (Point p : {Point{44, 48}, Point{70, 38}, Point{88, 58}}) c.FillCircle(p, 7, Color::White());
}

void PaintCactus(Canvas& c) {
  Color g = Color::Hex(0x3A9A4A);
  DrawGem(c, Path::RoundRect(50, 20, 28, 100, 14), g, false);
  DrawGem(c, Path::RoundRect(20, 50, 20, 40, 10), g, false);
  DrawGem(c, Path::RoundRect(88, 40, 20, 40, 10), g, false);
  // These bars join the arms to the trunk. The left one spans x 36 to 52, overlapping the arm that
  // ends at 40 and the trunk that starts at 50. They come last to cover the gem edges there.
  c.Fill(Path::Rect(36, 76, 16, 12), g);
  c.Fill(Path::Rect(76, 66, 16, 12), g);
}

void PaintPalm(Canvas& c) {
  c.Line({{60, 124}, {66, 90}, {64, 40}}, 12, Color::Hex(0xA0703A));
  for (float a : {-160.f, -120.f, -60.f, -20.f}) {
    float r = engine::art::Radians(a);
    // Each leaf bends through a middle point and droops, because the tip is measured from y 46 and
    // the middle from 36. At -20 degrees the middle is near (92, 27) and the tip near (115, 36).
    c.Line({{64, 40}, {64 + 30 * std::cos(r), 36 + 26 * std::sin(r)}, {64 + 54 * std::cos(r), 46 + 30 * std::sin(r)}},
           12, Color::Hex(0x2E9A3A));
  }
  c.FillCircle({58, 46}, 7, Color::Hex(0x6A4A1A));
  c.FillCircle({70, 48}, 7, Color::Hex(0x6A4A1A));
}

void PaintDune(Canvas& c) {
  Path d;
  d.MoveTo({0, 110}).CubicTo({30, 60}, {70, 50}, {128, 100}).LineTo({128, 120}).LineTo({0, 120}).Close();
  c.Fill(d, Paint::Linear({0, 60}, Color::Hex(0xF8D890), {0, 120}, Color::Hex(0xD8A050)));
}

void PaintPyramid(Canvas& c) {
  c.FillPolygon({{64, 16}, {122, 116}, {6, 116}}, Color::Hex(0xD8A850));
  // The shaded face shares the peak and the right corner with the whole triangle, so those points
  // must move together.
  c.FillPolygon({{64, 16}, {122, 116}, {70, 116}}, Color::Hex(0xB88A40));
  c.FillRoundRect(56, 96, 14, 20, 4, Color::Hex(0x5A3A1A));
}

void PaintPine(Canvas& c) {
  c.FillRoundRect(58, 96, 12, 26, 4, Color::Hex(0x6A4A2A));
  for (int i = 0; i < 3; ++i) {
    // Tiers start at y 14, 42 and 70 with half widths 26, 38 and 50. Each is 44 high, so it
    // overlaps the next by 16 and leaves no gap. Snow covers 26 of the 44 at 0.6 of the width,
    // nearly the same slope, so its sides follow the tree's.
    float y = 14.f + 28.f * i, w = 26.f + 12.f * i;
    c.FillPolygon({{64, y}, {64 + w, y + 44}, {64 - w, y + 44}}, Color::Hex(0x2A7A5A));
    c.FillPolygon({{64, y}, {64 + w * 0.6f, y + 26}, {64 - w * 0.6f, y + 26}}, Color::Hex(0xF4FAFF));
  }
}

void PaintSnowman(Canvas& c) {
  DrawGem(c, Path::Circle({64, 92}, 30), Color::Hex(0xF4F8FF), false);
  DrawGem(c, Path::Circle({64, 48}, 22), Color::Hex(0xF4F8FF), false);
  c.FillCircle({56, 44}, 3.5f, Color::Black());
  c.FillCircle({72, 44}, 3.5f, Color::Black());
  c.FillPolygon({{64, 50}, {84, 54}, {64, 56}}, Color::Hex(0xFF7A12));
  // The scarf, y 64 to 72, hides where the head (down to 70) overlaps the body (up from 62).
  c.FillRoundRect(40, 64, 48, 8, 4, Color::Hex(0xE8343A));
}

void PaintIgloo(Canvas& c) {
  Path dome;
  dome.MoveTo({12, 110}).CubicTo({12, 30}, {116, 30}, {116, 110}).Close();
  c.Fill(dome, Paint::Linear({0, 40}, Color::White(), {0, 110}, Color::Hex(0xB8D0EA)));
  for (float y : {70.f, 90.f}) c.Line({16, y}, {112, y}, 2, Color::Hex(0x98B0D0));
  Path door;
  // Drawn after the block seams so that they do not run across the doorway.
  door.MoveTo({48, 110}).CubicTo({48, 76}, {80, 76}, {80, 110}).Close();
  c.Fill(door, Color::Hex(0x3A4A6A));
}

void PaintSnowdrift(Canvas& c) {
  Path d = Path::Ellipse({44, 100}, 40, 18);
  d.Add(Path::Ellipse({86, 96}, 36, 22));
  c.Fill(d, Paint::Linear({0, 74}, Color::White(), {0, 118}, Color::Hex(0xC8DAF0)));
}

// Three decorations share this shape and differ only in base. The side crystals take a darker and
// a lighter shade of it, which keeps them apart where they overlap the middle one.
void PaintCrystal(Canvas& c, Color base) {
  DrawGem(c, Path::Polygon({{64, 10}, {86, 40}, {78, 118}, {50, 118}, {42, 40}}), base);
  DrawGem(c, Path::Polygon({{30, 50}, {44, 70}, {40, 118}, {22, 118}, {18, 70}}), base.Darker(0.15f));
  DrawGem(c, Path::Polygon({{98, 58}, {110, 76}, {106, 118}, {90, 118}, {86, 76}}), base.Lighter(0.15f));
}

void PaintStalagmite(Canvas& c) {
  c.FillPolygon({{40, 120}, {56, 30}, {72, 120}}, Color::Hex(0x6A5A8A));
  c.FillPolygon({{66, 120}, {86, 50}, {104, 120}}, Color::Hex(0x4A3E6A));
}

void PaintLantern(Canvas& c) {
  c.Glow(Path::Circle({64, 64}, 30), 16, Color::Hex(0xFFD84A, 0.7f));
  c.FillRoundRect(46, 40, 36, 50, 10, Color::Hex(0xFFE890));
  c.StrokeRoundRect(46, 40, 36, 50, 10, 5, Color::Hex(0x5A4A2A));
  c.Line({64, 40}, {64, 20}, 4, Color::Hex(0x5A4A2A));
}

void PaintVolcano(Canvas& c) {
  c.FillPolygon({{44, 34}, {84, 34}, {124, 120}, {4, 120}}, Color::Hex(0x5A3A30));
  // The lava shares the crater's top edge with the mountain, so both polygons need the same first
  // two points.
  c.FillPolygon({{44, 34}, {84, 34}, {74, 60}, {64, 48}, {54, 62}}, Color::Hex(0xFF6A1A));
  c.Glow(Path::Ellipse({64, 28}, 26, 12), 10, Color::Hex(0xFFA040, 0.8f));
}

void PaintLavaRock(Canvas& c) {
  DrawGem(c, Path::RoundedPolygon({{20, 110}, {30, 60}, {64, 44}, {100, 58}, {112, 110}}, 10), Color::Hex(0x3A2A2A), false);
  c.Line({{40, 80}, {56, 92}, {74, 78}, {92, 96}}, 5, Color::Hex(0xFF7A12));
}

void PaintEmber(Canvas& c) {
  c.Glow(Path::Circle({64, 64}, 24), 16, Color::Hex(0xFF7A12, 0.9f));
  DrawSparkle(c, {64, 64}, 30);
}

void PaintRock(Canvas& c) {
  DrawGem(c, Path::RoundedPolygon({{14, 112}, {26, 66}, {60, 44}, {98, 56}, {116, 112}}, 14), Color::Hex(0x9AA0AA), false);
}

void PaintPond(Canvas& c) {
  c.FillEllipse({64, 72}, 60, 34, Color::Hex(0x3A8AC8));
  c.FillEllipse({64, 68}, 52, 26, Paint::Linear({0, 42}, Color::Hex(0x8AD0F8), {0, 94}, Color::Hex(0x3A8AC8)));
  c.FillEllipse({44, 62}, 14, 5, Color::White(0.6f));
}

void PaintGrass(Canvas& c) {
  for (int i = 0; i < 5; ++i) {
    float x = 28.f + 18.f * i;
    c.Line({{x, 118}, {x + (i % 2 ? 8.f : -8.f), 70.f + 8.f * (i % 3)}}, 7, Color::Hex(0x2E8A2A));
  }
}

// Stars are centred at x 64, 184 and 304 with radius 54, filling 10 to 358 of the 368 units
// registered for the row. With lit = 2 the first two are gems and the third stays a dark flat
// star.
void PaintStarRow(Canvas& c, int lit) {
  for (int i = 0; i < 3; ++i) {
    Path star = Path::Star({64.f + 120.f * i, 64}, 54, 25, 5, 0, 7);
    if (i < lit) DrawGem(c, star, Color::Hex(0xFFC21A));
    else c.Fill(star, Color::Hex(0x3A3A50, 0.8f));
  }
}

void PaintCloud(Canvas& c, float width) {
  Path cloud;
  // About one puff per 60 units: width 256 gives 4 at x 50, 102, 154 and 206, width 1024 gives 17.
  // The max below keeps a single puff from dividing by zero. Large and small puffs alternate, and
  // the bar added after them joins them into one flat-bottomed cloud.
  int puffs = static_cast<int>(width / 60);
  for (int i = 0; i < puffs; ++i) {
    float x = 50 + (width - 100) * i / std::max(1, puffs - 1);
    cloud.Add(Path::Circle({x, i % 2 ? 60.f : 48.f}, i % 2 ? 34.f : 44.f));
  }
  cloud.Add(Path::RoundRect(20, 56, width - 40, 44, 22));
  c.Shadow(cloud, {0, 6}, 8, Color::Hex(0x4A6A8A, 0.35f));
  c.Fill(cloud, Paint::Linear({0, 8}, Color::White(), {0, 104}, Color::Hex(0xDCE8F4)));
}

}  // namespace

void RegisterWorldMapPictures(SpriteCatalogue& cat) {
  // t is captured by value, so a painter still has its own theme after the loop has moved on. The
  // background's 128 x 512 units have the same shape as its 64 x 256 picture.
  for (int t = 0; t < kWorldMapThemes; ++t) {
    RegisterSized(cat, "worldmap.theme." + std::to_string(t), 64, 256, 128, [t](Canvas& c) { PaintBackground(c, t); });
    RegisterSized(cat, "worldmap.icon." + std::to_string(t), 256, 160, 256, [t](Canvas& c) { PaintIcon(c, t); });
  }
  struct Deco {
    const char* name;
    void (*paint)(Canvas&);
  };
  // paint is a plain function pointer, so the lambdas that choose a crystal colour may not capture
  // anything.
  const Deco decos[] = {
      {"tree", PaintTree},       {"bush", PaintBush},           {"flower", PaintFlower},
      {"mushroom", PaintMushroom}, {"cactus", PaintCactus},     {"palm", PaintPalm},
      {"dune", PaintDune},       {"pyramid", PaintPyramid},     {"pine", PaintPine},
      {"snowman", PaintSnowman}, {"igloo", PaintIgloo},         {"snowdrift", PaintSnowdrift},
      {"crystal", [](Canvas& c) { PaintCrystal(c, Color::Hex(0x8A6AF0)); }},
      {"stalagmite", PaintStalagmite}, {"lantern", PaintLantern},
      {"gem", [](Canvas& c) { PaintCrystal(c, Color::Hex(0x20C8C8)); }},
      {"volcano", PaintVolcano}, {"lavarock", PaintLavaRock},   {"ember", PaintEmber},
      {"obsidian", [](Canvas& c) { PaintCrystal(c, Color::Hex(0x3A2A4A)); }},
      {"rock", PaintRock},       {"pond", PaintPond},           {"grass", PaintGrass},
  };
  // Compares only the counts. A name spelled differently here and in kWorldMapDecorations still
  // compiles, so change both lists together.
  static_assert(std::size(decos) == kWorldMapDecorations.size());
  for (const Deco& d : decos) RegisterCell(cat, std::string("worldmap.") + d.name, d.paint);
  RegisterCell(cat, "worldmap.dot", [](Canvas& c) {
    c.FillCircle({64, 70}, 40, Color::Black(0.2f));
    c.FillCircle({64, 64}, 40, Color::Hex(0xFFF4D0));
  }, 32);
  for (int n = 1; n <= 3; ++n)
    RegisterSized(cat, "worldmap.stars." + std::to_string(n), 192, 64, 368, [n](Canvas& c) { PaintStarRow(c, n); });
  // The gradient is clear up to 0.55 of 63, about 35, just inside the ring's inner radius of 36,
  // then peaks near 43 and fades out at 63. Neither edge of the ring shows as a hard line.
  RegisterCell(cat, "worldmap.tint", [](Canvas& c) {
    // A halo with a clear middle, so the button it surrounds shows through.
    c.Fill(Path::Ring({64, 64}, 63, 36), Paint::Radial({64, 64}, 63, {{0.55f, Color::Hex(0xFFF8A0, 0)}, {0.68f, Color::Hex(0xFFF4A0, 0.95f)}, {1, Color::Hex(0xFFD84A, 0)}}));
  });
  RegisterCell(cat, "worldmap.marker", [](Canvas& c) {
    Path pin;
    // Runs from the tip up the left side, over the top and back down the right. The sides mirror
    // each other about x 64 (14 and 114, 30 and 98), so a change to one needs its twin.
    pin.MoveTo({64, 124}).CubicTo({30, 80}, {14, 60}, {14, 44}).CubicTo({14, 16}, {38, 4}, {64, 4});
    pin.CubicTo({90, 4}, {114, 16}, {114, 44}).CubicTo({114, 60}, {98, 80}, {64, 124}).Close();
    DrawGem(c, pin, Color::Hex(0xE8343A));
    c.FillCircle({64, 44}, 22, Color::White());
    c.FillStar({64, 44}, 16, 7, 5, Color::Hex(0xFFC21A));
  });
  // A locked stage's face: a plain slate gem, so its number stays readable.
  RegisterCell(cat, "worldmap.node.locked", [](Canvas& c) {
    DrawGem(c, Path::Circle({64, 64}, 52), Color::Hex(0x7A8090));
    c.StrokeCircle({64, 64}, 52, 5, Color::White(0.6f));
  });
  // Pale wings, so the butterfly's colour clip tints them.
  RegisterCell(cat, "worldmap.butterfly", [](Canvas& c) {
    // side mirrors each wing part about x 64. The body, drawn after both, covers the inner edges
    // of the upper wings.
    for (float side : {-1.f, 1.f}) {
      c.FillEllipse({64 + side * 30, 46}, 28, 34, Color::Hex(0xFFFFFF, 0.95f));
      c.FillEllipse({64 + side * 24, 88}, 20, 24, Color::Hex(0xF0F0F0, 0.95f));
      c.FillCircle({64 + side * 32, 44}, 9, Color::Hex(0x404050, 0.5f));
    }
    c.FillRoundRect(60, 30, 8, 74, 4, Color::Hex(0x3A2A2A));
  }, 64);
  RegisterSized(cat, "worldmap.cloud", 256, 128, 256, [](Canvas& c) { PaintCloud(c, 256); });
  // The 1024 units given here must match the width passed to PaintCloud, or the cloud would not
  // fit its picture.
  RegisterSized(cat, "worldmap.secretcloud", 512, 128, 1024, [](Canvas& c) { PaintCloud(c, 1024); });
}

}  // namespace foundation::pictures
