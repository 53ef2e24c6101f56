/*
 * Stores and combines 8-bit pixels with straight alpha. BlendPixel works in floats and rounds back
 * through ToByte, so repeated blending can lose a little precision; Draw uses it just for partly
 * transparent pixels. Single-pixel access checks its bounds through Contains, while Draw, Copy and
 * Resized limit their own coordinates and index the vector directly.
 */
#include "engine/art/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::art {

namespace {
// The cast truncates, so adding 0.5 rounds to nearest: 0.5 becomes 128 rather than 127.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

Image::Image(int width, int height)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_) {}

Rgba Image::GetPixel(int x, int y) const {
  return Contains(x, y) ? pixels_[static_cast<size_t>(y) * width_ + x] : Rgba{};
}

void Image::SetPixel(int x, int y, Rgba value) {
  if (Contains(x, y)) pixels_[static_cast<size_t>(y) * width_ + x] = value;
}

Rgba Image::ToRgba(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

Color Image::ToColor(Rgba c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

void Image::BlendPixel(int x, int y, const Color& color, float coverage) {
  if (!Contains(x, y)) return;
  float sa = std::clamp(color.a * coverage, 0.0f, 1.0f);
  // Leaving here also guarantees oa > 0 for the division below.
  if (sa <= 0.0f) return;
  Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
  float da = d.a / 255.0f;
  float oa = sa + da * (1.0f - sa);
  float k = da * (1.0f - sa);
  // Weights both colours by alpha, then divides by the resulting alpha to get back to straight
  // colour. Red at 0.5 over blue at 0.5 has oa = 0.75 and k = 0.25, so r is 170 and b is 85.
  auto mix = [&](float s, uint8_t dv) { return (s * sa + dv / 255.0f * k) / oa; };
  d = {ToByte(mix(color.r, d.r)), ToByte(mix(color.g, d.g)), ToByte(mix(color.b, d.b)), ToByte(oa)};
}

void Image::ErasePixel(int x, int y, float amount) {
  if (!Contains(x, y)) return;
  Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
  // The colour bytes stay, but at alpha 0 a later BlendPixel gives them no weight.
  d.a = ToByte(d.a / 255.0f * (1.0f - std::clamp(amount, 0.0f, 1.0f)));
}

void Image::Fill(Rgba value) { std::fill(pixels_.begin(), pixels_.end(), value); }

void Image::Draw(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height_; ++sy) {
    int ty = y + sy;
    if (ty < 0 || ty >= height_) continue;
    for (int sx = 0; sx < src.width_; ++sx) {
      int tx = x + sx;
      if (tx < 0 || tx >= width_) continue;
      Rgba s = src.pixels_[static_cast<size_t>(sy) * src.width_ + sx];
      if (s.a == 0) continue;
      if (s.a == 255) {
        pixels_[static_cast<size_t>(ty) * width_ + tx] = s;
      } else {
        BlendPixel(tx, ty, ToColor(s));
      }
    }
  }
}

void Image::Copy(const Image& src, int x, int y) {
  for (int sy = 0; sy < src.height_; ++sy) {
    int ty = y + sy;
    if (ty < 0 || ty >= height_) continue;
    for (int sx = 0; sx < src.width_; ++sx) {
      int tx = x + sx;
      if (tx < 0 || tx >= width_) continue;
      pixels_[static_cast<size_t>(ty) * width_ + tx] = src.pixels_[static_cast<size_t>(sy) * src.width_ + sx];
    }
  }
}

Image Image::Resized(int width, int height) const {
  Image out(width, height);
  if (empty() || out.empty()) return out;
  float fx = static_cast<float>(width_) / out.width_, fy = static_cast<float>(height_) / out.height_;
  for (int y = 0; y < out.height_; ++y) {
    // Source pixels touched by the box count in full. From 3 to 2 pixels the step is 1.5, so the
    // boxes are 0..1 and 1..2 and the middle pixel counts in both. When enlarging, max keeps at
    // least one pixel in the box.
    int y0 = static_cast<int>(y * fy), y1 = std::max(y0 + 1, static_cast<int>(std::ceil((y + 1) * fy)));
    for (int x = 0; x < out.width_; ++x) {
      int x0 = static_cast<int>(x * fx), x1 = std::max(x0 + 1, static_cast<int>(std::ceil((x + 1) * fx)));
      // Average in premultiplied space so transparent pixels do not darken edges.
      float r = 0, g = 0, b = 0, a = 0;
      int n = 0;
      for (int sy = y0; sy < std::min(y1, height_); ++sy)
        for (int sx = x0; sx < std::min(x1, width_); ++sx) {
          Rgba p = pixels_[static_cast<size_t>(sy) * width_ + sx];
          float pa = p.a / 255.0f;
          r += p.r * pa; g += p.g * pa; b += p.b * pa; a += pa;
          ++n;
        }
      // A fully transparent box keeps the cleared pixel and avoids dividing by a = 0.
      if (n == 0 || a <= 0) continue;
      // Colour is divided by the summed alpha, alpha by the pixel count: one opaque red and one
      // clear pixel give full red at alpha 128.
      out.pixels_[static_cast<size_t>(y) * out.width_ + x] = {
          static_cast<uint8_t>(std::lround(r / a)), static_cast<uint8_t>(std::lround(g / a)),
          static_cast<uint8_t>(std::lround(b / a)), ToByte(a / n)};
    }
  }
  return out;
}

int Image::CountOpaque(uint8_t threshold) const {
  int n = 0;
  for (const Rgba& p : pixels_) n += p.a > threshold;
  return n;
}

}  // namespace engine::art
