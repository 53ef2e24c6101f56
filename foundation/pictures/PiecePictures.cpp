/*
 * Paints the plain pieces and the specials, then registers one picture for each kind and colour.
 * Most painters start from the colour's gem and lay a bright mark over it, so the order of the
 * draw calls decides what stays visible. The fish and the colour bomb have outlines of their own
 * and show colour in other ways. Registration binds each colour into a small callback, and the
 * names it builds are the keys under which the pictures are stored.
 */
#include "foundation/pictures/PiecePictures.h"

#include <cmath>

namespace foundation::pictures {

void PaintPiece(Canvas& c, int color) { DrawGem(c, PieceShape(color), PieceColor(color)); }

void PaintLineSpecial(Canvas& c, int color, bool vertical) {
  Path shape = PieceShape(color);
  DrawGem(c, shape, PieceColor(color));
  // Stripes are clipped to the piece so the silhouette stays readable.
  c.PushClip(shape);
  // The clip was set before this turn, so the silhouette stays upright while only the stripes
  // rotate. The stripes cover y 36 to 44 and 84 to 92, leaving the middle free for the arrow.
  c.Save();
  if (vertical) c.Rotate(90, {64, 64});
  for (float y : {40.0f, 88.0f}) c.Fill(Path::Rect(0, y - 4, 128, 8), Color::White(0.45f));
  c.Restore();
  c.PopClip();
  c.Save();
  if (vertical) c.Rotate(90, {64, 64});
  // Drawn after the clip is popped, because the arrow is 112 units long and its tips may reach
  // past the piece, as on the red circle, which is 98 across.
  DrawMark(c, DoubleArrow(112, 14, 22), Paint::Linear({0, 50}, Color::White(), {0, 78}, Color::Hex(0xFFF3C0)),
           PieceColor(color).Darker(0.65f), 5);
  c.Restore();
}

void PaintRhombusSpecial(Canvas& c, int color) {
  Path shape = PieceShape(color);
  DrawGem(c, shape, PieceColor(color));
  const Paint bright = Paint::Linear({0, 12}, Color::White(), {0, 116}, Color::Hex(0xFFF3C0));
  const Color edge = PieceColor(color).Darker(0.65f);
  // A bold bright diamond, as large and bright as the line specials' arrows: the piece reads as
  // a bomb beside them, with its colour kept in the core.
  Path diamond = Path::RoundedPolygon({{64, 18}, {106, 64}, {64, 110}, {22, 64}}, 6);
  // The glow comes before the mark, so it shows only as a halo around the diamond.
  c.Glow(diamond, 8, Color::White(0.7f));
  DrawMark(c, diamond, bright, edge, 5);
  Path core = Path::RoundedPolygon({{64, 38}, {90, 64}, {64, 90}, {38, 64}}, 4);
  c.Fill(core, Paint::Radial({58, 56}, 34, PieceColor(color).Lighter(0.35f), PieceColor(color).Darker(0.1f)));
  c.Stroke(core, 3, edge);
  DrawSparkle(c, {57, 55}, 9);
}

void PaintXSpecial(Canvas& c, int color) {
  Path shape = PieceShape(color);
  DrawGem(c, shape, PieceColor(color));
  // Both arrows go into one path, so DrawMark strokes them together and then fills them together.
  // Two separate marks would leave the second outline cutting across the first arrow.
  Path cross;
  for (float a : {45.0f, -45.0f})
    cross.Add(DoubleArrow(104, 12, 18).Transformed(engine::art::Affine::RotationAbout(a, {64, 64})));
  DrawMark(c, cross, Paint::Linear({0, 30}, Color::White(), {0, 98}, Color::Hex(0xFFF3C0)),
           PieceColor(color).Darker(0.65f), 5);
  // The two 12-unit shafts cross in a square whose corners are about 8.5 units from the centre, so
  // a disc of radius 9 covers the whole crossing.
  c.FillCircle({64, 64}, 9, PieceColor(color).Lighter(0.3f));
}

// The body outline is the same for every colour, so the emblem on its side carries the colour's
// shape. The fish faces left: the path starts at the nose, and the pupil sits 2 units left of the
// eye's centre.
void PaintFish(Canvas& c, int color) {
  Color base = PieceColor(color);
  Path body;
  body.MoveTo({14, 64});
  body.CubicTo({34, 26}, {80, 24}, {96, 56});
  body.LineTo({118, 34});
  body.CubicTo({112, 56}, {112, 72}, {118, 94});
  body.LineTo({96, 72});
  body.CubicTo({80, 104}, {34, 102}, {14, 64});
  DrawGem(c, body, base);
  c.Fill(Path::RoundedPolygon({{50, 36}, {70, 20}, {76, 40}}, 4), base.Darker(0.2f));
  c.FillCircle({32, 58}, 8, Color::White());
  c.FillCircle({30, 58}, 4.5f, Color::Hex(0x1A1A28));
  c.Line({{20, 74}, {28, 76}}, 3, base.Darker(0.6f));
  DrawEmblem(c, color, {66, 68}, 30, 0.95f);
}

void PaintColorBomb(Canvas& c) {
  Path orb = Path::Circle({64, 64}, 50);
  c.Shadow(orb, {0, 4}, 5, Color::Black(0.45f));
  for (int i = 0; i < kColorCount; ++i) {
    // Wedges start at the top, 60 degrees each, which closes the circle only while kColorCount is
    // 6.
    float a0 = -90 + 60.0f * i;
    c.Fill(Path::Wedge({64, 64}, 50, a0, a0 + 60), PieceColor(i));
  }
  c.PushClip(orb);
  c.Fill(orb, Paint::Radial({50, 44}, 70, {{0, Color::White(0.35f)}, {0.5f, Color::White(0)}, {1, Color::Black(0.4f)}}));
  c.PopClip();
  Path core = Path::Circle({64, 64}, 27);
  c.Fill(core, Paint::Radial({56, 54}, 34, Color::Hex(0x5A4A8A), Color::Hex(0x140C28)));
  // Seven steps of 51 degrees make nearly a full turn. Distances cycle through 8, 13.5 and 19, and
  // sizes alternate between 3.5 and 6, so the farthest tip reaches 25 and stays inside the core's
  // radius of 27.
  for (int i = 0; i < 7; ++i) {
    float a = engine::art::Radians(40.0f + 51.0f * i);
    float r = 8 + (i % 3) * 5.5f;
    DrawSparkle(c, {64 + r * std::cos(a), 64 + r * std::sin(a)}, 3.5f + (i % 2) * 2.5f, 0.95f);
  }
  c.Stroke(core, 3, Color::White(0.7f));
  c.PushClip(orb);
  c.Save();
  c.Rotate(-30, {46, 36});
  c.Fill(Path::Ellipse({46, 36}, 16, 8), Paint::Linear({0, 28}, Color::White(0.85f), {0, 44}, Color::White(0.05f)));
  c.Restore();
  c.PopClip();
  c.Stroke(orb, 3, Color::Hex(0x2A1A40));
}

// Six pictures for each of six colours plus the colourless bomb make 37. The colour is captured by
// value because the loop variable is gone once this returns.
void RegisterPiecePictures(SpriteCatalogue& cat) {
  for (int col = 0; col < kColorCount; ++col) {
    RegisterCell(cat, BlockName("NORMAL", col, 1), [col](Canvas& c) { PaintPiece(c, col); });
    RegisterCell(cat, BlockName("HORIZONTAL", col, 1), [col](Canvas& c) { PaintLineSpecial(c, col, false); });
    RegisterCell(cat, BlockName("VERTICAL", col, 1), [col](Canvas& c) { PaintLineSpecial(c, col, true); });
    RegisterCell(cat, BlockName("RHOMBUS", col, 1), [col](Canvas& c) { PaintRhombusSpecial(c, col); });
    RegisterCell(cat, BlockName("X", col, 1), [col](Canvas& c) { PaintXSpecial(c, col); });
    RegisterCell(cat, BlockName("FISH", col, 1), [col](Canvas& c) { PaintFish(c, col); });
  }
  RegisterCell(cat, BlockName("COLOR_BOMB", kNoColor, 1), [](Canvas& c) { PaintColorBomb(c); });
}

}  // namespace foundation::pictures
