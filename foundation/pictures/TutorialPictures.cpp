/*
 * Draws the guide character, the pointing glove and two plain helper pictures for the tutorials,
 * then registers them by name. The character's two pictures run the same painter and differ only
 * in a flag that reaches the eyes, so they line up exactly when one replaces the other. Each
 * figure is built from back to front, with later parts covering the joins of earlier ones.
 */
#include "foundation/pictures/TutorialPictures.h"

namespace foundation::pictures {

namespace {

const Color kOutline = Color::Hex(0x3A2414);
const Color kSkin = Color::Hex(0xF7C9A1);
const Color kHelmet = Color::Hex(0xF5C21B);

// Open and shut eyes share the centres x 103 and 153, 25 units on either side of the head's
// middle. The shut lid is a line that sags 6 units in the middle.
void PaintEyes(Canvas& c, bool shut) {
  for (float x : {103.f, 153.f}) {
    if (shut) {
      c.Line({{x - 10, 132}, {x, 138}, {x + 10, 132}}, 5, kOutline);
      continue;
    }
    c.FillEllipse({x, 132}, 9, 13, kOutline);
    c.FillCircle({x + 3, 126}, 4, Color::White());
  }
}

// A round-faced miner, 256 units square: overalls, head, lamp helmet, a gem in hand.
void PaintCharacter(Canvas& c, bool blink) {
  // Only the blurred shadow is drawn, with no offset and no fill, as a soft patch on the ground.
  c.Shadow(Path::Ellipse({128, 242}, 70, 10), {0, 0}, 6, Color::Black(0.35f));
  Path body = Path::RoundRect(66, 172, 124, 76, 34);
  c.Fill(body, Paint::Linear({0, 172}, Color::Hex(0x4A7EE0), {0, 248}, Color::Hex(0x2A4EA0)));
  c.Stroke(body, 5, kOutline);
  c.FillRoundRect(96, 186, 64, 40, 10, Color::Hex(0x3A64C0));
  for (float x : {104.f, 152.f}) c.FillCircle({x, 190}, 5, Color::Hex(0xF5C21B));
  // The gem held up in both hands.
  Path gem = PieceShapeAt(0, {128, 206}, 40);
  DrawGem(c, gem, PieceColor(0), false);
  for (float x : {100.f, 156.f}) {
    c.FillCircle({x, 212}, 13, kSkin);
    c.StrokeCircle({x, 212}, 13, 4, kOutline);
  }
  Path head = Path::Circle({128, 122}, 64);
  c.Fill(head, Paint::Radial({116, 108}, 80, kSkin.Lighter(0.25f), kSkin.Darker(0.08f)));
  c.Stroke(head, 5, kOutline);
  for (float x : {86.f, 170.f}) c.FillEllipse({x, 150}, 12, 8, Color::Hex(0xF08A8A, 0.55f));
  PaintEyes(c, blink);
  c.Line({{112, 160}, {128, 170}, {144, 160}}, 5, kOutline);
  // Helmet over the top half of the head, with its brim and lamp.
  c.PushClip(Path::Rect(0, 0, 256, 110));
  // The clip keeps the dome above y 110, and the brim at y 100 to 118 then hides the cut edge. The
  // dome's radius of 70 against the head's 64 lets it cover the crown completely.
  Path dome = Path::Circle({128, 112}, 70);
  c.Fill(dome, Paint::Linear({0, 42}, kHelmet.Lighter(0.3f), {0, 110}, kHelmet.Darker(0.15f)));
  c.Stroke(dome, 5, kOutline);
  c.PopClip();
  Path brim = Path::RoundRect(50, 100, 156, 18, 9);
  c.Fill(brim, kHelmet.Darker(0.1f));
  c.Stroke(brim, 5, kOutline);
  c.Glow(Path::Circle({128, 68}, 16), 10, Color::Hex(0xFFF6B0, 0.8f));
  c.FillCircle({128, 68}, 15, Color::Hex(0xFFFBE0));
  c.StrokeCircle({128, 68}, 15, 4, kOutline);
  DrawSparkle(c, {172, 60}, 10, 0.9f);
}

// A white glove pointing up, its fingertip at the top centre.
void PaintHand(Canvas& c) {
  const Path parts[] = {Path::RoundRect(52, 6, 24, 66, 12), Path::RoundRect(36, 54, 62, 58, 22),
                        Path::RoundRect(20, 62, 30, 20, 10), Path::RoundRect(44, 106, 46, 16, 6)};
  for (const Path& p : parts) c.Shadow(p, {4, 4}, 4, Color::Black(0.3f));
  // Each pass goes over all four parts before the next begins. The fills then hide the outlines
  // where parts overlap, and the glove reads as one shape; finishing one part at a time would
  // leave lines across the joins. The fill gradient uses the same coordinates for each part, so
  // the shading runs on from one to the next.
  for (const Path& p : parts) c.Stroke(p, 8, kOutline);
  for (const Path& p : parts) c.Fill(p, Paint::Linear({0, 6}, Color::White(), {0, 122}, Color::Hex(0xE0E4F0)));
  for (float y : {72.f, 84.f}) c.Line({56, y}, {92, y}, 2.5f, Color::Hex(0xB0B4C8));
}

}  // namespace

void RegisterTutorialPictures(SpriteCatalogue& cat) {
  RegisterSized(cat, "tutorial.character", 256, 256, 256, [](Canvas& c) { PaintCharacter(c, false); });
  RegisterSized(cat, "tutorial.character.blink", 256, 256, 256, [](Canvas& c) { PaintCharacter(c, true); });
  RegisterCell(cat, "tutorial.hand", [](Canvas& c) { PaintHand(c); });
  // One flat colour with square corners, so stretching it to any size changes nothing in its look.
  RegisterSized(cat, "tutorial.dim", 8, 8, 8, [](Canvas& c) { c.FillRoundRect(0, 0, 8, 8, 0, Color::White()); });
  RegisterCell(cat, "tutorial.bubble", [](Canvas& c) {
    Path p = Path::RoundRect(6, 6, 116, 116, 30);
    c.Shadow(p, {0, 4}, 5, Color::Black(0.3f));
    c.Fill(p, Paint::Linear({0, 6}, Color::Hex(0xFFFFFF), {0, 122}, Color::Hex(0xEAF2FF)));
    c.Stroke(p, 6, Color::Hex(0x3A5A9A));
  });
}

}  // namespace foundation::pictures
