/*
 * PNG bytes become an Image in three stages: the chunks are walked and the IDAT data gathered,
 * that data is inflated in one go, and each row is then unfiltered and widened to RGBA. The size
 * and colour type from IHDR fix how many bytes must come out of the inflating, which is what lets
 * the row loop index them without further checks. A failed check leaves through Fail, which fills
 * the error text if the caller gave one.
 */
#include "engine/art/PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine::art {

namespace {

uint32_t Get32(const uint8_t* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}

std::optional<Image> Fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

// Picks whichever of left, above and upper left lies closest to a + b - c. For 10, 20 and 12 the
// target is 18, so 20 wins. The tie order a, b, c must match the encoder's, or pixels decode
// wrongly.
int Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return a;
  return pb <= pc ? b : c;
}

}  // namespace

std::optional<Image> PngReader::Decode(const std::vector<uint8_t>& bytes, std::string* error) {
  static const uint8_t kSig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 8 || std::memcmp(bytes.data(), kSig, 8) != 0) return Fail(error, "not a PNG signature");
  size_t pos = 8;
  uint32_t w = 0, h = 0;
  int colorType = -1;
  bool seenEnd = false;
  std::vector<uint8_t> idat;
  // A chunk has 12 bytes besides its data: length, type and CRC. This condition also keeps the
  // subtraction in the length check from wrapping below zero.
  while (pos + 12 <= bytes.size()) {
    uint32_t len = Get32(&bytes[pos]);
    if (len > bytes.size() - pos - 12) return Fail(error, "chunk runs past the end of the file");
    const uint8_t* type = &bytes[pos + 4];
    const uint8_t* data = &bytes[pos + 8];
    uint32_t crc = Get32(data + len);
    // The CRC covers the type and the data but not the length field, hence len + 4 from `type`.
    if (crc32(0L, type, len + 4) != crc) return Fail(error, "bad CRC in chunk " + std::string(reinterpret_cast<const char*>(type), 4));
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (len != 13) return Fail(error, "bad IHDR length");
      w = Get32(data);
      h = Get32(data + 4);
      if (data[8] != 8) return Fail(error, "only 8-bit channels are read");
      colorType = data[9];
      if (data[12] != 0) return Fail(error, "interlaced PNGs are not read");
      if (colorType != 0 && colorType != 2 && colorType != 4 && colorType != 6) return Fail(error, "unsupported colour type");
      if (w == 0 || h == 0 || w > 16384 || h > 16384) return Fail(error, "unreasonable picture size");
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      // One zlib stream may be split over several IDAT chunks, so the parts are joined before
      // inflating.
      idat.insert(idat.end(), data, data + len);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      seenEnd = true;
      break;
    }
    // Chunks of other types are stepped over once their CRC has passed.
    pos += 12 + len;
  }
  if (colorType < 0) return Fail(error, "no IHDR chunk");
  if (!seenEnd) return Fail(error, "no IEND chunk");
  const int channels = colorType == 0 ? 1 : colorType == 2 ? 3 : colorType == 4 ? 2 : 4;
  const size_t stride = static_cast<size_t>(w) * channels;
  // Each row has one extra byte in front for its filter type: 10 RGB pixels take 31 bytes.
  std::vector<uint8_t> raw((stride + 1) * h);
  uLongf rawSize = static_cast<uLongf>(raw.size());
  // rawSize goes in as the buffer's capacity and comes back as the bytes written, so data that is
  // too short or too long is refused.
  if (uncompress(raw.data(), &rawSize, idat.data(), static_cast<uLong>(idat.size())) != Z_OK || rawSize != raw.size())
    return Fail(error, "image data does not inflate to the expected size");

  std::vector<uint8_t> cur(stride), prev(stride, 0);
  Image img(static_cast<int>(w), static_cast<int>(h));
  for (uint32_t y = 0; y < h; ++y) {
    const uint8_t* line = &raw[y * (stride + 1)];
    uint8_t filter = line[0];
    if (filter > 4) return Fail(error, "bad filter type");
    for (size_t i = 0; i < stride; ++i) {
      // The left neighbour is read from bytes already restored in this row, so the bytes must be
      // decoded left to right and the rows top to bottom. Neighbours outside the picture count as
      // 0.
      int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
      int b = prev[i];
      int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
      int pred = filter == 0 ? 0 : filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : Paeth(a, b, c);
      // The sum wraps modulo 256 as the filters require: 200 + 100 gives 44.
      cur[i] = static_cast<uint8_t>(line[1 + i] + pred);
    }
    for (uint32_t x = 0; x < w; ++x) {
      const uint8_t* p = &cur[x * channels];
      Rgba px;
      switch (channels) {
        case 1: px = {p[0], p[0], p[0], 255}; break;
        case 2: px = {p[0], p[0], p[0], p[1]}; break;
        case 3: px = {p[0], p[1], p[2], 255}; break;
        default: px = {p[0], p[1], p[2], p[3]}; break;
      }
      img.SetPixel(static_cast<int>(x), static_cast<int>(y), px);
    }
    prev.swap(cur);
  }
  return img;
}

std::optional<Image> PngReader::ReadFile(const std::string& path, std::string* error) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return Fail(error, "cannot open " + path);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  return Decode(bytes, error);
}

}  // namespace engine::art
