/*
 * Draws the advertising artwork from code and enters it in the sprite catalogue by name.
 * RegisterAdPictures is the entry point: it hands the catalogue a painter for each picture, and
 * the painters share the flower and hill helpers. The wide pictures follow one order, which
 * matters: clip to the rounded frame, paint the background, put the emblems on top, then drop the
 * clip. Coordinates are in the picture's own units, with y growing downward.
 */
#include "foundation/pictures/AdPictures.h"

#include <string>

namespace foundation::pictures {

namespace {

// A flower of five round petals, the garden title's emblem.
void DrawFlower(Canvas& c, Point centre, float size, Color petal) {
  // Each petal is drawn straight above the centre and turned there by a multiple of 72 degrees,
  // five of them closing the circle. A petal reaches 0.42 + 0.3 = 0.72 of size from the centre, so
  // size 60 spans about 43 units each way.
  for (int i = 0; i < 5; ++i) {
    c.Save();
    c.Rotate(72.0f * static_cast<float>(i), centre);
    DrawGem(c, Path::Circle({centre.x, centre.y - size * 0.42f}, size * 0.3f), petal, false);
    c.Restore();
  }
  // Drawn last, so the yellow heart covers the inner ends of the petals.
  DrawGem(c, Path::Circle(centre, size * 0.24f), Color::Hex(0xF8C830), false);
}

// Both centres lie below the lower edge, at 1.05 and 1.1 of the height, so only the tops rise into
// the picture. The caller's clip trims the rest.
void DrawHills(Canvas& c, float w, float h, Color back, Color front) {
  c.FillEllipse({w * 0.25f, h * 1.05f}, w * 0.45f, h * 0.45f, back);
  c.FillEllipse({w * 0.8f, h * 1.1f}, w * 0.5f, h * 0.5f, front);
}

// Banner `i`: sky, ground and the title's emblems; the title's name is a label over it.
void PaintCrossBanner(Canvas& c, int i) {
  // Must match the 500 by 130 given to RegisterSized below.
  const float w = 500, h = 130;
  // One row of top and bottom colour per banner, indexed by i. A larger kCrossBanners needs
  // another row here and a branch of its own below, or the new banner takes the last one's
  // emblems.
  const Color skies[kCrossBanners][2] = {{Color::Hex(0x7AD0F8), Color::Hex(0xD8F4FF)},
                                         {Color::Hex(0x2A1A5A), Color::Hex(0x6A3AA8)},
                                         {Color::Hex(0xF89A4A), Color::Hex(0xFFE2A8)}};
  // Inset by 3, half the width of the 6-unit border stroked along it at the end.
  Path frame = Path::RoundRect(3, 3, w - 6, h - 6, 18);
  c.PushClip(frame);
  c.Fill(Path::RoundRect(0, 0, w, h, 0), Paint::Linear({0, 0}, skies[i][0], {0, h}, skies[i][1]));
  if (i == 0) {
    DrawHills(c, w, h, Color::Hex(0x6AC84A), Color::Hex(0x3AA83A));
    DrawFlower(c, {60, 70}, 60, Color::Hex(0xF86AA8));
    DrawFlower(c, {440, 78}, 48, Color::Hex(0xA86AF8));
  } else if (i == 1) {
    // Nine sparkles run from x 30 to 470, their heights stepping through 20, 37, 54 and 71 and
    // then starting over.
    for (int s = 0; s < 9; ++s)
      DrawSparkle(c, {30.0f + 55.0f * static_cast<float>(s), 20.0f + 17.0f * static_cast<float>((s * 5) % 4)}, 7, 0.9f);
    DrawGem(c, PieceShapeAt(3, {62, 72}, 76), PieceColor(3));
    DrawGem(c, PieceShapeAt(4, {438, 72}, 76), PieceColor(4));
  } else {
    // The water starts at 0.7 * 130 = 91, and the hull drawn over it at 92, so the boat sits on
    // the surface.
    c.Fill(Path::RoundRect(0, h * 0.7f, w, h * 0.3f, 0), Color::Hex(0x3A8AD8, 0.9f));
    c.FillPolygon({{40, 92}, {110, 92}, {96, 110}, {54, 110}}, Color::Hex(0x8A4A1A));
    c.FillPolygon({{74, 40}, {74, 90}, {106, 88}}, Color::White());
    DrawGem(c, PieceShapeAt(0, {440, 70}, 70), PieceColor(0));
  }
  // The clip goes before the border is stroked, or it would cut off the border's outer half.
  c.PopClip();
  c.Stroke(frame, 6, Color::Hex(0xFFFFFF, 0.9f));
}

}  // namespace

void RegisterAdPictures(SpriteCatalogue& cat) {
  // The maker's other title, as the native panel shows it without an ad.
  RegisterCell(cat, "ad.promo.icon", [](Canvas& c) {
    DrawGem(c, Path::RoundRect(8, 8, 112, 112, 26), Color::Hex(0x3AA84A));
    DrawFlower(c, {64, 64}, 78, Color::Hex(0xF86AA8));
  });
  RegisterSized(cat, "ad.promo.image", 400, 160, 400, [](Canvas& c) {
    Path frame = Path::RoundRect(0, 0, 400, 160, 16);
    c.PushClip(frame);
    c.Fill(frame, Paint::Linear({0, 0}, Color::Hex(0x8AD8F8), {0, 160}, Color::Hex(0xE8F8FF)));
    DrawHills(c, 400, 160, Color::Hex(0x7AD85A), Color::Hex(0x4AB84A));
    DrawFlower(c, {90, 96}, 64, Color::Hex(0xF86AA8));
    DrawFlower(c, {200, 112}, 48, Color::Hex(0xF8A84A));
    DrawFlower(c, {310, 96}, 64, Color::Hex(0xA86AF8));
    c.PopClip();
  });
  // What the local ad network serves: a stand-in advertiser, drawn so it cannot pass for ours.
  RegisterCell(cat, "ad.native.icon", [](Canvas& c) {
    DrawGem(c, Path::RoundRect(8, 8, 112, 112, 26), Color::Hex(0x3A6AD8));
    c.FillStar({64, 64}, 44, 20, 5, Color::Hex(0xFFE04A));
  });
  RegisterSized(cat, "ad.native.image", 400, 160, 400, [](Canvas& c) {
    Path frame = Path::RoundRect(0, 0, 400, 160, 16);
    c.PushClip(frame);
    c.Fill(frame, Paint::Linear({0, 0}, Color::Hex(0x1A2A6A), {400, 160}, Color::Hex(0x4A7AE8)));
    // Even stars sit at y 102 and odd ones at 58, which makes a zigzag from x 60 to 345.
    for (int i = 0; i < 4; ++i)
      c.FillStar({60.0f + 95.0f * static_cast<float>(i), 80.0f + (i % 2 ? -22.0f : 22.0f)}, 30, 13, 5,
                 Color::Hex(0xFFE04A, 0.95f));
    c.PopClip();
  });
  // The index is captured by value, so each painter keeps the number that is also in its picture's
  // name.
  for (int i = 0; i < kCrossBanners; ++i)
    RegisterSized(cat, "ad.cross." + std::to_string(i), 500, 130, 500, [i](Canvas& c) { PaintCrossBanner(c, i); });
}

}  // namespace foundation::pictures
