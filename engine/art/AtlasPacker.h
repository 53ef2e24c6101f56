// Places many rectangles on as few fixed-size pages as it can (shelf packing, tallest first),
// keeping a gap between neighbours so that filtered sampling never bleeds one sprite into the
// next. It only computes places; SpriteCatalogue copies the pixels.
#pragma once

#include <string>
#include <vector>

namespace engine::art {

struct AtlasRect {
  std::string name;
  int page = 0;
  int x = 0, y = 0, width = 0, height = 0;
};

class AtlasPacker {
 public:
  struct Item {
    std::string name;
    int width = 0, height = 0;
  };
  struct Result {
    std::vector<AtlasRect> rects;       // in the order the items were given
    int pageCount = 0;
    std::vector<std::string> rejected;  // items too large for a page (or of no size)
  };

  explicit AtlasPacker(int pageWidth = 2048, int pageHeight = 2048, int padding = 2);

  Result Pack(const std::vector<Item>& items) const;
  int pageWidth() const { return pageWidth_; }
  int pageHeight() const { return pageHeight_; }
  int padding() const { return padding_; }

 private:
  int pageWidth_, pageHeight_, padding_;
};

}  // namespace engine::art
