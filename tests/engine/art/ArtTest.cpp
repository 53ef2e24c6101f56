/*
 * Checks drawing, PNG coding and sprite packing by the pixels, bytes and rectangles they produce,
 * with no stored reference pictures. Shapes are drawn into in-memory images and then probed at
 * chosen points, summed or compared whole, so edges are judged by thresholds and not by exact
 * values. PNG bytes go through the project's reader and also straight through zlib, so a mistake
 * shared by writer and reader can still show. The last tests follow a sprite's name to its
 * rectangle and on to the pixels of its page.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <set>

#include "engine/art/AtlasPacker.h"
#include "engine/art/Canvas.h"
#include "engine/art/DigitFont.h"
#include "engine/art/PngReader.h"
#include "engine/art/PngWriter.h"
#include "engine/art/SpriteCatalogue.h"

namespace {

using namespace engine::art;

// Gives the four channels different formulas, so swapped channels or shifted rows change the
// result. The casts wrap modulo 256: x = 40 gives red 280, stored as 24. Alpha varies too, and
// pixel (0, 0) is fully transparent.
Image Pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      img.SetPixel(x, y, {uint8_t(x * 7), uint8_t(y * 13), uint8_t((x ^ y) * 5), uint8_t((x + y) * 3)});
  return img;
}

TEST(PngTest, RoundTripKeepsEveryPixel) {
  // The sizes cover a single pixel, an odd width unlike the height, and an image large enough for
  // the pattern to wrap.
  for (auto [w, h] : {std::pair{1, 1}, {17, 5}, {64, 64}}) {
    Image img = Pattern(w, h);
    std::string error;
    auto back = PngReader::Decode(PngWriter::Encode(img), &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->width(), w);
    EXPECT_EQ(back->pixels(), img.pixels());
  }
}

// Walks the chunk list by hand. A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte
// CRC, so it takes 12 bytes more than its data.
TEST(PngTest, ChunksCarryValidCrcsAndInflateToTheRows) {
  Image img = Pattern(9, 4);
  std::vector<uint8_t> png = PngWriter::Encode(img);
  ASSERT_EQ(std::memcmp(png.data(), "\x89PNG\r\n\x1a\n", 8), 0);
  size_t pos = 8;
  std::vector<uint8_t> idat;
  std::vector<std::string> types;
  while (pos + 12 <= png.size()) {
    // PNG integers are big-endian, so the first byte is the highest.
    uint32_t len = (png[pos] << 24) | (png[pos + 1] << 16) | (png[pos + 2] << 8) | png[pos + 3];
    const uint8_t* p = &png[pos + 4];
    uint32_t crc = (p[len + 4] << 24) | (p[len + 5] << 16) | (p[len + 6] << 8) | p[len + 7];
    // The CRC covers type and data but not the length field, hence the start at p and len + 4
    // bytes.
    EXPECT_EQ(crc32(0, p, len + 4), crc);
    types.emplace_back(reinterpret_cast<const char*>(p), 4);
    // Data from several IDAT chunks would form one zlib stream, so it is joined before inflating.
    if (types.back() == "IDAT") idat.insert(idat.end(), p + 4, p + 4 + len);
    pos += 12 + len;
  }
  EXPECT_EQ(types, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
  // A row is one filter byte plus 9 pixels of 4 bytes, 37 in all, so four rows make 148.
  std::vector<uint8_t> raw((9 * 4 + 1) * 4);
  // uncompress reads this as the room available and overwrites it with the length produced, which
  // is why it is compared again afterwards.
  uLongf size = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &size, idat.data(), idat.size()), Z_OK);
  EXPECT_EQ(size, raw.size());
}

TEST(PngTest, BrokenFilesAreRefusedWithAReason) {
  std::vector<uint8_t> png = PngWriter::Encode(Pattern(8, 8));
  // The cases are no bytes, too few for a signature, a full copy to be damaged, and a cut at byte
  // 40. The signature and IHDR chunk take 8 + 25 = 33 bytes, so that cut falls inside the next
  // chunk. The damage below hits only the copy.
  std::vector<std::vector<uint8_t>> cases = {{}, {1, 2, 3}, png, std::vector<uint8_t>(png.begin(), png.begin() + 40)};
  cases[2][20] ^= 0xFF;  // corrupt IHDR, CRC no longer matches
  for (const auto& bytes : cases) {
    std::string error;
    EXPECT_FALSE(PngReader::Decode(bytes, &error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(CanvasTest, ShapesCoverInsideAndLeaveOutside) {
  Image img(100, 100);
  Canvas c(img);
  c.FillCircle({30, 30}, 20, Color::White());
  c.Fill(Path::Star({75, 75}, 20, 8, 5), Color::White());
  c.FillRoundRect(60, 5, 30, 30, 10, Color::White());
  struct Probe { int x, y; bool inside; };
  // Probes sit close to the outlines. Taken at its centre, pixel (44, 44) is 14.5 off on both
  // axes, about 20.5 from the circle's middle and just past radius 20. (75, 58) needs the star to
  // have a point straight up. (61, 6) and (88, 33) lie within the rectangle's square corners but
  // outside the rounded ones.
  for (Probe p : {Probe{30, 30, true}, {30, 12, true}, {5, 5, false}, {44, 44, false}, {75, 75, true}, {75, 58, true},
                  {60, 60, false}, {75, 20, true}, {61, 6, false}, {88, 33, false}}) {
    EXPECT_EQ(img.GetPixel(p.x, p.y).a > 200, p.inside) << p.x << "," << p.y;
    // An outside pixel must be nearly clear, so alpha from 30 to 200 fails whichever side the
    // probe is on.
    if (!p.inside) EXPECT_LT(img.GetPixel(p.x, p.y).a, 30) << p.x << "," << p.y;
  }
  // Edges are anti-aliased: the circle's rim has partial coverage.
  int partial = 0;
  for (const Rgba& px : img.pixels()) partial += px.a > 20 && px.a < 235;
  EXPECT_GT(partial, 40);
}

TEST(CanvasTest, CoveredAreaMatchesGeometry) {
  Image img(128, 128);
  Canvas c(img, 64);  // design units at half scale: a radius 20 circle is 40 px
  c.FillCircle({32, 32}, 20, Color::White());
  // Each pixel adds its coverage as a fraction, so the sum is the drawn area in pixels. The target
  // is about 5027 with 1% leeway, roughly 50 pixels, which rim pixels meet only if their partial
  // alpha follows the true coverage.
  double sum = 0;
  for (const Rgba& px : img.pixels()) sum += px.a / 255.0;
  EXPECT_NEAR(sum, 3.14159 * 40 * 40, 3.14159 * 40 * 40 * 0.01);
}

TEST(CanvasTest, ClipLimitsDrawingAndLinesHaveWidth) {
  Image img(64, 64);
  Canvas c(img);
  c.PushClip(Path::Rect(0, 0, 32, 64));
  c.Fill(Path::Rect(0, 0, 64, 64), Color::White());
  c.PopClip();
  EXPECT_EQ(img.GetPixel(10, 10).a, 255);
  EXPECT_EQ(img.GetPixel(50, 10).a, 0);
  Image line(64, 64);
  Canvas l(line);
  // Width 10 around y = 32 spans 27 to 37, so row 30 is solid and row 20 untouched. The cap
  // reaches 5 further left than x = 8, to x = 3, which is why x = 4 is painted.
  l.Line({8, 32}, {56, 32}, 10, Color::White());
  EXPECT_EQ(line.GetPixel(32, 30).a, 255);
  EXPECT_EQ(line.GetPixel(32, 20).a, 0);
  EXPECT_GT(line.GetPixel(4, 32).a, 100);  // round cap
}

TEST(CanvasTest, GradientsRunBetweenTheirStops) {
  Image img(100, 10);
  Canvas c(img);
  c.Fill(Path::Rect(0, 0, 100, 10), Paint::Linear({0, 0}, Color::Black(), {100, 0}, Color::White()));
  EXPECT_LT(img.GetPixel(2, 5).r, 15);
  // A midpoint near 128 means the stops are mixed on stored values; mixing in linear light would
  // give about 188.
  EXPECT_NEAR(img.GetPixel(50, 5).r, 128, 6);
  EXPECT_GT(img.GetPixel(98, 5).r, 240);
}

TEST(DigitFontTest, NumbersDrawAndDiffer) {
  std::vector<std::vector<Rgba>> seen;
  for (std::string text : {"0", "1", "7", "8", "42", "99", "+"}) {
    Image img(64, 64);
    Canvas c(img);
    DigitFont::Draw(c, text, {32, 32}, 40, Color::White(), Color::Black(), 3);
    EXPECT_GT(img.CountOpaque(100), 60) << text;
    EXPECT_EQ(img.GetPixel(1, 1).a, 0) << text;
    // Comparing with each earlier picture catches two texts that draw the same glyphs.
    for (const auto& other : seen) EXPECT_NE(other, img.pixels()) << text;
    seen.push_back(img.pixels());
  }
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_GT(DigitFont::Measure("99", 10), DigitFont::Measure("9", 10));
}

TEST(AtlasPackerTest, PlacesEveryItemInsidePagesWithoutOverlap) {
  std::vector<AtlasPacker::Item> items;
  // The multipliers scatter the sizes without randomness: widths run from 20 to 129 and heights
  // from 16 to 135. Item 1, for example, is 57 by 69.
  for (int i = 0; i < 300; ++i) items.push_back({"s" + std::to_string(i), 20 + (i * 37) % 110, 16 + (i * 53) % 120});
  items.push_back({"huge", 600, 10});
  AtlasPacker packer(512, 512, 2);
  auto r = packer.Pack(items);
  EXPECT_EQ(r.rejected, std::vector<std::string>{"huge"});
  ASSERT_EQ(r.rects.size(), 300u);
  EXPECT_GT(r.pageCount, 1);
  for (size_t i = 0; i < r.rects.size(); ++i) {
    const AtlasRect& a = r.rects[i];
    // Rectangles come back in input order. The indexes line up here because the one rejected item
    // was added last.
    EXPECT_EQ(a.name, items[i].name);
    EXPECT_GE(a.x, 2);
    EXPECT_GE(a.y, 2);
    // The padding of 2 is kept at the page borders as well as between neighbours.
    EXPECT_LE(a.x + a.width + 2, 512);
    EXPECT_LE(a.y + a.height + 2, 512);
    for (size_t j = i + 1; j < r.rects.size(); ++j) {
      const AtlasRect& b = r.rects[j];
      if (a.page != b.page) continue;
      // Two rectangles are apart if a gap of at least 2 separates them on one axis; overlap on the
      // other axis is then harmless.
      bool apart = a.x + a.width + 2 <= b.x || b.x + b.width + 2 <= a.x || a.y + a.height + 2 <= b.y ||
                   b.y + b.height + 2 <= a.y;
      EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
    }
  }
}

TEST(SpriteCatalogueTest, PaintsLazilyOnceAndLogsUnknownNamesOnce) {
  std::vector<std::string> log;
  SpriteCatalogue cat([&](const std::string& l) { log.push_back(l); });
  int painted = 0;
  cat.Register("a", 8, 4, [&](Image& img) { ++painted; img.Fill({255, 0, 0, 255}); });
  cat.Register("b", 4, 4, [](Image&) { throw std::runtime_error("boom"); });
  EXPECT_EQ(painted, 0);
  const Image* a = cat.Get("a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->width(), 8);
  // The same pointer and an unchanged count show that the picture is cached, not painted again.
  EXPECT_EQ(cat.Get("a"), a);
  EXPECT_EQ(painted, 1);
  EXPECT_EQ(cat.Get("missing"), nullptr);
  EXPECT_EQ(cat.Get("missing"), nullptr);
  ASSERT_NE(cat.Get("b"), nullptr);  // a failing painter still yields a picture
  // One line is for "missing", whose second lookup adds nothing, and one for the painter that
  // threw.
  EXPECT_EQ(log.size(), 2u);
  EXPECT_EQ(cat.Names(), (std::vector<std::string>{"a", "b"}));
}

TEST(SpriteCatalogueTest, AtlasHoldsEachPictureAtItsRect) {
  SpriteCatalogue cat;
  // i is captured by value because the painter runs later, when this loop is over. Its red value,
  // at most 195, fits a byte and is different for each picture.
  for (int i = 0; i < 40; ++i)
    cat.Register("p" + std::to_string(i), 30 + i, 20, [i](Image& img) { img.Fill({uint8_t(i * 5), 7, 9, 255}); });
  // No picture was asked for before this call, so building the atlas has to paint them itself.
  Atlas atlas = cat.BuildAtlases(256, 2);
  ASSERT_EQ(atlas.rects.size(), 40u);
  for (int i = 0; i < 40; ++i) {
    const AtlasRect* r = atlas.Find("p" + std::to_string(i));
    ASSERT_NE(r, nullptr);
    const Image& page = atlas.pages[r->page];
    EXPECT_EQ(page.GetPixel(r->x, r->y), (Rgba{uint8_t(i * 5), 7, 9, 255}));
    // The far corner is at width - 1 and height - 1; together with the first corner it catches a
    // picture copied off by one or cut short.
    EXPECT_EQ(page.GetPixel(r->x + r->width - 1, r->y + r->height - 1), (Rgba{uint8_t(i * 5), 7, 9, 255}));
  }
  EXPECT_EQ(atlas.Find("nope"), nullptr);
}

}  // namespace
