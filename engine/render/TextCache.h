// Text pictures kept between frames by (string, size, colour, outline, wrap): a counter or label
// that does not change is rasterised once, and the least recently used pictures go when the
// cache is full. Hits and misses are counted so tests can check that a second frame costs none.
#pragma once

#include <list>
#include <string>
#include <unordered_map>

#include "engine/art/Image.h"
#include "engine/render/DrawList.h"

namespace engine {

class TextCache {
 public:
  explicit TextCache(size_t capacity = 512) : capacity_(capacity) {}

  const art::Image& Get(const std::string& text, const TextStyle& style, int wrapWidth = 0);
  size_t size() const { return map_.size(); }
  size_t hits() const { return hits_; }
  size_t misses() const { return misses_; }
  void Clear();

 private:
  struct Entry {
    std::string key;
    art::Image image;
  };
  size_t capacity_;
  std::list<Entry> lru_;  // most recent first
  std::unordered_map<std::string, std::list<Entry>::iterator> map_;
  size_t hits_ = 0, misses_ = 0;
};

}  // namespace engine
