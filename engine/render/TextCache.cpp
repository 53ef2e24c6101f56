/*
 * Pairs a list of pictures in order of use with a map of iterators into it, so both lookup and
 * reordering avoid a scan.
 */
#include "engine/render/TextCache.h"

#include "engine/render/TextRasterizer.h"

namespace engine {

const art::Image& TextCache::Get(const std::string& text, const TextStyle& style, int wrapWidth) {
  std::string key = TextRasterizer::Key(text, style, wrapWidth);
  if (auto it = map_.find(key); it != map_.end()) {
    ++hits_;
    // Splicing moves the node without invalidating the iterator stored in the map.
    lru_.splice(lru_.begin(), lru_, it->second);
    return it->second->image;
  }
  ++misses_;
  lru_.push_front({key, TextRasterizer::Rasterize(text, style, wrapWidth)});
  map_[key] = lru_.begin();
  // The new entry is at the front, so trimming from the back spares it; capacity 0 means no limit.
  while (map_.size() > capacity_ && capacity_ > 0) {
    map_.erase(lru_.back().key);
    lru_.pop_back();
  }
  return lru_.front().image;
}

void TextCache::Clear() {
  lru_.clear();
  map_.clear();
  hits_ = misses_ = 0;
}

}  // namespace engine
