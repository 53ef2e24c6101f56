// The packed form of a picture catalogue: a few large page images and, for every sprite name,
// its page and pixel rectangle. Renderers upload the pages once and draw sub-rectangles.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/art/AtlasPacker.h"
#include "engine/art/Image.h"

namespace engine::art {

struct Atlas {
  std::vector<Image> pages;
  std::vector<AtlasRect> rects;

  // Null for a name that is not on any page.
  const AtlasRect* Find(const std::string& name) const {
    if (index.empty()) {
      for (size_t i = 0; i < rects.size(); ++i) index.emplace(rects[i].name, i);
    }
    auto it = index.find(name);
    return it == index.end() ? nullptr : &rects[it->second];
  }

 private:
  mutable std::unordered_map<std::string, size_t> index;
};

}  // namespace engine::art
