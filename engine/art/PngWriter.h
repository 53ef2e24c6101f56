// Encodes an Image as an 8-bit RGBA PNG: rows filtered with the cheapest of the five PNG
// filters, deflated by zlib, chunks written and checksummed here. Used for the renderer's
// screenshots, atlas dumps and the picture contact sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/art/Image.h"

namespace engine::art {

class PngWriter {
 public:
  static std::vector<uint8_t> Encode(const Image& image, int compressionLevel = 6);
};

}  // namespace engine::art
