/*
 * Each picture name maps to a size, a painter and, once painted, the image. Get paints on the
 * first request and hands back the kept image afterwards; PaintAll and BuildAtlases go through it
 * for each name in registration order. names_ and entries_ hold the same names, so the lookup with
 * at() in BuildAtlases finds its entry.
 */
#include "engine/art/SpriteCatalogue.h"

#include <algorithm>
#include <exception>

namespace engine::art {

SpriteCatalogue::SpriteCatalogue(Logger logger) : logger_(std::move(logger)) {}

void SpriteCatalogue::Log(const std::string& line) const {
  if (logger_) logger_(line);
}

void SpriteCatalogue::Register(const std::string& name, int width, int height, Painter painter) {
  // Registering a name again keeps its place in names_ but destroys its old image, so pointers Get
  // returned for it earlier are no longer valid.
  auto [it, fresh] = entries_.try_emplace(name);
  if (fresh) names_.push_back(name);
  it->second = Entry{width, height, std::move(painter), nullptr};
}

const Image* SpriteCatalogue::Get(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) {
    if (reportedMissing_.insert(name).second) Log("SpriteCatalogue: no picture named \"" + name + "\"");
    return nullptr;
  }
  Entry& e = it->second;
  if (!e.image) {
    // The image is stored before painting, so a painter that throws is not run again on the next
    // Get.
    e.image = std::make_unique<Image>(e.width, e.height);
    if (e.painter) {
      // A failing painter leaves whatever it drew so far; the game still runs with it.
      try {
        e.painter(*e.image);
      } catch (const std::exception& ex) {
        Log("SpriteCatalogue: painting \"" + name + "\" failed: " + ex.what());
      } catch (...) {
        Log("SpriteCatalogue: painting \"" + name + "\" failed");
      }
    }
  }
  return e.image.get();
}

bool SpriteCatalogue::SizeOf(const std::string& name, int& width, int& height) const {
  auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  width = it->second.width;
  height = it->second.height;
  return true;
}

void SpriteCatalogue::PaintAll() {
  for (const std::string& n : names_) Get(n);
}

Atlas SpriteCatalogue::BuildAtlases(int pageSize, int padding) {
  std::vector<AtlasPacker::Item> items;
  for (const std::string& n : names_) {
    const Entry& e = entries_.at(n);
    // Packing needs only the registered sizes; the painting happens later, through Get.
    items.push_back({n, e.width, e.height});
  }
  AtlasPacker packer(pageSize, pageSize, padding);
  AtlasPacker::Result packed = packer.Pack(items);
  for (const std::string& r : packed.rejected) Log("SpriteCatalogue: \"" + r + "\" does not fit on an atlas page");

  Atlas atlas;
  atlas.pages.assign(packed.pageCount, Image(pageSize, pageSize));
  for (const AtlasRect& r : packed.rects) {
    const Image* img = Get(r.name);
    if (!img) continue;
    Image& page = atlas.pages[r.page];
    page.Copy(*img, r.x, r.y);
    // Edge pixels repeated into the gap, so bilinear sampling at a sprite's border stays clean.
    if (padding > 0) {
      for (int y = 0; y < r.height; ++y) {
        page.SetPixel(r.x - 1, r.y + y, img->GetPixel(0, y));
        page.SetPixel(r.x + r.width, r.y + y, img->GetPixel(r.width - 1, y));
      }
      // Runs one past each side so the corners are filled too: for width 8, x goes from -1 to 8
      // while sx stays within 0 to 7. The border is one pixel wide whatever the padding.
      for (int x = -1; x <= r.width; ++x) {
        int sx = std::clamp(x, 0, r.width - 1);
        page.SetPixel(r.x + x, r.y - 1, img->GetPixel(sx, 0));
        page.SetPixel(r.x + x, r.y + r.height, img->GetPixel(sx, r.height - 1));
      }
    }
    atlas.rects.push_back(r);
  }
  return atlas;
}

}  // namespace engine::art
