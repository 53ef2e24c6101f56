/*
 * Paints the interface pictures: panels, buttons, icons, boosters, particles and map nodes. Small
 * painters build on the shared gem and mark helpers, and one registration function binds each to
 * its name and pixel size. Panels differ from the rest: they come in a fixed ladder of shapes, one
 * function picks the nearest shape for a wanted size, another reads the size back from a name, and
 * registration paints the same ladder. The naming helper ties these three together, so a change to
 * the ladder has to suit them all.
 */
#include "foundation/pictures/UiPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/art/DigitFont.h"
#include "foundation/pictures/PiecePictures.h"

namespace foundation::pictures {

namespace {

using engine::art::Radians;

const Color kGold = Color::Hex(0xFFC21A);

// The raised button shows a dark lip of 8 units below its face, which ends at y 114 against the
// lip's 122. Pressing drops the lip, moves the face and its gloss down 6 units, and darkens both.
void PaintButton(Canvas& c, Color base, bool pressed) {
  float dy = pressed ? 6 : 0;
  if (!pressed) c.Fill(Path::RoundRect(4, 14, 120, 108, 26), base.Darker(0.5f));
  Path face = Path::RoundRect(4, 6 + dy, 120, 108, 26);
  c.Fill(face, Paint::Linear({0, 6 + dy}, base.Lighter(0.3f), {0, 114 + dy}, base.Darker(pressed ? 0.3f : 0.1f)));
  c.Stroke(face, 4, base.Darker(0.55f));
  c.FillRoundRect(16, 14 + dy, 96, 30, 14, Color::White(pressed ? 0.15f : 0.3f));
}

void PaintStar(Canvas& c, bool on) {
  // Both states use the same outline, so lighting a star does not shift it.
  Path star = Path::Star({64, 68}, 58, 27, 5, 0, 7);
  if (on) {
    DrawGem(c, star, kGold);
  } else {
    c.Fill(star, Color::Hex(0x3A3A50, 0.85f));
    c.Stroke(star, 4, Color::Hex(0x8A8AA0));
  }
}

void PaintCoin(Canvas& c) {
  Path coin = Path::Circle({64, 64}, 52);
  DrawGem(c, coin, kGold);
  c.StrokeCircle({64, 64}, 38, 5, kGold.Darker(0.35f));
  c.FillStar({64, 64}, 22, 10, 5, kGold.Darker(0.3f));
}

void PaintHeart(Canvas& c) {
  // The second half mirrors the first about x = 64: each x becomes 128 - x, as with 20 and 108. An
  // edit to one side needs the same on the other.
  Path heart;
  heart.MoveTo({64, 116});
  heart.CubicTo({20, 84}, {4, 56}, {14, 32});
  heart.CubicTo({26, 8}, {56, 10}, {64, 36});
  heart.CubicTo({72, 10}, {102, 8}, {114, 32});
  heart.CubicTo({124, 56}, {108, 84}, {64, 116});
  DrawGem(c, heart, Color::Hex(0xF03A5A));
}

// Paints an opaque disc, so it has to come first in a booster icon.
void PaintBoosterFrame(Canvas& c, Color tint) {
  Path disc = Path::Circle({64, 64}, 58);
  c.Fill(disc, Paint::Radial({52, 44}, 80, tint.Lighter(0.4f), tint.Darker(0.4f)));
  c.Stroke(disc, 5, Color::Hex(0xFFF0C0));
}

void PaintHammer(Canvas& c) {
  PaintBoosterFrame(c, Color::Hex(0x3A6AD0));
  c.Save();
  // The hammer is laid out upright and turned as a whole. The handle starts at y 46 and the head
  // ends at y 54, so drawing the head second hides the joint.
  c.Rotate(-40, {64, 64});
  c.Fill(Path::RoundRect(58, 46, 12, 62, 5), Paint::Linear({58, 0}, Color::Hex(0xE0A060), {70, 0}, Color::Hex(0x8A5020)));
  DrawGem(c, Path::RoundRect(30, 26, 68, 28, 6), Color::Hex(0xA8B4C4), false);
  c.Restore();
}

void PaintCross(Canvas& c) {
  PaintBoosterFrame(c, Color::Hex(0x8A3AD0));
  // One path for both arrows, so no outline cuts through the crossing. The tips stop 44 units from
  // the centre, well inside the disc's radius of 58.
  Path cross = DoubleArrow(88, 14, 20);
  cross.Add(DoubleArrow(88, 14, 20).Transformed(engine::art::Affine::RotationAbout(90, {64, 64})));
  DrawMark(c, cross, Color::White(), Color::Hex(0x3A1A60), 4);
}

void PaintBomb(Canvas& c) {
  PaintBoosterFrame(c, Color::Hex(0xD04A3A));
  Path bomb = Path::Circle({60, 70}, 32);
  DrawGem(c, bomb, Color::Hex(0x2A2A38));
  c.Line({{80, 46}, {90, 32}, {100, 30}}, 6, Color::Hex(0x8A6A40));
  DrawSparkle(c, {102, 28}, 12);
}

void PaintColorBooster(Canvas& c) {
  PaintBoosterFrame(c, Color::Hex(0x2AA86A));
  c.Save();
  // Scaling happens about the centre: move (64, 64) to the origin, shrink, move back. The orb's
  // radius of 50 becomes 31, which leaves the frame visible around it.
  c.Translate(64, 64);
  c.Scale(0.62f, 0.62f);
  c.Translate(-64, -64);
  PaintColorBomb(c);
  c.Restore();
}

void PaintCheck(Canvas& c) {
  Path disc = Path::Circle({64, 64}, 52);
  DrawGem(c, disc, Color::Hex(0x3AC85A));
  // The same line is drawn twice; the 16-unit dark one leaves a 3-unit border around the 10-unit
  // white one.
  c.Line({{36, 66}, {56, 86}, {94, 42}}, 16, Color::Hex(0x1A6A2A));
  c.Line({{36, 66}, {56, 86}, {94, 42}}, 10, Color::White());
}

void PaintClose(Canvas& c) {
  Path disc = Path::Circle({64, 64}, 52);
  DrawGem(c, disc, Color::Hex(0xE04040));
  for (float a : {45.0f, -45.0f}) {
    c.Save();
    c.Rotate(a, {64, 64});
    // The bar is centred on (64, 64), the point it turns about, so the two turns form an even
    // cross.
    c.FillRoundRect(30, 56, 68, 16, 6, Color::White());
    c.Restore();
  }
}

// The shape points right at 0 degrees. With y running down, 90 turns it to point down.
void PaintArrowButton(Canvas& c, float rot) {
  c.Save();
  c.Rotate(rot, {64, 64});
  DrawMark(c, Path::RoundedPolygon({{30, 22}, {104, 64}, {30, 106}, {44, 64}}, 8), Paint::Linear({0, 22}, Color::White(), {0, 106}, Color::Hex(0xC8E0FF)),
           Color::Hex(0x1A3A70), 6);
  c.Restore();
}

void PaintSettings(Canvas& c) {
  Path::Contour pts;
  for (int i = 0; i < 32; ++i) {
    // Four points make one tooth, with radii 44, 56, 56, 44, so 32 points give eight teeth.
    float a = Radians(360.0f * i / 32), r = (i % 4 == 1 || i % 4 == 2) ? 56.0f : 44.0f;
    pts.push_back({64 + r * std::cos(a), 64 + r * std::sin(a)});
  }
  Path gear = Path::RoundedPolygon(pts, 4);
  // The circle is a second contour, and the even-odd fill below turns it into the axle hole.
  gear.Add(Path::Circle({64, 64}, 18));
  c.Shadow(gear, {0, 4}, 4, Color::Black(0.4f));
  c.Fill(gear, Paint::Radial({52, 44}, 90, Color::Hex(0xE8EEF6), Color::Hex(0x6A7688)), engine::art::FillRule::EvenOdd);
}

void PaintLock(Canvas& c) {
  c.Fill(Path::Ring({64, 50}, 32, 20), Color::Hex(0x9AA6B4));
  c.Fill(Path::Rect(0, 50, 128, 78), Color::Clear(), engine::art::FillRule::NonZero, engine::art::BlendMode::Erase);
  // The legs take up the ring's band where it ends at y 50, x 32 to 44 and 84 to 96, and run to y
  // 60. The body starts at y 56 and covers their lower ends.
  c.Fill(Path::Rect(32, 40, 12, 20), Color::Hex(0x9AA6B4));
  c.Fill(Path::Rect(84, 40, 12, 20), Color::Hex(0x9AA6B4));
  DrawGem(c, Path::RoundRect(20, 56, 88, 64, 12), kGold);
  c.FillCircle({64, 82}, 8, Color::Hex(0x4A3000));
  c.FillRoundRect(60, 84, 8, 20, 3, Color::Hex(0x4A3000));
}

void PaintTicket(Canvas& c) {
  Path t = Path::RoundRect(6, 28, 116, 72, 10);
  t.Add(Path::Circle({6, 64}, 12)).Add(Path::Circle({122, 64}, 12));
  c.Fill(t, Paint::Linear({0, 28}, Color::Hex(0xFFD84A), {0, 100}, Color::Hex(0xE08A10)), engine::art::FillRule::EvenOdd);
  for (int i = 0; i < 6; ++i) c.FillCircle({88, 36.0f + 11 * i}, 2.5f, Color::Hex(0x8A4A00));
  c.FillStar({46, 64}, 22, 10, 5, Color::Hex(0xFFF4C0));
}

void PaintChest(Canvas& c, bool open) {
  Color wood = Color::Hex(0xB0662A);
  DrawGem(c, Path::RoundRect(14, 58, 100, 60, 10), wood);
  if (open) {
    c.Glow(Path::Ellipse({64, 58}, 40, 12), 10, Color::Hex(0xFFF0A0, 0.9f));
    c.FillEllipse({64, 60}, 42, 10, kGold);
    // The open lid ends at y 46, leaving a gap above the box at y 58 where the gold and its glow
    // show. The closed lid reaches y 66 and overlaps the box by 8 units instead.
    DrawGem(c, Path::RoundRect(14, 16, 100, 30, 10), wood.Darker(0.15f), false);
    DrawSparkle(c, {44, 48}, 10);
    DrawSparkle(c, {84, 44}, 8);
  } else {
    DrawGem(c, Path::RoundRect(14, 30, 100, 36, 14), wood.Lighter(0.1f), false);
    c.FillRoundRect(54, 54, 20, 24, 4, kGold);
  }
  // On a closed chest the straps run from the lid's top at y 30 to the box's bottom at y 118. On
  // an open one they cover only the box, from y 58 down, so they do not bridge the gap.
  for (float x : {30.0f, 98.0f}) c.Fill(Path::Rect(x - 5, open ? 58 : 30, 10, open ? 60 : 88), kGold.Darker(0.2f));
}

// The saving box: a glass coin jar with a gold lid and its coin slot.
void PaintSavingBox(Canvas& c) {
  c.Fill(Path::RoundRect(18, 34, 92, 86, 22), Paint::Linear({0, 34}, Color::Hex(0xBFE8FF, 0.85f), {0, 120}, Color::Hex(0x5AA8E0, 0.9f)));
  for (float x : {40.0f, 64.0f, 88.0f}) c.FillCircle({x, 100}, 12, kGold);
  // The upper two coins sit over the gaps between the lower three and are drawn later, so they
  // look piled on top.
  for (float x : {52.0f, 76.0f}) c.FillCircle({x, 84}, 11, kGold.Lighter(0.15f));
  DrawGem(c, Path::RoundRect(26, 16, 76, 22, 8), kGold, false);
  c.FillRoundRect(50, 22, 28, 6, 3, Color::Hex(0x6A3A00));
  DrawSparkle(c, {34, 52}, 8);
}

void PaintRouletteSegment(Canvas& c, int index) {
  static const uint32_t colours[] = {0xE8343A, 0xFFC21A, 0x34B94A, 0x2C86F0, 0x9A48E0, 0xFF7A12, 0x20C8C8, 0xF05AA8};
  float half = 180.0f / kRouletteSegments;
  // Wedge pointing up from the wheel centre at the bottom middle.
  Path w = Path::Wedge({128, 250}, 240, -90 - half, -90 + half);
  // Colours repeat after eight, so index 8 looks like index 0.
  Color col = Color::Hex(colours[index % 8]);
  c.Fill(w, Paint::Radial({128, 250}, 240, col.Lighter(0.2f), col.Darker(0.2f)));
  c.Stroke(w, 4, Color::Hex(0xFFF0C0));
}

void PaintMapNode(Canvas& c, int state) {
  // Values other than 0 and 1 take the gold colour, but only 2 gets the star.
  Color base = state == 0 ? Color::Hex(0x7A8090) : state == 1 ? Color::Hex(0x3A8AF0) : Color::Hex(0xF0A81A);
  Path node = Path::Circle({64, 64}, 52);
  DrawGem(c, node, base);
  c.StrokeCircle({64, 64}, 52, 5, Color::White(0.85f));
  if (state == 0) {
    c.Save();
    c.Translate(32, 30);
    c.Scale(0.5f, 0.5f);
    PaintLock(c);
    c.Restore();
  } else if (state == 2) {
    c.FillStar({64, 64}, 28, 12, 5, Color::White());
  }
}

// Up to 8:1, the map's coin bar: bars and purses far wider than tall took a square picture too.
constexpr int kPanelStep = 16, kPanelLongest = 1024;

// The square keeps the short name ui.panel, while a 384 by 128 panel is ui.panel.384x128.
// PanelSize compares against this spelling, so the two must agree.
std::string PanelName(int w, int h) {
  return w == 128 && h == 128 ? "ui.panel" : "ui.panel." + std::to_string(w) + "x" + std::to_string(h);
}

// Registration makes the canvas as many units wide as the picture has pixels, so one unit is one
// pixel and the frame's line and corners keep the same thickness and radius in every panel shape.
void PaintPanel(Canvas& c, float w, float h) {
  // The line is centred on the path: its inner edge lands kPanelLinePixels in, rounded by
  // kPanelInnerRadiusPixels.
  const float line = kPanelLinePixels, half = line / 2;
  Path p = Path::RoundRect(half, half, w - line, h - line, kPanelInnerRadiusPixels + half);
  c.Fill(p, Paint::Linear({0, half}, Color::Hex(0xFFF6E0), {0, h - half}, Color::Hex(0xF0D8A8)));
  c.Stroke(p, line, Color::Hex(0x8A5A2A));
  // A light rim just inside the frame, not an inner line: titles and long lines sit close to
  // the frame in many languages and would run across one.
  c.StrokeRoundRect(9.5f, 9.5f, w - 19, h - 19, 23, 1.5f, Color::Hex(0xFFFFFF, 0.55f));
}

}  // namespace

// Only the proportions matter, not the size asked for. The long side grows from 128 in steps of 16
// to the nearest ratio: 300 by 100 has ratio 3, which is 16 steps and a long side of 384. Ratios
// beyond 8 stop at 1024, and nearly square sizes, such as 1.05, round to 128.
PanelPicture PanelFor(float w, float h) {
  PanelPicture p;
  // An empty or negative size returns the default picture before the division below can meet a
  // zero.
  if (w <= 0 || h <= 0) return p;
  const float aspect = std::max(w, h) / std::min(w, h);
  const int steps = std::clamp(static_cast<int>(std::lround((aspect - 1) * 128 / kPanelStep)), 0, (kPanelLongest - 128) / kPanelStep);
  const int longSide = 128 + kPanelStep * steps;
  (h > w ? p.height : p.width) = longSide;
  p.name = PanelName(p.width, p.height);
  return p;
}

// The reverse of PanelName. On failure it returns false and leaves width and height untouched.
bool PanelSize(const std::string& sprite, int& width, int& height) {
  if (sprite == "ui.panel") {
    width = height = 128;
    return true;
  }
  int w = 0, h = 0;
  char tail = 0;
  // The extra character catches trailing text: a clean name fills two fields, and anything after
  // the height makes three. Spelling the name again from the parsed numbers rejects the looser
  // forms sscanf accepts, such as leading zeros, and also the long form of 128 by 128.
  if (std::sscanf(sprite.c_str(), "ui.panel.%dx%d%c", &w, &h, &tail) != 2 || sprite != PanelName(w, h)) return false;
  // One side has to be 128, since panels grow in one direction only.
  if (w < 128 || h < 128 || w > kPanelLongest || h > kPanelLongest || (w != 128 && h != 128)) return false;
  width = w;
  height = h;
  return true;
}

void RegisterUiPictures(SpriteCatalogue& cat) {
  for (int w = 128; w <= kPanelLongest; w += kPanelStep)
    for (int h = 128; h <= kPanelLongest; h += kPanelStep) {
      // Keeps the shapes with at least one side of 128: 57 widths and 57 heights share the square,
      // which makes 113 pictures, the same ladder PanelFor picks from.
      if (w != 128 && h != 128) continue;
      RegisterSized(cat, PanelName(w, h), w, h, float(w), [w, h](Canvas& c) { PaintPanel(c, float(w), float(h)); });
    }
  RegisterCell(cat, "ui.button.normal", [](Canvas& c) { PaintButton(c, Color::Hex(0x3AC85A), false); });
  RegisterCell(cat, "ui.button.pressed", [](Canvas& c) { PaintButton(c, Color::Hex(0x3AC85A), true); });
  RegisterCell(cat, "ui.button.round", [](Canvas& c) { DrawGem(c, Path::Circle({64, 64}, 54), Color::Hex(0x3A8AF0)); });
  RegisterCell(cat, "ui.star.on", [](Canvas& c) { PaintStar(c, true); });
  RegisterCell(cat, "ui.star.off", [](Canvas& c) { PaintStar(c, false); });
  // The last argument changes only the pixel count. The painter still works on the 128-unit grid,
  // here at half scale.
  RegisterCell(cat, "ui.coin", [](Canvas& c) { PaintCoin(c); }, 64);
  RegisterCell(cat, "ui.heart", [](Canvas& c) { PaintHeart(c); }, 64);
  RegisterCell(cat, "ui.booster.HAMMER", [](Canvas& c) { PaintHammer(c); });
  RegisterCell(cat, "ui.booster.CROSS", [](Canvas& c) { PaintCross(c); });
  RegisterCell(cat, "ui.booster.BOMB", [](Canvas& c) { PaintBomb(c); });
  RegisterCell(cat, "ui.booster.COLOR", [](Canvas& c) { PaintColorBooster(c); });
  RegisterCell(cat, "ui.booster.outline", [](Canvas& c) {
    // The ring, radius 54 to 62, straddles the edge of the booster disc at 58 and leaves the
    // middle clear.
    c.Glow(Path::Ring({64, 64}, 62, 54), 4, Color::Hex(0xFFF080));
    c.Fill(Path::Ring({64, 64}, 61, 56), Color::Hex(0xFFF8C0));
  });
  RegisterCell(cat, "ui.check", [](Canvas& c) { PaintCheck(c); }, 64);
  RegisterSized(cat, "ui.scorebar.back", 256, 32, 256, [](Canvas& c) {
    Path bar = Path::RoundRect(2, 2, 252, 28, 14);
    c.Fill(bar, Color::Hex(0x1A1A30, 0.85f));
    c.Stroke(bar, 3, Color::Hex(0xC8D4F0));
  });
  RegisterSized(cat, "ui.scorebar.fill", 256, 32, 256, [](Canvas& c) {
    // The fill starts at 5, while the back's outline reaches in to 3.5, so a narrow gap remains
    // between them when the two pictures are laid over each other.
    Path bar = Path::RoundRect(5, 5, 246, 22, 11);
    c.Fill(bar, Paint::Linear({0, 5}, Color::Hex(0xFFF080), {0, 27}, Color::Hex(0xF09A10)));
    c.FillRoundRect(12, 7, 232, 6, 3, Color::White(0.5f));
  });
  RegisterCell(cat, "ui.close", [](Canvas& c) { PaintClose(c); }, 64);
  const struct {
    const char* name;
    float rot;
  } arrows[] = {{"RIGHT", 0}, {"DOWN", 90}, {"LEFT", 180}, {"UP", 270}};
  for (const auto& a : arrows) {
    // Copied to a local so the callback holds its own angle and not a reference into the array,
    // which ends with this function.
    float rot = a.rot;
    RegisterCell(cat, std::string("ui.arrow.") + a.name, [rot](Canvas& c) { PaintArrowButton(c, rot); }, 64);
  }
  // The way pieces fall, drawn behind them: two soft chevrons pointing down, cell-wide so their
  // tips show beside the piece. No arrow shaft, nothing like a special's mark.
  RegisterCell(cat, "ui.gravity_chevron", [](Canvas& c) {
    for (float y : {30.0f, 66.0f}) {
      const std::vector<Point> v = {{14, y}, {64, y + 34}, {114, y}};
      // The wide faint line adds a soft margin of 4 units around the solid one.
      c.Line(v, 18, Color::White(0.35f));
      c.Line(v, 10, Color::White());
    }
  });
  // A bright rounded bar along the top of a cell: four of them outline a hinted piece.
  RegisterCell(cat, "ui.hint_edge", [](Canvas& c) {
    // Within its own picture the bar lies across the middle, y 54 to 74, which leaves room for the
    // glow on both sides.
    const Path bar = Path::RoundRect(4, 54, 120, 20, 10);
    c.Glow(bar, 8, Color::Hex(0xFFF080, 0.8f));
    c.Fill(bar, Paint::Linear({0, 54}, Color::White(), {0, 74}, Color::Hex(0xFFE040)));
  });
  RegisterCell(cat, "ui.particle.dot", [](Canvas& c) {
    // The gradient reaches full transparency exactly at the circle's radius, so the dot has no
    // visible edge.
    c.Fill(Path::Circle({64, 64}, 60), Paint::Radial({64, 64}, 60, Color::White(), Color::White(0)));
  }, 32);
  RegisterCell(cat, "ui.particle.spark", [](Canvas& c) { DrawSparkle(c, {64, 64}, 60); }, 64);
  RegisterCell(cat, "ui.particle.ring", [](Canvas& c) {
    c.Glow(Path::Ring({64, 64}, 56, 46), 4, Color::White(0.8f));
    c.Fill(Path::Ring({64, 64}, 54, 48), Color::White());
  }, 64);
  RegisterSized(cat, "ui.lightning", 32, 128, 32, [](Canvas& c) {
    // The bolt starts and ends at x 16 on the picture's top and bottom edges, so copies placed end
    // to end join without a jump.
    std::vector<Point> bolt{{16, 0}, {8, 30}, {22, 54}, {10, 80}, {20, 104}, {16, 128}};
    c.Line(bolt, 12, Color::Hex(0x80C8FF, 0.5f));
    c.Line(bolt, 5, Color::White());
  });
  RegisterCell(cat, "ui.settings", [](Canvas& c) { PaintSettings(c); }, 64);
  RegisterCell(cat, "ui.lock", [](Canvas& c) { PaintLock(c); }, 64);
  RegisterCell(cat, "ui.ticket", [](Canvas& c) { PaintTicket(c); });
  RegisterCell(cat, "ui.chest.closed", [](Canvas& c) { PaintChest(c, false); });
  RegisterCell(cat, "ui.chest.open", [](Canvas& c) { PaintChest(c, true); });
  RegisterCell(cat, "ui.savingbox", [](Canvas& c) { PaintSavingBox(c); });
  // The index is both the name's suffix and the colour choice, and the callback keeps its own
  // copy.
  for (int i = 0; i < kRouletteSegments; ++i)
    RegisterSized(cat, "ui.roulette.segment." + std::to_string(i), 256, 256, 256, [i](Canvas& c) { PaintRouletteSegment(c, i); });
  RegisterCell(cat, "ui.roulette.pointer", [](Canvas& c) {
    // The long corner at the bottom makes the pointer aim down.
    DrawGem(c, Path::RoundedPolygon({{30, 16}, {98, 16}, {64, 116}}, 8), Color::Hex(0xE8343A));
  }, 64);
  RegisterCell(cat, "ui.map.node.locked", [](Canvas& c) { PaintMapNode(c, 0); });
  RegisterCell(cat, "ui.map.node.open", [](Canvas& c) { PaintMapNode(c, 1); });
  RegisterCell(cat, "ui.map.node.cleared", [](Canvas& c) { PaintMapNode(c, 2); });
  RegisterCell(cat, "ui.mission.slot", [](Canvas& c) {
    Path p = Path::RoundRect(6, 6, 116, 116, 22);
    c.Fill(p, Color::Hex(0x1A2450, 0.75f));
    c.Stroke(p, 4, Color::Hex(0x8AA0E0));
  });
  RegisterSized(cat, "ui.moves.frame", 192, 128, 192, [](Canvas& c) {
    Path p = Path::RoundRect(6, 6, 180, 116, 30);
    DrawGem(c, p, Color::Hex(0x6A3AC8));
    c.FillRoundRect(26, 30, 140, 70, 20, Color::Hex(0x2A1260, 0.8f));
  });
  RegisterCell(cat, "ui.plus", [](Canvas& c) {
    DrawGem(c, Path::Circle({64, 64}, 52), Color::Hex(0x3AC85A));
    engine::art::DigitFont::Draw(c, "+", {64, 64}, 80, Color::White(), Color::Hex(0x1A6A2A), 6);
  }, 64);
  RegisterCell(cat, "ui.ad", [](Canvas& c) {
    DrawGem(c, Path::RoundRect(10, 24, 108, 80, 16), Color::Hex(0xE8343A));
    c.FillPolygon({{52, 44}, {84, 64}, {52, 84}}, Color::White());
  }, 64);
}

}  // namespace foundation::pictures
