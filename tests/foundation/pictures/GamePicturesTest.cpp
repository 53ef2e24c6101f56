/*
 * Registers the game's pictures in a sprite catalogue and judges them by measuring pixels. Each
 * test looks pictures up by dotted names, such as block, id, color and level, then counts opaque,
 * bright or tinted pixels and compares the counts between pictures. The limits are mostly ratios,
 * so artwork may change as long as pieces stay distinguishable. The last test draws the whole set
 * onto one sheet and reads it back from a PNG file.
 */
#include "foundation/pictures/GamePictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/art/PngReader.h"
#include "engine/art/PngWriter.h"

namespace {

using engine::art::Image;
using engine::art::SpriteCatalogue;

class GamePicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the pictures are registered, so complaints made during registration are caught
    // too.
    catalogue.SetLogger([this](const std::string& line) { log.push_back(line); });
    foundation::RegisterGamePictures(catalogue);
  }
  SpriteCatalogue catalogue;
  std::vector<std::string> log;
};

TEST_F(GamePicturesTest, EveryPicturePaintsSomething) {
  ASSERT_GT(catalogue.size(), 100u);
  for (const std::string& name : catalogue.Names()) {
    const Image* img = catalogue.Get(name);
    ASSERT_NE(img, nullptr) << name;
    EXPECT_FALSE(img->empty()) << name;
    // Half a percent of the area is enough: a 128 by 128 picture needs more than 81 pixels.
    EXPECT_GT(img->CountOpaque(8), img->width() * img->height() / 200) << name << " is nearly blank";
  }
  EXPECT_TRUE(log.empty()) << log.front();
}

TEST_F(GamePicturesTest, NamesFollowTheScheme) {
  for (const std::string& name : catalogue.Names()) {
    // A name without a dot is taken whole, since substr accepts npos as a length.
    std::string head = name.substr(0, name.find('.'));
    static const std::set<std::string> heads = {"block", "mission", "big", "gear", "tablet", "rope", "cell", "mask", "ui", "tutorial", "worldmap", "ad"};
    EXPECT_TRUE(heads.count(head)) << name;
  }
  for (const char* id : {"NORMAL", "HORIZONTAL", "VERTICAL", "RHOMBUS", "X", "FISH"})
    for (const char* col : {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"}) {
      EXPECT_TRUE(catalogue.Has(std::string("block.") + id + "." + col + ".1")) << id << col;
      EXPECT_TRUE(catalogue.Has(std::string("mission.") + id + "." + col)) << id << col;
    }
  EXPECT_TRUE(catalogue.Has("block.COLOR_BOMB.NONE.1"));
}

// Colour-blind players tell pieces apart by silhouette, so any two colours' pieces must differ
// in a good share of their alpha mask, not only in hue.
TEST_F(GamePicturesTest, PieceColoursDifferInShape) {
  const char* cols[] = {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"};
  for (const char* id : {"NORMAL", "HORIZONTAL", "RHOMBUS"}) {
    for (int a = 0; a < 6; ++a)
      for (int b = a + 1; b < 6; ++b) {
        const Image* x = catalogue.Get(std::string("block.") + id + "." + cols[a] + ".1");
        const Image* y = catalogue.Get(std::string("block.") + id + "." + cols[b] + ".1");
        ASSERT_TRUE(x && y);
        // differ counts pixels solid in just one of the two pictures, covered those solid in at
        // least one. With 6000 covered, more than 600 must differ.
        int differ = 0, covered = 0;
        // The bounds come from x alone, so the comparison relies on both pictures having the same
        // size.
        for (int py = 0; py < x->height(); ++py)
          for (int px = 0; px < x->width(); ++px) {
            bool ix = x->GetPixel(px, py).a > 128, iy = y->GetPixel(px, py).a > 128;
            differ += ix != iy;
            covered += ix || iy;
          }
        EXPECT_GT(differ, covered / 10) << id << " " << cols[a] << " vs " << cols[b];
      }
  }
}

// A special must read as one at a glance: the blast special carries a bright mark about as
// large as the line specials' arrows, not a faint sign on an otherwise plain piece.
TEST_F(GamePicturesTest, EverySpecialCarriesABrightMarkAsLargeAsTheLineSpecials) {
  // Counts nearly white, almost opaque pixels. The limit for blue is lower, so a slightly warm
  // white counts as well; a missing picture gives 0.
  auto bright = [this](const std::string& name) {
    const Image* img = catalogue.Get(name);
    int n = 0;
    if (!img) return n;
    for (const auto& p : img->pixels()) n += p.a > 200 && p.r > 225 && p.g > 225 && p.b > 200;
    return n;
  };
  for (const char* col : {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"}) {
    const std::string c = std::string(".") + col + ".1";
    const int line = bright("block.HORIZONTAL" + c), plain = bright("block.NORMAL" + c);
    ASSERT_GT(line, plain) << col;
    for (const char* id : {"VERTICAL", "RHOMBUS", "X"})
      EXPECT_GE(bright(std::string("block.") + id + c) - plain, (line - plain) * 3 / 4) << id << " " << col;
  }
}

// Glass and colour boxes placed with no colour match no gem, so their pictures carry no gem's
// colour: hardly a tinted pixel, where every coloured one has plenty.
TEST_F(GamePicturesTest, ColourObstaclesOfNoColourShowNoColour) {
  // The gap between the strongest and weakest channel measures tint: any grey gives 0, and more
  // than 60 counts. A missing picture gives -1, so it cannot pass for one without tint.
  auto tinted = [this](const std::string& name) {
    const Image* img = catalogue.Get(name);
    int n = 0;
    if (!img) return -1;
    for (const auto& p : img->pixels()) {
      const int hi = std::max({p.r, p.g, p.b}), lo = std::min({p.r, p.g, p.b});
      n += p.a > 64 && hi - lo > 60;
    }
    return n;
  };
  const struct {
    const char* id;
    int hps;
  } kinds[] = {{"GLASS_COLOR", 2}, {"BOX_COLOR", 3}};
  for (const auto& k : kinds)
    for (int hp = 1; hp <= k.hps; ++hp) {
      const std::string tail = "." + std::to_string(hp);
      const int none = tinted(std::string("block.") + k.id + ".NONE" + tail);
      ASSERT_GE(none, 0) << k.id << " NONE" << tail << " has no picture";
      for (const char* col : {"RED", "YELLOW", "GREEN", "BLUE", "PURPLE", "ORANGE"}) {
        const int coloured = tinted(std::string("block.") + k.id + "." + col + tail);
        // The floor of 50 keeps the bar up when NONE has no tinted pixel: the coloured picture
        // then needs more than 1000, and with 80 in NONE more than 1600.
        EXPECT_GT(coloured, 20 * std::max(none, 50)) << k.id << " " << col << tail << " against NONE (" << none << ")";
      }
    }
}

// A contact sheet of every picture, for looking the set over by eye.
TEST_F(GamePicturesTest, ContactSheetIsAValidPng) {
  // A cell holds a picture of up to 128 pixels with a margin of 2 on each side.
  const int cell = 132, cols = 20;
  // Rounds up, so a last row that is only partly filled gets its space: 101 pictures need 120 / 20
  // = 6 rows.
  int rows = static_cast<int>((catalogue.size() + cols - 1) / cols);
  Image sheet(cols * cell, rows * cell);
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < sheet.width(); ++x) {
      // A chequerboard of 8-pixel squares makes transparent areas show up on the sheet.
      bool dark = ((x / 8) + (y / 8)) % 2;
      sheet.SetPixel(x, y, dark ? engine::art::Rgba{96, 104, 120, 255} : engine::art::Rgba{120, 128, 144, 255});
    }
  int i = 0;
  for (const std::string& name : catalogue.Names()) {
    const Image* img = catalogue.Get(name);
    int w = img->width(), h = img->height();
    // The scale is capped at 1, so small pictures keep their size, while 256 by 64 gets 0.5 and
    // becomes 128 by 32. The max with 1 below keeps a very thin picture from shrinking to nothing.
    float k = std::min(1.0f, 128.0f / std::max(w, h));
    Image fitted = k < 1 ? img->Resized(std::max(1, int(w * k)), std::max(1, int(h * k))) : *img;
    sheet.Draw(fitted, (i % cols) * cell + 2, (i / cols) * cell + 2);
    ++i;
  }
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "foundation_pictures_tests";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "contact_sheet.png").string();
  std::string error;
  const std::vector<uint8_t> png = engine::art::PngWriter::Encode(sheet);
  // The stream is a temporary that is destroyed at the end of this statement, so the file is
  // written out and closed before it is read back.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto back = engine::art::PngReader::ReadFile(path, &error);
  ASSERT_TRUE(back.has_value()) << error;
  // PNG is lossless, so the pixels must come back exactly.
  EXPECT_EQ(back->pixels(), sheet.pixels());
}

}  // namespace
