/*
 * Paints obstacle and relic cells in code and registers a painter for each state under a catalogue
 * name. The painters work in one 128-unit square with y growing downwards, and layer from back to
 * front, so the order of calls decides what hides what. They keep no state between calls: colour
 * and hit points come in as arguments, and the same arguments lead to the same drawing calls. The
 * registering function at the end ties these to names through small lambdas, and its loop bounds
 * decide which states exist.
 */
#include "foundation/pictures/CreaturePictures.h"

#include <cmath>

namespace foundation::pictures {

namespace {

using engine::art::Radians;

// The bomb keeps its piece's silhouette inside a ring, with a clear disc for the turn number
// the game draws on top at run time.
void PaintTimeBomb(Canvas& c, int color, bool lava) {
  Color ring = lava ? Color::Hex(0xFF5A14) : Color::Hex(0x7AD8FF);
  Color body = color == kNoColor ? Color::Hex(0x3A3A48) : PieceColor(color);
  // Stands in for the piece shape when there is no colour, so PieceShape is not asked for the
  // shape of kNoColor.
  Path sphere = Path::Circle({64, 68}, 50);
  DrawGem(c, color == kNoColor ? sphere : PieceShape(color), body);
  c.StrokeCircle({64, 66}, 30, 7, ring.Darker(0.2f));
  c.Line({{86, 22}, {96, 12}, {106, 14}}, 5, Color::Hex(0x5A4030));
  c.Glow(Path::Circle({108, 13}, 6), 5, ring);
  c.FillStar({108, 13}, 8, 3, 6, Color::Hex(0xFFF0A0));
  // Drawn last, over the gem: radius 24 stays inside the ring's radius of 30, so the number gets a
  // pale ground and the ring remains visible.
  c.FillCircle({64, 66}, 24, Color::White(0.9f));
  c.StrokeCircle({64, 66}, 24, 3, body.Darker(0.5f));
}

void PaintChameleon(Canvas& c, int color) {
  Color skin = color == kNoColor ? Color::Hex(0x6AB84A) : PieceColor(color);
  Path body;
  body.MoveTo({20, 84});
  body.CubicTo({18, 40}, {60, 22}, {92, 36});
  body.CubicTo({116, 46}, {118, 72}, {100, 84});
  body.CubicTo({112, 100}, {96, 116}, {78, 106});
  body.CubicTo({70, 116}, {52, 112}, {56, 98});
  body.CubicTo({40, 104}, {22, 100}, {20, 84});
  DrawGem(c, body, skin);
  c.StrokeCircle({76, 104}, 9, 5, skin.Darker(0.35f));
  c.FillCircle({86, 52}, 13, Color::White());
  c.FillCircle({89, 52}, 6, Color::Hex(0x1A1A1A));
  c.StrokeCircle({86, 52}, 13, 3, skin.Darker(0.5f));
  // The spots climb to the right, at (40, 70), (54, 66) and (68, 62). The emblem of a coloured one
  // is drawn after them and may cover some.
  for (int i = 0; i < 3; ++i) c.FillCircle({40.0f + 14 * i, 70.0f - 4 * i}, 4, skin.Lighter(0.4f));
  if (color != kNoColor) DrawEmblem(c, color, {48, 60}, 26);
}

// The shell opens as hit points go. The order is lower shell, pearl, upper shell, so that the
// upper one hides whatever part of the pearl it overlaps.
void PaintClam(Canvas& c, int hp) {
  Color shell = Color::Hex(0xE79AB8);
  Path lower = Path::Ellipse({64, 82}, 52, 28);
  c.Shadow(lower, {0, 3}, 3, Color::Black(0.35f));
  c.Fill(lower, Paint::Linear({0, 56}, shell.Lighter(0.2f), {0, 110}, shell.Darker(0.35f)));
  // How far the upper shell is lifted: 0 at 3 hit points, 10 at 2 and 20 at 1. More than 3 would
  // give a negative lift and push it down into the lower shell.
  float open = (3 - hp) * 10.0f;
  if (hp < 3) {
    // The pearl rises by three tenths of the lift, to y 75 at 2 hit points and 72 at 1, so the gap
    // opens faster than the pearl moves.
    c.FillCircle({64, 78 - open * 0.3f}, 12, Paint::Radial({60, 72}, 16, Color::White(), Color::Hex(0xC8C0E0)));
  }
  Path upper;
  upper.MoveTo({12, 80 - open});
  upper.CubicTo({14, 20 - open}, {114, 20 - open}, {116, 80 - open});
  upper.CubicTo({90, 70 - open}, {38, 70 - open}, {12, 80 - open});
  DrawGem(c, upper, shell, false);
  // Five ribs fan out from one point to x 24, 44, 64, 84 and 104. The middle one ends 8 units
  // higher than the outer two, following the curve of the shell, and all of them move with the
  // lift.
  for (int i = -2; i <= 2; ++i) c.Line({64, 74 - open}, {64 + i * 20.0f, 40 - open - (2 - std::abs(i)) * 4.0f}, 3, shell.Darker(0.4f));
}

void PaintActiniaria(Canvas& c) {
  Color body = Color::Hex(0xF0668A);
  for (int i = 0; i < 10; ++i) {
    // Angles advance by 20 degrees from -170. A negative sine points up because y grows downwards:
    // i = 4 gives -90 degrees and a tip at (64, 18), straight above the centre.
    float a = Radians(-180 + 20.0f * i + 10);
    Point tip{64 + 52 * std::cos(a), 74 + 56 * std::sin(a)};
    // The middle point is pushed sideways by up to 6 units, which bends the arm. An upright arm
    // bends the most, a nearly level one hardly at all.
    c.Line({{64, 80}, Point::Lerp({64, 80}, tip, 0.6f) + Point{std::sin(a) * 6, 0}, tip}, 11, body.Darker(0.2f));
    c.FillCircle(tip, 7, body.Lighter(0.35f));
  }
  // The base comes after the arms to cover the place where they all meet.
  Path base = Path::Ellipse({64, 92}, 36, 24);
  DrawGem(c, base, Color::Hex(0xC83A6A));
  c.FillEllipse({64, 80}, 14, 6, Color::Hex(0x5A1028));
}

void PaintDuckBox(Canvas& c, int hp) {
  // The duck is always drawn; with 2 hit points a lid of planks hides most of it.
  Path duck = Path::Ellipse({60, 84}, 38, 26);
  // Head and body share one path, so DrawGem gets them as a single silhouette rather than as two
  // separate gems.
  duck.Add(Path::Circle({78, 48}, 22));
  DrawGem(c, duck, Color::Hex(0xFFD21E));
  c.FillPolygon({{96, 46}, {118, 52}, {96, 58}}, Color::Hex(0xFF8A1E));
  c.FillCircle({82, 42}, 4.5f, Color::Hex(0x1A1A1A));
  // The lid goes on after the duck. Its fill has an alpha of 0.9, so the duck still shows faintly
  // through the wood.
  if (hp >= 2) {
    Path lid = Path::RoundRect(8, 8, 112, 112, 12);
    c.Fill(lid, Paint::Linear({0, 8}, Color::Hex(0x9A7A5A, 0.9f), {0, 120}, Color::Hex(0x5A4030, 0.9f)));
    c.Stroke(lid, 4, Color::Hex(0x3A2818));
    for (float y : {36.0f, 64.0f, 92.0f}) c.Line({12, y}, {116, y}, 3, Color::Hex(0x3A2818, 0.7f));
    c.FillCircle({64, 64}, 16, Color::Hex(0xFFD21E, 0.9f));
    c.FillCircle({64, 64}, 8, Color::Hex(0x3A2818));
  }
}

void PaintFizz(Canvas& c, int hp) {
  Color blue = Color::Hex(0x38C8E8);
  Path big = Path::Circle({64, 66}, 44);
  DrawGem(c, big, blue.WithAlpha(0.85f));
  // Fewer hit points, fewer bubbles: the fizz is running out.
  int bubbles = 2 + 2 * hp;
  for (int i = 0; i < bubbles; ++i) {
    // Steps of 137.5 degrees with a growing radius spread the bubbles in a spiral without lining
    // them up. At 3 hit points there are eight, the last 30.4 units out, which is still inside the
    // circle of radius 44.
    float a = Radians(137.5f * i), r = 8 + 3.2f * i;
    Point p{64 + r * std::cos(a), 70 + r * std::sin(a)};
    c.StrokeCircle(p, 3.0f + (i % 3) * 2, 2, Color::White(0.85f));
  }
  // The reddish glow warns that one more hit point lost is the end.
  if (hp <= 1) c.Glow(big, 10, Color::Hex(0xFF5030, 0.55f));
}

void PaintFaction(Canvas& c, int color, int hp) {
  Color base = color == kNoColor ? Color::Hex(0x8A7A9A) : PieceColor(color);
  Path totem = Path::RoundedPolygon({{64, 6}, {112, 34}, {112, 94}, {64, 122}, {16, 94}, {16, 34}}, 10);
  DrawGem(c, totem, base.Darker(0.1f));
  c.FillRoundRect(36, 46, 22, 12, 5, base.Darker(0.65f));
  c.FillRoundRect(70, 46, 22, 12, 5, base.Darker(0.65f));
  c.FillRoundRect(44, 78, 40, 10, 4, base.Darker(0.65f));
  // One pip per hit point, filled from the left: 3 gives x 48, 64 and 80, and 1 leaves just the
  // pip at 48.
  for (int i = 0; i < hp; ++i) c.FillCircle({48.0f + 16 * i, 102}, 5, Color::Hex(0xFFE066));
  if (color != kNoColor) DrawEmblem(c, color, {64, 26}, 20);
}

// The lava form ignores hp. The other form shows it as lights, so hp there counts upwards with the
// charge.
void PaintCreator(Canvas& c, bool lava, int hp) {
  Color base = lava ? Color::Hex(0x6A3A2A) : Color::Hex(0x3A4A6A);
  Path pot = Path::RoundedPolygon({{34, 30}, {94, 30}, {114, 116}, {14, 116}}, 10);
  DrawGem(c, pot, base);
  if (lava) {
    c.FillEllipse({64, 32}, 28, 9, Paint::Radial({64, 32}, 28, Color::Hex(0xFFE040), Color::Hex(0xFF4A08)));
    c.Glow(Path::Circle({64, 22}, 12), 8, Color::Hex(0xFF6A10, 0.8f));
    c.FillCircle({54, 16}, 5, Color::Hex(0xFF8A20));
    c.FillCircle({74, 10}, 4, Color::Hex(0xFFB040));
  } else {
    c.FillCircle({64, 72}, 20, Color::Hex(0x1A1A22));
    c.StrokeCircle({64, 72}, 20, 5, Color::Hex(0xF2C02A));
    // Charge lights fill as it is hit; at four it is ready again.
    for (int i = 0; i < 4; ++i) c.FillCircle({37.0f + 18 * i, 104}, 5, i < hp ? Color::Hex(0x70FF70) : Color::Hex(0x204020));
    c.Line({{64, 52}, {70, 40}, {80, 36}}, 4, Color::Hex(0x8A6A40));
  }
}

// Kinds 1 and 2 are tested for, and any other value falls through to the jewel.
void PaintRelic(Canvas& c, int kind) {
  Color gold = Color::Hex(0xF2B92A);
  if (kind == 1) {  // a golden vase
    Path vase;
    // The outline runs along the mouth, down the right side, across the foot and up the left side,
    // back to its first point at (48, 14).
    vase.MoveTo({48, 14});
    vase.LineTo({80, 14});
    vase.CubicTo({80, 30}, {70, 30}, {74, 40});
    vase.CubicTo({112, 56}, {108, 104}, {82, 116});
    vase.LineTo({46, 116});
    vase.CubicTo({20, 104}, {16, 56}, {54, 40});
    vase.CubicTo({58, 30}, {48, 30}, {48, 14});
    DrawGem(c, vase, gold);
    c.Line({30, 74}, {98, 74}, 5, Color::Hex(0x8A2020));
  } else if (kind == 2) {  // a crown
    Path crown = Path::RoundedPolygon({{14, 44}, {40, 66}, {64, 28}, {88, 66}, {114, 44}, {104, 106}, {24, 106}}, 5);
    DrawGem(c, crown, gold);
    for (float x : {40.0f, 64.0f, 88.0f}) c.FillCircle({x, 90}, 6, Color::Hex(0xE0303A));
  } else {  // a jewel
    Path jewel = Path::Polygon({{36, 22}, {92, 22}, {116, 50}, {64, 116}, {12, 50}});
    DrawGem(c, jewel, Color::Hex(0x2AD0A8));
    c.Line({{12, 50}, {116, 50}}, 2.5f, Color::White(0.6f));
    // One unbroken zigzag from the top edge through the middle line to the bottom tip and back
    // draws the facets. Its corners reuse the outline's points, so moving the outline means moving
    // these too.
    c.Line({{36, 22}, {50, 50}, {64, 116}, {78, 50}, {92, 22}}, 2.5f, Color::White(0.5f));
  }
}

void PaintGift(Canvas& c, int hp) {
  Color paper = Color::Hex(0xE8304A), ribbon = Color::Hex(0xFFD84A);
  Path box = Path::RoundRect(16, 44, 96, 74, 8);
  DrawGem(c, box, paper);
  Path lid = Path::RoundRect(10, 32, 108, 24, 6);
  DrawGem(c, lid, paper.Lighter(0.1f), false);
  // The band runs from y 32, the top of the lid, to 118, the bottom of the box. It must follow
  // both of them, or the lid would cut it in two.
  c.Fill(Path::Rect(56, 32, 16, 86), ribbon);
  c.Fill(Path::Ellipse({46, 26}, 18, 10), ribbon);
  c.Fill(Path::Ellipse({82, 26}, 18, 10), ribbon);
  c.FillCircle({64, 30}, 8, ribbon.Darker(0.25f));
  // The paper tag marks the state with a hit point to spare; it is gone at 1.
  if (hp >= 2) {
    c.FillRoundRect(84, 70, 26, 18, 4, Color::Hex(0xFFF8E0));
    c.FillCircle({90, 79}, 3, paper.Darker(0.4f));
  }
}

void PaintConnection(Canvas& c, int hp) {
  Color rope = Color::Hex(0xC89A5A);
  Path knot = Path::Circle({64, 64}, 26);
  DrawGem(c, knot, rope);
  for (int i = 0; i < 4; ++i) {
    // The strands point along the diagonals, at 45, 135, 225 and 315 degrees. They are 22 units
    // long and so stay within the knot's radius of 26, while a frayed tip sits 30 out, beyond the
    // rim's centre.
    float a = Radians(45.0f + 90 * i);
    Point d{std::cos(a), std::sin(a)};
    // Frayed ends appear as hit points go.
    bool worn = hp <= 4 - i;
    c.Line({64, 64}, Point{64, 64} + d * 22, 5, rope.Darker(worn ? 0.55f : 0.3f));
    if (worn) c.FillCircle(Point{64, 64} + d * 30, 5, Color::Hex(0xFF7A20));
  }
}

// Draws a rope from edge point a to edge point b. Opposite edges get a straight run, neighbouring
// edges a bend.
void PaintRope(Canvas& c, Point a, Point b) {
  Color rope = Color::Hex(0xC89A5A);
  std::vector<Point> pts;
  // True when the ends mirror each other across the cell in x or in y. (0, 64) to (128, 64)
  // passes, as 0 equals 128 - 128; (64, 128) to (0, 64) fails both tests and bends. Exact
  // comparison works because the ends are whole numbers.
  bool straight = a.x == 128 - b.x || a.y == 128 - b.y;
  for (int i = 0; i <= 16; ++i) {
    float t = i / 16.0f;
    // The bend is a quadratic curve with the cell centre as its control point, so it leaves each
    // edge at a right angle and meets the rope of the next cell without a kink. From (64, 128) to
    // (0, 64) it passes (48, 80) halfway.
    Point p = straight ? Point::Lerp(a, b, t)
                       : a * ((1 - t) * (1 - t)) + Point{64, 64} * (2 * t * (1 - t)) + b * (t * t);
    pts.push_back(p);
  }
  // The wider dark line lies underneath and shows 3 units on each side of the lighter one as an
  // outline.
  c.Line(pts, 20, rope.Darker(0.45f));
  c.Line(pts, 14, rope);
  // Dots go on the odd points, 1 to 15. Both end points are left out, so no dot is centred on a
  // cell border.
  for (size_t i = 1; i + 1 < pts.size(); i += 2) c.FillCircle(pts[i], 2.5f, rope.Darker(0.35f));
}

void PaintDouble(Canvas& c, int hp) {
  Color jelly = Color::Hex(0x58D08A);
  Path back = Path::RoundRect(14, 14, 100, 100, 24);
  // The outer layer reaches 8 units further on each side and is drawn first, so it shows as a rim
  // around the inner block. Losing it is what the first hit looks like.
  if (hp >= 2) DrawGem(c, Path::RoundRect(6, 6, 116, 116, 28), jelly.Darker(0.2f));
  DrawGem(c, back, jelly);
  c.FillCircle({50, 60}, 7, Color::Hex(0x1A3A2A));
  c.FillCircle({78, 60}, 7, Color::Hex(0x1A3A2A));
  c.Line({{50, 82}, {64, 90}, {78, 82}}, 4, Color::Hex(0x1A3A2A));
  if (hp < 2) DrawCracks(c, 21, 3, {64, 64}, 44, jelly.Darker(0.6f), 2.5f);
}

void PaintTurnBox(Canvas& c, bool open, int hp) {
  Color base = Color::Hex(0x7A5AC8);
  DrawTile(c, 8, 12, base, base.Darker(0.6f));
  // The open form has a dark inside and a lid that widens towards the top, as if folded back; the
  // closed one has two arrows pointing up.
  if (open) {
    c.FillRoundRect(22, 22, 84, 84, 8, Color::Hex(0x1A1230));
    c.FillPolygon({{22, 22}, {106, 22}, {118, 8}, {10, 8}}, base.Lighter(0.3f));
  } else {
    c.Line({{32, 64}, {64, 36}, {96, 64}}, 10, base.Lighter(0.5f));
    c.Line({{32, 92}, {64, 64}, {96, 92}}, 10, base.Lighter(0.5f));
  }
  for (int i = 0; i < hp; ++i) c.FillCircle({52.0f + 24 * i, 114}, 4, Color::Hex(0xFFE066));
}

}  // namespace

void RegisterCreaturePictures(SpriteCatalogue& cat) {
  // The loop includes kNoColor itself, which is the index after the last colour, so a colourless
  // picture is registered along with the coloured ones.
  for (int col = 0; col <= kNoColor; ++col) {
    // The painters run after this loop is over, so they must capture the loop values by copy; a
    // reference would dangle.
    RegisterCell(cat, BlockName("TIMEBOMB_ICE", col, 1), [col](Canvas& c) { PaintTimeBomb(c, col, false); });
    RegisterCell(cat, BlockName("TIMEBOMB_LAVA", col, 1), [col](Canvas& c) { PaintTimeBomb(c, col, true); });
    RegisterCell(cat, BlockName("CHAMELEON", col, 1), [col](Canvas& c) { PaintChameleon(c, col); });
    for (int hp = 1; hp <= 3; ++hp)
      RegisterCell(cat, BlockName("FACTION", col, hp), [col, hp](Canvas& c) { PaintFaction(c, col, hp); });
  }
  for (int hp = 1; hp <= 3; ++hp) {
    RegisterCell(cat, BlockName("CLAM", kNoColor, hp), [hp](Canvas& c) { PaintClam(c, hp); });
    RegisterCell(cat, BlockName("FIZZ", kNoColor, hp), [hp](Canvas& c) { PaintFizz(c, hp); });
  }
  for (int hp = 1; hp <= 2; ++hp) {
    RegisterCell(cat, BlockName("RELIC_IN_INVISIBLE_BOX", kNoColor, hp), [hp](Canvas& c) { PaintDuckBox(c, hp); });
    RegisterCell(cat, BlockName("GIFTBOX", kNoColor, hp), [hp](Canvas& c) { PaintGift(c, hp); });
    RegisterCell(cat, BlockName("DOUBLE", kNoColor, hp), [hp](Canvas& c) { PaintDouble(c, hp); });
    // The colour slot of the name carries the state here: colour 0 is the open box and no colour
    // the closed one. Code that looks up these names has to use the same convention.
    RegisterCell(cat, BlockName("TURN_BOX", 0, hp), [hp](Canvas& c) { PaintTurnBox(c, true, hp); });
    RegisterCell(cat, BlockName("TURN_BOX", kNoColor, hp), [hp](Canvas& c) { PaintTurnBox(c, false, hp); });
  }
  for (int hp = 1; hp <= 4; ++hp) {
    RegisterCell(cat, BlockName("CONNECTION", kNoColor, hp), [hp](Canvas& c) { PaintConnection(c, hp); });
    RegisterCell(cat, BlockName("CREATOR_BOMB", kNoColor, hp), [hp](Canvas& c) { PaintCreator(c, false, hp); });
  }
  // One state is enough, as the lava form paints the same whatever its hit points.
  RegisterCell(cat, BlockName("CREATOR_LAVA", kNoColor, 1), [](Canvas& c) { PaintCreator(c, true, 1); });
  RegisterCell(cat, BlockName("ACTINIARIA", kNoColor, 1), [](Canvas& c) { PaintActiniaria(c); });
  RegisterCell(cat, BlockName("DROP_RELIC1", kNoColor, 1), [](Canvas& c) { PaintRelic(c, 1); });
  RegisterCell(cat, BlockName("DROP_RELIC2", kNoColor, 1), [](Canvas& c) { PaintRelic(c, 2); });
  RegisterCell(cat, BlockName("DROP_RELIC3", kNoColor, 1), [](Canvas& c) { PaintRelic(c, 3); });

  // The six entries cover each pair of the four sides once, so a lookup has to use the order of
  // sides spelled here.
  const struct {
    const char* name;
    Point a, b;
  } ropes[] = {{"LEFT_RIGHT", {0, 64}, {128, 64}}, {"UP_DOWN", {64, 0}, {64, 128}}, {"DOWN_LEFT", {64, 128}, {0, 64}},
               {"DOWN_RIGHT", {64, 128}, {128, 64}}, {"UP_LEFT", {64, 0}, {0, 64}},  {"UP_RIGHT", {64, 0}, {128, 64}}};
  for (const auto& r : ropes) {
    // Copied out of the table because the table is local and gone by the time a painter runs.
    Point a = r.a, b = r.b;
    RegisterCell(cat, std::string("rope.") + r.name, [a, b](Canvas& c) { PaintRope(c, a, b); });
  }
}

}  // namespace foundation::pictures
