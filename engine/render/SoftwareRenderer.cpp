/*
 * Draws a command list into an in-memory image, in list order, so later commands cover earlier
 * ones. Render sizes and fills the target, then writes clears directly, blends cached text
 * pictures, and turns other commands into triangles for DrawTriangles. MaskFor builds a per-pixel
 * coverage map which both drawing paths test before they blend. Commands use y up from the bottom
 * while the image stores its top row first, so each path flips y with the target height before it
 * touches pixels. Raster finds the covered pixels and their corner weights, Sampler reads the
 * sprite, and Blend combines the result with the target.
 */
#include "engine/render/SoftwareRenderer.h"

#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>

#include "engine/art/PngWriter.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {

struct Clip {
  int x0, y0, x1, y1;  // image pixels, y down, exclusive ends
};

// Gives the command's clip in image rows, or the whole target without one. Edges round to the
// nearest pixel, and the y flip makes the rectangle's top the smaller row: with h 100, y 10 and
// height 20, top is 70 and bottom 90, so rows 70 to 89 are drawn. A rectangle outside the target
// gives an empty or inverted range, which callers must treat as nothing to draw.
Clip ClipOf(const DrawCommand& c, int w, int h) {
  Clip k{0, 0, w, h};
  if (c.clip) {
    // Screen rect (y up) to image rows.
    int x0 = static_cast<int>(std::floor(c.clipRect.x + 0.5f));
    int x1 = static_cast<int>(std::floor(c.clipRect.x + c.clipRect.width + 0.5f));
    int top = static_cast<int>(std::floor(h - (c.clipRect.y + c.clipRect.height) + 0.5f));
    int bottom = static_cast<int>(std::floor(h - c.clipRect.y + 0.5f));
    k = {std::max(0, x0), std::max(0, top), std::min(w, x1), std::min(h, bottom)};
  }
  return k;
}

// Source-over blend with straight, not premultiplied, colour; inputs must lie in 0..1.
inline void Blend(art::Rgba& d, float r, float g, float b, float a) {
  if (a <= 0.f) return;
  // An opaque source over an opaque pixel simply replaces it, which skips the divisions below.
  if (a >= 1.f && d.a == 255) {
    d = {static_cast<uint8_t>(r * 255.f + 0.5f), static_cast<uint8_t>(g * 255.f + 0.5f),
         static_cast<uint8_t>(b * 255.f + 0.5f), 255};
    return;
  }
  float da = d.a / 255.f;
  // Resulting alpha. The colours are divided by it because they are stored unmultiplied. White at
  // alpha 0.5 over opaque black gives oa 1 and k 0.5, so each channel becomes 128 and the pixel
  // stays opaque.
  float oa = a + da * (1 - a);
  if (oa <= 0) return;
  float k = da * (1 - a);
  d.r = static_cast<uint8_t>(std::min(255.f, (r * a + d.r / 255.f * k) / oa * 255.f + 0.5f));
  d.g = static_cast<uint8_t>(std::min(255.f, (g * a + d.g / 255.f * k) / oa * 255.f + 0.5f));
  d.b = static_cast<uint8_t>(std::min(255.f, (b * a + d.b / 255.f * k) / oa * 255.f + 0.5f));
  d.a = static_cast<uint8_t>(std::min(255.f, oa * 255.f + 0.5f));
}

struct Texel {
  float r, g, b, a;
};

// Bilinear sample of a sprite at uv (0..1 from its top-left), repeating outside.
struct Sampler {
  // Borrowed from the sprite library, so a sampler must not outlive a change to the library's
  // textures. Null means untextured.
  const art::Image* img = nullptr;
  int sx = 0, sy = 0, sw = 1, sh = 1;
  bool repeat = false;

  Texel At(float u, float v) const {
    if (!img) return {1, 1, 1, 1};
    // Keeps the fraction, so 1.25 reads at 0.25 and -0.25 at 0.75. Without repeat, the clamp below
    // holds coordinates outside 0..1 at the sprite's edge.
    if (repeat) {
      u -= std::floor(u);
      v -= std::floor(v);
    }
    // The half shift puts texel centres on whole numbers: with sw 4 and u 0.5, fx is 1.5, an equal
    // mix of columns 1 and 2.
    float fx = std::clamp(u, 0.f, 1.f) * sw - 0.5f, fy = std::clamp(v, 0.f, 1.f) * sh - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    auto px = [&](int x, int y) {
      // Clamping to the sprite's own rectangle, not the texture's, keeps neighbouring atlas
      // pictures from bleeding in at the edges.
      x = std::clamp(x, 0, sw - 1);
      y = std::clamp(y, 0, sh - 1);
      return img->pixels()[static_cast<size_t>(sy + y) * img->width() + sx + x];
    };
    art::Rgba p00 = px(x0, y0), p10 = px(x0 + 1, y0), p01 = px(x0, y0 + 1), p11 = px(x0 + 1, y0 + 1);
    // Weight colour by alpha so transparent texels do not darken the edges.
    float w00 = (1 - tx) * (1 - ty) * p00.a, w10 = tx * (1 - ty) * p10.a, w01 = (1 - tx) * ty * p01.a,
          w11 = tx * ty * p11.a;
    float a = w00 + w10 + w01 + w11;
    if (a <= 0) return {0, 0, 0, 0};
    float inv = 1.f / a;
    return {(p00.r * w00 + p10.r * w10 + p01.r * w01 + p11.r * w11) * inv / 255.f,
            (p00.g * w00 + p10.g * w10 + p01.g * w01 + p11.g * w11) * inv / 255.f,
            (p00.b * w00 + p10.b * w10 + p01.b * w01 + p11.b * w11) * inv / 255.f, a / 255.f};
  }
};

// Returns a sampler without an image when there is no sprite, no texture or no area; callers then
// draw plain colour or a solid mask. The rectangle is cut to the texture so that At cannot index
// past its pixels.
Sampler SamplerFor(const Sprite* s) {
  Sampler smp;
  if (!s) return smp;
  const art::Image* img = SpriteLibrary::Get().Texture(s->texture);
  if (!img || img->empty() || s->width <= 0 || s->height <= 0) return smp;
  smp.img = img;
  smp.sx = std::clamp(s->x, 0, img->width() - 1);
  smp.sy = std::clamp(s->y, 0, img->height() - 1);
  smp.sw = std::min(s->width, img->width() - smp.sx);
  smp.sh = std::min(s->height, img->height() - smp.sy);
  return smp;
}

// Calls fn(x, y, w0, w1, w2) for each covered pixel centre of a triangle in image space.
template <class Fn>
void Raster(Vec2 a, Vec2 b, Vec2 c, const Clip& clip, Fn&& fn) {
  float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  // Degenerate triangles cover nothing and would make the division by area blow up.
  if (std::fabs(area) < 1e-8f) return;
  if (area < 0) {
    std::swap(b, c);
    area = -area;
    fn.swapped = !fn.swapped;
  }
  int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
  int x1 = std::min(clip.x1 - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
  int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
  int y1 = std::min(clip.y1 - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
  if (x0 > x1 || y0 > y1) return;
  float inv = 1.f / area;
  for (int y = y0; y <= y1; ++y) {
    float py = y + 0.5f;
    for (int x = x0; x <= x1; ++x) {
      float px = x + 0.5f;
      // Each value is twice the area of the triangle formed by the pixel centre and the edge
      // opposite that corner. For (0,0), (4,0), (0,4) the area is 16, and centre (0.5, 0.5) gives
      // 12, 2 and 2, hence weights 0.75, 0.125 and 0.125.
      float w0 = (c.x - b.x) * (py - b.y) - (c.y - b.y) * (px - b.x);
      float w1 = (a.x - c.x) * (py - c.y) - (a.y - c.y) * (px - c.x);
      float w2 = (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
      // Top-left style rule: edges shared by two triangles are filled once.
      if (w0 < 0 || w1 < 0 || w2 < 0) continue;
      // With windings made equal, two triangles on either side of a sloping edge run along it in
      // opposite directions, so just one of them sees a positive y difference and gives up the
      // pixel. Otherwise translucent quads would show a seam along their diagonal.
      if ((w0 == 0 && (c.y - b.y) > 0) || (w1 == 0 && (a.y - c.y) > 0) || (w2 == 0 && (b.y - a.y) > 0)) continue;
      fn(x, y, w0 * inv, w1 * inv, w2 * inv);
    }
  }
}

}  // namespace

// Returns null for an unmasked command, otherwise one byte per target pixel, nonzero where a mask
// covers it. The buffer is reused, so the pointer holds only until the next call that rebuilds it.
const std::vector<uint8_t>* SoftwareRenderer::MaskFor(const DrawList& list, const DrawCommand& c) {
  if (c.mask == MaskMode::None) return nullptr;
  int w = target_.width(), h = target_.height();
  // Only the latest mask range is remembered: consecutive commands with the same range share the
  // map, while alternating ranges rebuild it each time.
  if (c.maskBegin == maskBegin_ && c.maskEnd == maskEnd_ && maskCoverage_.size() == size_t(w) * h) return &maskCoverage_;
  maskBegin_ = c.maskBegin;
  maskEnd_ = c.maskEnd;
  maskCoverage_.assign(static_cast<size_t>(w) * h, 0);
  Clip all{0, 0, w, h};
  for (int i = c.maskBegin; i < c.maskEnd && i < static_cast<int>(list.masks.size()); ++i) {
    const DrawMask& m = list.masks[i];
    Sampler smp = SamplerFor(m.sprite);
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) p[k] = {m.quad.p[k].x, h - m.quad.p[k].y};
    // Corner 0 takes the picture's bottom-left, as v runs downwards; the others follow
    // anticlockwise on screen.
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    int tri[2][3] = {{0, 1, 2}, {0, 2, 3}};
    for (auto& t : tri) {
      struct {
        bool swapped = false;
        const Sampler* s;
        const Vec2* uvs;
        int i0, i1, i2;
        std::vector<uint8_t>* cov;
        int w;
        float cutoff;
        void operator()(int x, int y, float w0, float w1, float w2) {
          if (swapped) std::swap(w1, w2);
          if (s->img) {
            float u = uvs[i0].x * w0 + uvs[i1].x * w1 + uvs[i2].x * w2;
            float v = uvs[i0].y * w0 + uvs[i1].y * w1 + uvs[i2].y * w2;
            if (s->At(u, v).a < cutoff) return;
          }
          (*cov)[static_cast<size_t>(y) * w + x] = 255;
        }
      } fn{false, &smp, uv, t[0], t[1], t[2], &maskCoverage_, w, m.alphaCutoff};
      Raster(p[t[0]], p[t[1]], p[t[2]], all, fn);
    }
  }
  return &maskCoverage_;
}

void SoftwareRenderer::DrawTriangles(const std::vector<DrawVertex>& tris, const DrawCommand& c,
                                     const std::vector<uint8_t>* mask) {
  int w = target_.width(), h = target_.height();
  Clip clip = ClipOf(c, w, h);
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  Sampler smp = SamplerFor(c.sprite);
  // Meshes and scrolled or scaled pictures may leave 0..1 and must tile; plain sprites clamp, so
  // their opposite edges do not mix in.
  smp.repeat = c.kind == DrawKind::Mesh || c.uvOffset.x != 0 || c.uvOffset.y != 0 || c.uvScale.x != 1 ||
               c.uvScale.y != 1;
  bool inside = c.mask == MaskMode::VisibleInside;
  auto& px = target_.pixels();
  // One or two vertices left over at the end are ignored.
  for (size_t i = 0; i + 2 < tris.size(); i += 3) {
    const DrawVertex* v[3] = {&tris[i], &tris[i + 1], &tris[i + 2]};
    Vec2 a{v[0]->pos.x, h - v[0]->pos.y}, b{v[1]->pos.x, h - v[1]->pos.y}, cc{v[2]->pos.x, h - v[2]->pos.y};
    struct {
      bool swapped = false;
      const DrawVertex** v;
      const Sampler* s;
      const std::vector<uint8_t>* mask;
      bool inside;
      std::vector<art::Rgba>* px;
      int w;
      void operator()(int x, int y, float w0, float w1, float w2) {
        size_t idx = static_cast<size_t>(y) * w + x;
        // Skips a pixel whose coverage differs from the wanted side: uncovered ones for
        // VisibleInside, covered ones for the other masked mode.
        if (mask && (((*mask)[idx] != 0) != inside)) return;
        if (swapped) std::swap(w1, w2);
        const DrawVertex &A = *v[0], &B = *v[1], &C = *v[2];
        float r = A.color.r * w0 + B.color.r * w1 + C.color.r * w2;
        float g = A.color.g * w0 + B.color.g * w1 + C.color.g * w2;
        float bl = A.color.b * w0 + B.color.b * w1 + C.color.b * w2;
        float al = A.color.a * w0 + B.color.a * w1 + C.color.a * w2;
        if (s->img) {
          Texel t = s->At(A.uv.x * w0 + B.uv.x * w1 + C.uv.x * w2, A.uv.y * w0 + B.uv.y * w1 + C.uv.y * w2);
          r *= t.r;
          g *= t.g;
          bl *= t.b;
          al *= t.a;
        }
        // Clamped because Blend's opaque path casts to bytes without a limit of its own.
        Blend((*px)[idx], std::clamp(r, 0.f, 1.f), std::clamp(g, 0.f, 1.f), std::clamp(bl, 0.f, 1.f),
              std::clamp(al, 0.f, 1.f));
      }
    } fn{false, v, &smp, mask, inside, &px, w};
    Raster(a, b, cc, clip, fn);
  }
}

void SoftwareRenderer::DrawText(const DrawCommand& c, const std::vector<uint8_t>* mask) {
  if (c.text.empty()) return;
  int wrap = c.style.wrap ? static_cast<int>(c.box.width) : 0;
  const art::Image& img = texts_.Get(c.text, c.style, wrap);
  if (img.empty()) return;
  int w = target_.width(), h = target_.height();
  Rect at = TextRasterizer::Place(c.box, img.width(), img.height(), c.style);
  Clip clip = ClipOf(c, w, h);
  // Text starts on a whole pixel and is copied texel for pixel, so no filtering softens the
  // glyphs.
  int left = static_cast<int>(at.x), top = static_cast<int>(h - (at.y + at.height));
  bool inside = c.mask == MaskMode::VisibleInside;
  auto& px = target_.pixels();
  for (int y = std::max(clip.y0, top); y < std::min(clip.y1, top + img.height()); ++y)
    for (int x = std::max(clip.x0, left); x < std::min(clip.x1, left + img.width()); ++x) {
      const art::Rgba& s = img.pixels()[static_cast<size_t>(y - top) * img.width() + (x - left)];
      if (!s.a) continue;
      size_t idx = static_cast<size_t>(y) * w + x;
      if (mask && (((*mask)[idx] != 0) != inside)) continue;
      Blend(px[idx], s.r / 255.f, s.g / 255.f, s.b / 255.f, s.a / 255.f);
    }
}

void SoftwareRenderer::Render(const DrawList& list) {
  int w = std::max(1, list.width), h = std::max(1, list.height);
  if (target_.width() != w || target_.height() != h) target_ = art::Image(w, h);
  target_.Fill({0, 0, 0, 255});
  // The mask key is just a pair of indices, which mean different masks in another list, so each
  // frame must forget it.
  maskBegin_ = maskEnd_ = -1;
  for (const DrawCommand& c : list.commands) {
    switch (c.kind) {
      case DrawKind::Clear: {
        Clip k = ClipOf(c, w, h);
        // Clear overwrites instead of blending and forces full alpha, which keeps the target
        // opaque; it obeys the clip but not masks.
        art::Rgba col = art::Image::ToRgba({c.color.r, c.color.g, c.color.b, 1});
        for (int y = k.y0; y < k.y1; ++y)
          for (int x = k.x0; x < k.x1; ++x) target_.pixels()[static_cast<size_t>(y) * w + x] = col;
        break;
      }
      case DrawKind::Text:
        DrawText(c, MaskFor(list, c));
        break;
      default:
        // Emptied first so that no triangles of the previous command are drawn again.
        scratch_.clear();
        Tessellator::Build(list, c, scratch_);
        DrawTriangles(scratch_, c, MaskFor(list, c));
        break;
    }
  }
}

bool SoftwareRenderer::WritePng(const std::string& path, std::string* error) const {
  const std::vector<uint8_t> png = art::PngWriter::Encode(target_);
  return WriteFileAtomic(path, std::string(png.begin(), png.end()), error);
}

}  // namespace engine
