/*
 * Gives each item that fits a page and position by filling horizontal shelves, trying earlier
 * pages first, and lists the others by name. Items are placed in sorted order but recorded under
 * their input index, which lets the result return to the caller's order.
 */
#include "engine/art/AtlasPacker.h"

#include <algorithm>
#include <numeric>

namespace engine::art {

AtlasPacker::AtlasPacker(int pageWidth, int pageHeight, int padding)
    : pageWidth_(std::max(1, pageWidth)), pageHeight_(std::max(1, pageHeight)), padding_(std::max(0, padding)) {}

AtlasPacker::Result AtlasPacker::Pack(const std::vector<Item>& items) const {
  Result result;
  std::vector<size_t> order;
  for (size_t i = 0; i < items.size(); ++i) {
    // With 2048 pages and padding 2, the largest side accepted is 2044.
    const Item& it = items[i];
    // The padding surrounds every sprite, page edges included.
    if (it.width <= 0 || it.height <= 0 || it.width + 2 * padding_ > pageWidth_ ||
        it.height + 2 * padding_ > pageHeight_) {
      result.rejected.push_back(it.name);
      continue;
    }
    order.push_back(i);
  }
  // A shelf's height is fixed by its first sprite, so going tallest first lets later ones fit
  // under it. The stable sort keeps input order for equal sizes, so the same input gives the same
  // layout.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].height != items[b].height) return items[a].height > items[b].height;
    return items[a].width > items[b].width;
  });

  struct Shelf {
    int y, height, x;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int nextY;
  };
  std::vector<Page> pages;
  std::vector<AtlasRect> placed(items.size());
  std::vector<bool> done(items.size(), false);
  for (size_t idx : order) {
    const Item& it = items[idx];
    // Only the right and bottom gaps are counted here; the left and top ones come from starting at
    // padding_. With padding 2, a sprite 30 wide at x = 2 puts the next at 34.
    int w = it.width + padding_, h = it.height + padding_;
    bool ok = false;
    for (size_t p = 0; p < pages.size() && !ok; ++p) {
      Page& page = pages[p];
      for (Shelf& s : page.shelves) {
        if (h <= s.height && s.x + w + padding_ <= pageWidth_) {
          placed[idx] = {it.name, static_cast<int>(p), s.x, s.y, it.width, it.height};
          s.x += w;
          ok = true;
          break;
        }
      }
      if (!ok && page.nextY + h + padding_ <= pageHeight_) {
        page.shelves.push_back({page.nextY, h, padding_ + w});
        placed[idx] = {it.name, static_cast<int>(p), padding_, page.nextY, it.width, it.height};
        page.nextY += h;
        ok = true;
      }
    }
    if (!ok) {
      // No fit test is needed on an empty page, as the first loop rejected whatever is too large
      // for one.
      pages.push_back({{{padding_, h, padding_ + w}}, padding_ + h});
      placed[idx] = {it.name, static_cast<int>(pages.size() - 1), padding_, padding_, it.width, it.height};
    }
    done[idx] = true;
  }
  for (size_t i = 0; i < items.size(); ++i)
    if (done[i]) result.rects.push_back(placed[i]);
  result.pageCount = static_cast<int>(pages.size());
  return result;
}

}  // namespace engine::art
