// Decodes the PNGs the game writes (and other plain ones): 8-bit grey, grey+alpha, RGB or RGBA,
// not interlaced, every chunk CRC checked. A file it cannot read gives no image and a reason,
// never a crash, so a broken screenshot or atlas dump is only reported.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/art/Image.h"

namespace engine::art {

class PngReader {
 public:
  static std::optional<Image> Decode(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
  static std::optional<Image> ReadFile(const std::string& path, std::string* error = nullptr);
};

}  // namespace engine::art
