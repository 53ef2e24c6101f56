// The registry of every named picture the game draws. Painters are registered with a size and
// run only when a picture is first asked for, so start-up pays for what is shown; the whole set
// can also be painted and packed into atlases for the renderer. Unknown names give null and one
// log line each (through the logger the owner passes in, so this class needs no engine core).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/art/Atlas.h"
#include "engine/art/Image.h"

namespace engine::art {

class SpriteCatalogue {
 public:
  using Painter = std::function<void(Image&)>;
  using Logger = std::function<void(const std::string&)>;

  explicit SpriteCatalogue(Logger logger = {});

  void SetLogger(Logger logger) { logger_ = std::move(logger); }
  // A second registration of a name replaces the first (and forgets its painted picture).
  void Register(const std::string& name, int width, int height, Painter painter);
  bool Has(const std::string& name) const { return entries_.count(name) > 0; }
  // The picture, painted on first use; null (and a one-time log line) for an unknown name.
  const Image* Get(const std::string& name);
  // Registered size without painting; false for an unknown name.
  bool SizeOf(const std::string& name, int& width, int& height) const;
  // Names in registration order.
  const std::vector<std::string>& Names() const { return names_; }
  size_t size() const { return names_.size(); }
  void PaintAll();
  // Paints everything and packs it onto pages; a picture larger than a page is logged and left out.
  Atlas BuildAtlases(int pageSize = 2048, int padding = 2);

 private:
  struct Entry {
    int width = 0, height = 0;
    Painter painter;
    std::unique_ptr<Image> image;
  };
  void Log(const std::string& line) const;

  Logger logger_;
  std::unordered_map<std::string, Entry> entries_;
  std::vector<std::string> names_;
  std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine::art
