/*
 * An Image is written as PNG bytes in memory. Each row is tried with five filters, and the winner
 * goes into one raw buffer behind its filter number; the buffer is then deflated whole and framed
 * in chunks. Predictions use the original pixels, not the filtered ones, because a decoder has
 * restored those neighbours by the time it needs them.
 */
#include "engine/art/PngWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace engine::art {

namespace {

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

void Chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  Put32(out, static_cast<uint32_t>(data.size()));
  // Taken after the length is written, because the CRC leaves the length out.
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}

uint8_t Paeth(int a, int b, int c) {
  int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  if (pa <= pb && pa <= pc) return static_cast<uint8_t>(a);
  return static_cast<uint8_t>(pb <= pc ? b : c);
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(const Image& image, int compressionLevel) {
  const int w = image.width(), h = image.height();
  const size_t stride = static_cast<size_t>(w) * 4;
  // Relies on Rgba being four packed bytes in the order red, green, blue, alpha.
  const uint8_t* px = reinterpret_cast<const uint8_t*>(image.pixels().data());
  std::vector<uint8_t> raw;
  raw.reserve((stride + 1) * h);
  std::vector<uint8_t> best(stride), trial(stride);
  for (int y = 0; y < h; ++y) {
    const uint8_t* row = px + y * stride;
    const uint8_t* up = y > 0 ? row - stride : nullptr;
    uint64_t bestScore = UINT64_MAX;
    uint8_t bestType = 0;
    for (uint8_t type = 0; type < 5; ++type) {
      uint64_t score = 0;
      for (size_t i = 0; i < stride; ++i) {
        int a = i >= 4 ? row[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
        int pred = type == 0 ? 0 : type == 1 ? a : type == 2 ? b : type == 3 ? (a + b) / 2 : Paeth(a, b, c);
        trial[i] = static_cast<uint8_t>(row[i] - pred);
        // Read as signed, a byte of 255 is -1 and costs 1, since small differences either way tend
        // to deflate well.
        score += static_cast<uint64_t>(std::abs(static_cast<int8_t>(trial[i])));
      }
      // Swapping keeps the winner without copying, and the next filter overwrites all of `trial`.
      // On a tie the lower filter number stays.
      if (score < bestScore) { bestScore = score; bestType = type; best.swap(trial); }
    }
    raw.push_back(bestType);
    raw.insert(raw.end(), best.begin(), best.end());
  }
  // This is zlib's worst case; compress2 replaces it with the real length, which then trims the
  // buffer.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  compress2(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()), compressionLevel);
  packed.resize(size);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  Put32(ihdr, static_cast<uint32_t>(w));
  Put32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, adaptive filter, no interlace
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

}  // namespace engine::art
