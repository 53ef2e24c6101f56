/*
 * Turns a draw list into SDL calls in command order. Render finds the clip rectangles of each
 * command, then fills clears, copies text from a cache of rasterized strings, and gathers sprite
 * triangles into a batch that goes out when the texture or clip changes. On SDL's software
 * renderer, rectangles are copied or filled directly instead. Whatever bypasses the batch must
 * call Flush first, or it would land beneath things listed before it. Lists have y up and SDL has
 * y down, so positions are flipped with height_.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

namespace {

// Clamped before scaling, so 1.5 gives 255; 0.5 gives 127.5, which rounds to 128.
uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Returns null for an empty image or when SDL refuses the texture; both caches store that null.
// The caller owns the result.
SDL_Texture* Upload(SDL_Renderer* r, const art::Image& img) {
  if (img.empty()) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width(), img.height());
  if (!t) {
    Log::Error("cannot make a texture of ", img.width(), "x", img.height(), ": ", SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.pixels().data(), img.width() * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

// Cleared rather than freed between uses, so their capacity is reused from frame to frame.
thread_local std::vector<SDL_Vertex> batchStorage;
thread_local std::vector<DrawVertex> tris;

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, size_t textCapacity)
    : renderer_(renderer), textCapacity_(textCapacity) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() { ReleaseTextures(); }

// Needs the SDL renderer still alive. textMap_ holds iterators into textLru_, so the two must be
// emptied together; textures are made again when next asked for.
void SdlRenderer::ReleaseTextures() {
  for (auto& [id, t] : textures_)
    if (t.texture) SDL_DestroyTexture(t.texture);
  textures_.clear();
  for (TextEntry& e : textLru_)
    if (e.texture) SDL_DestroyTexture(e.texture);
  textLru_.clear();
  textMap_.clear();
}

// Keeps one texture per id and uploads it again when the version or size has changed. A failed
// upload leaves a null texture, so it is tried again at the next use. On null, Render draws the
// shape in plain colour.
SdlRenderer::Tex* SdlRenderer::TextureOf(uint32_t id) {
  if (id == 0) return nullptr;
  auto& lib = SpriteLibrary::Get();
  const art::Image* img = lib.Texture(id);
  if (!img) return nullptr;
  Tex& t = textures_[id];
  uint32_t version = lib.TextureVersion(id);
  if (t.version != version || !t.texture || t.width != img->width() || t.height != img->height()) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.texture = Upload(renderer_, *img);
    t.version = version;
    t.width = img->width();
    t.height = img->height();
  }
  return t.texture ? &t : nullptr;
}

SdlRenderer::TextEntry* SdlRenderer::TextOf(const DrawCommand& c) {
  // The wrap width is part of the key in whole pixels, so boxes 100.2 and 100.9 wide share an
  // entry; without wrapping the box does not matter.
  int wrap = c.style.wrap ? static_cast<int>(c.box.width) : 0;
  std::string key = TextRasterizer::Key(c.text, c.style, wrap);
  if (auto it = textMap_.find(key); it != textMap_.end()) {
    ++textHits_;
    // Splicing moves the node to the front without invalidating the iterator kept in textMap_.
    textLru_.splice(textLru_.begin(), textLru_, it->second);
    it->second->lastFrame = frame_;
    return &*it->second;
  }
  ++textMisses_;
  art::Image img = TextRasterizer::Rasterize(c.text, c.style, wrap);
  // An entry without a texture is cached too, and Render skips it. The entry carries this frame's
  // number, so the loop below cannot drop it even at capacity 0.
  TextEntry e{key, Upload(renderer_, img), img.width(), img.height(), frame_};
  textLru_.push_front(std::move(e));
  textMap_[key] = textLru_.begin();
  // The least recently used go first, but never one drawn in this frame.
  while (textMap_.size() > textCapacity_ && textLru_.back().lastFrame != frame_) {
    if (textLru_.back().texture) SDL_DestroyTexture(textLru_.back().texture);
    // The map entry goes first, because its key is read from the list node that pop_back destroys.
    textMap_.erase(textLru_.back().key);
    textLru_.pop_back();
  }
  return &textLru_.front();
}

void SdlRenderer::SetClip(const ClipState& clip) {
  if (clipKnown_ && clip == currentClip_) return;
  if (clip.on) {
    SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &r);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  currentClip_ = clip;
  clipKnown_ = true;
}

// The clip is applied only now, when the triangles go out. With no index list, every three
// vertices form a triangle. Outside Render batch_ is null and this does nothing.
void SdlRenderer::Flush() {
  if (!batch_ || batch_->empty()) return;
  SetClip(batchClip_);
  SDL_RenderGeometry(renderer_, batchTexture_, batch_->data(), static_cast<int>(batch_->size()), nullptr, 0);
  ++geometryCalls_;
  batch_->clear();
}

// Fills `out` with rectangles that do not overlap and together cover where the command may show.
// An empty result means nothing is visible; a single state with `on` false means the whole target.
void SdlRenderer::ClipsFor(const DrawList& list, const DrawCommand& c, std::vector<ClipState>& out) const {
  out.clear();
  // Screen rects (y up) to renderer rects (y down), as float bounds.
  float x0 = 0, y0 = 0, x1 = static_cast<float>(list.width), y1 = static_cast<float>(list.height);
  if (c.clip) {
    x0 = std::max(x0, c.clipRect.x);
    x1 = std::min(x1, c.clipRect.x + c.clipRect.width);
    y0 = std::max(y0, c.clipRect.y);
    y1 = std::min(y1, c.clipRect.y + c.clipRect.height);
  }
  auto push = [&](float a0, float b0, float a1, float b1) {
    if (a1 <= a0 || b1 <= b0) return;
    ClipState s;
    s.on = true;
    // Edges are rounded and the size is taken from the rounded edges, so pieces sharing an edge
    // meet exactly: 10.4 to 20.6 gives x 10 and width 11. For y, the top edge becomes the start:
    // 10 to 30 on a height of 100 gives y 70 and height 20.
    s.x = static_cast<int>(std::floor(a0 + 0.5f));
    s.w = static_cast<int>(std::floor(a1 + 0.5f)) - s.x;
    s.y = static_cast<int>(std::floor(height_ - b1 + 0.5f));
    s.h = static_cast<int>(std::floor(height_ - b0 + 0.5f)) - s.y;
    if (s.w > 0 && s.h > 0) out.push_back(s);
  };
  // A command with an empty mask range is treated as unmasked.
  if (c.mask == MaskMode::None || c.maskEnd <= c.maskBegin) {
    if (!c.clip) {
      out.push_back(ClipState{});
      return;
    }
    push(x0, y0, x1, y1);
    return;
  }
  // Several masks count as the one box around their bounds: quads spanning 0 to 10 and 20 to 30
  // act as 0 to 30, gap included. maskBegin must be a valid index.
  Rect m = list.masks[c.maskBegin].quad.Bounds();
  for (int i = c.maskBegin + 1; i < c.maskEnd && i < static_cast<int>(list.masks.size()); ++i) {
    Rect b = list.masks[i].quad.Bounds();
    float nx0 = std::min(m.x, b.x), ny0 = std::min(m.y, b.y);
    float nx1 = std::max(m.x + m.width, b.x + b.width), ny1 = std::max(m.y + m.height, b.y + b.height);
    m = {nx0, ny0, nx1 - nx0, ny1 - ny0};
  }
  float mx0 = m.x, my0 = m.y, mx1 = m.x + m.width, my1 = m.y + m.height;
  if (c.mask == MaskMode::VisibleInside) {
    push(std::max(x0, mx0), std::max(y0, my0), std::min(x1, mx1), std::min(y1, my1));
  } else {
    // The strips below and above take the full width, those at the sides only the mask's height,
    // so translucent drawing is not blended twice. On 100x100 with a mask from 40 to 60 both ways,
    // they cover 4000 + 4000 + 800 + 800 = 9600 pixels, all but the mask's 400. Strips of no size
    // are dropped by push.
    push(x0, y0, x1, std::min(y1, my0));                                           // below
    push(x0, std::max(y0, my1), x1, y1);                                           // above
    push(x0, std::max(y0, my0), std::min(x1, mx0), std::min(y1, my1));             // left
    push(std::max(x0, mx1), std::max(y0, my0), x1, std::min(y1, my1));             // right
  }
}

void SdlRenderer::PushTriangles(const DrawVertex* v, size_t n, SDL_Texture* texture, const ClipState& clip, float u0,
                                float v0, float us, float vs) {
  // One batch can have only one texture and one clip, so a change of either sends out what was
  // gathered before.
  if (texture != batchTexture_ || !(clip == batchClip_)) {
    Flush();
    batchTexture_ = texture;
    batchClip_ = clip;
  }
  for (size_t i = 0; i < n; ++i) {
    SDL_Vertex sv;
    sv.position = {v[i].pos.x, height_ - v[i].pos.y};
    sv.color = {To8(v[i].color.r), To8(v[i].color.g), To8(v[i].color.b), To8(v[i].color.a)};
    // Scrolled strips stay inside their sprite: SDL does not repeat textures.
    sv.tex_coord = {u0 + std::clamp(v[i].uv.x, 0.f, 1.f) * us, v0 + std::clamp(v[i].uv.y, 0.f, 1.f) * vs};
    batch_->push_back(sv);
  }
}

namespace {

// Six vertices (a b c, a c d) that make one evenly tinted rectangle showing an upright piece of
// the picture, the rectangle possibly turned: a to b runs along the picture's rows, a to d
// along its columns.
bool PictureRect(const DrawVertex* v) {
  const DrawVertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
  if (!(v[3] == a) || !(v[4] == c)) return false;
  if (!(a.color == b.color) || !(a.color == c.color) || !(a.color == d.color)) return false;
  if (!(a.uv.y == b.uv.y && c.uv.y == d.uv.y && a.uv.x == d.uv.x && b.uv.x == c.uv.x)) return false;
  // A piece without extent in the picture has no direction to turn or mirror by.
  if (a.uv.x == b.uv.x || a.uv.y == d.uv.y) return false;
  const Vec2 ab = b.pos - a.pos, ad = d.pos - a.pos, rest = c.pos - b.pos - ad;
  const float lab = ab.x * ab.x + ab.y * ab.y, lad = ad.x * ad.x + ad.y * ad.y;
  if (lab <= 0 || lad <= 0) return false;
  // A parallelogram with square corners.
  const float dot = ab.x * ad.x + ab.y * ad.y;
  // The first test allows a cosine of up to 0.001 between the sides, about 0.06 degrees off
  // square; the second lets the fourth corner miss by a thousandth of the diagonal. Comparing
  // squares avoids the roots.
  return dot * dot <= 1e-6f * lab * lad && rest.x * rest.x + rest.y * rest.y <= 1e-6f * (lab + lad);
}

}  // namespace

// Takes the triangles six vertices at a time. Groups that form a rectangle become SDL fills or
// copies; the others go through the batch, so both kinds can alternate within one command.
void SdlRenderer::DrawRects(const std::vector<DrawVertex>& tris, const Tex* tex, SDL_Texture* texture,
                            const std::vector<ClipState>& clips, float u0, float v0, float us, float vs) {
  size_t i = 0;
  for (; i + 6 <= tris.size(); i += 6) {
    const DrawVertex* v = &tris[i];
    if (!PictureRect(v)) {
      for (const ClipState& k : clips) PushTriangles(v, 6, texture, k, u0, v0, us, vs);
      continue;
    }
    const DrawVertex &a = v[0], &b = v[1], &c = v[2], &d = v[5];
    // Screen corners with y running down, as SDL has them.
    const Vec2 A{a.pos.x, height_ - a.pos.y}, B{b.pos.x, height_ - b.pos.y}, C{c.pos.x, height_ - c.pos.y},
        D{d.pos.x, height_ - d.pos.y};
    const bool upright = A.y == B.y && A.x == D.x;
    // SDL's rectangle fill cannot be turned, so a turned rectangle of plain colour stays as
    // triangles.
    if (!texture && !upright) {
      for (const ClipState& k : clips) PushTriangles(v, 6, texture, k, u0, v0, us, vs);
      continue;
    }
    // Earlier triangles may still be waiting in the batch and must be drawn before this direct
    // call.
    Flush();
    ++rectCopies_;
    const Uint8 r = To8(a.color.r), g = To8(a.color.g), bl = To8(a.color.b), al = To8(a.color.a);
    if (!texture) {
      SDL_Rect dst{static_cast<int>(std::lround(std::min(A.x, C.x))), static_cast<int>(std::lround(std::min(A.y, C.y))), 0, 0};
      dst.w = static_cast<int>(std::lround(std::max(A.x, C.x))) - dst.x;
      dst.h = static_cast<int>(std::lround(std::max(A.y, C.y))) - dst.y;
      // A sliver can round to nothing: from 10.1 to 10.4 both edges become 10.
      if (dst.w <= 0 || dst.h <= 0) continue;
      SDL_SetRenderDrawColor(renderer_, r, g, bl, al);
      for (const ClipState& k : clips) {
        SetClip(k);
        SDL_RenderFillRect(renderer_, &dst);
      }
      continue;
    }
    // The piece of the picture in texture pixels, a's corner first.
    const float ua = (u0 + std::clamp(a.uv.x, 0.f, 1.f) * us) * tex->width;
    const float ub = (u0 + std::clamp(b.uv.x, 0.f, 1.f) * us) * tex->width;
    const float va = (v0 + std::clamp(a.uv.y, 0.f, 1.f) * vs) * tex->height;
    const float vd = (v0 + std::clamp(d.uv.y, 0.f, 1.f) * vs) * tex->height;
    // The smaller coordinate starts the source rectangle even when the picture is mirrored; the
    // direction is restored below by a flip or turn.
    SDL_Rect src{static_cast<int>(std::lround(std::min(ua, ub))), static_cast<int>(std::lround(std::min(va, vd))), 0, 0};
    src.w = static_cast<int>(std::lround(std::max(ua, ub))) - src.x;
    src.h = static_cast<int>(std::lround(std::max(va, vd))) - src.y;
    // Equal ends give zero size and stop here, which also keeps the divisions by ub - ua and vd -
    // va from dividing by zero.
    if (src.w <= 0 || src.h <= 0) continue;
    // The tint is state of the texture, not of the copy, so it is set back to neutral after the
    // draw.
    SDL_SetTextureColorMod(texture, r, g, bl);
    SDL_SetTextureAlphaMod(texture, al);
    if (upright) {
      // Edges snapped to whole pixels the same way for every rectangle, so that neighbours (the
      // board's cells, a frame's slices) meet without a seam or an overlap.
      SDL_Rect dst{static_cast<int>(std::lround(std::min(A.x, C.x))), static_cast<int>(std::lround(std::min(A.y, C.y))), 0, 0};
      dst.w = static_cast<int>(std::lround(std::max(A.x, C.x))) - dst.x;
      dst.h = static_cast<int>(std::lround(std::max(A.y, C.y))) - dst.y;
      // The picture runs right from a to b unless mirrored, down from a to d unless flipped.
      int flip = SDL_FLIP_NONE;
      // With a at x 10, b at x 50 and u falling from a to b, the two directions disagree and the
      // copy is mirrored.
      if ((B.x > A.x) != (ub > ua)) flip |= SDL_FLIP_HORIZONTAL;
      if ((D.y > A.y) != (vd > va)) flip |= SDL_FLIP_VERTICAL;
      if (dst.w > 0 && dst.h > 0)
        for (const ClipState& k : clips) {
          SetClip(k);
          if (flip == SDL_FLIP_NONE) SDL_RenderCopy(renderer_, texture, &src, &dst);
          else SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    } else {
      // Turned: the picture's rows run along the screen direction of growing u, so that is the
      // turn; its columns then run down that turned frame or, mirrored, up it.
      const Vec2 eu = (B - A) * (1.f / (ub - ua)), ev = (D - A) * (1.f / (vd - va));
      const float angle = std::atan2(eu.y, eu.x);
      // Measures ev along the turned frame's down direction. At angle 0 an ev of (0, -1) gives -1,
      // so the picture is flipped.
      const bool flipV = ev.x * -std::sin(angle) + ev.y * std::cos(angle) < 0;
      const float w = Vec2::Distance(A, B), h = Vec2::Distance(A, D);
      const Vec2 centre = (A + C) * 0.5f;
      // SDL turns a copy about the centre of its target when given no pivot, so the unturned
      // rectangle is placed around the midpoint of the opposite corners A and C. With y down, the
      // angle is clockwise, as SDL expects.
      const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
      for (const ClipState& k : clips) {
        SetClip(k);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, angle * 180.0 / 3.14159265358979323846, nullptr,
                          flipV ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
      }
    }
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  // Fewer than six vertices remain, such as a lone triangle, and they join the batch.
  for (const ClipState& k : clips) PushTriangles(tris.data() + i, tris.size() - i, texture, k, u0, v0, us, vs);
}

void SdlRenderer::Render(const DrawList& list) {
  // The new number marks which cached texts this frame uses and so must not be evicted.
  ++frame_;
  height_ = list.height;
  // The clip may have been changed since the last frame, and Render itself ends by removing it, so
  // the first SetClip must not be skipped.
  clipKnown_ = false;
  batch_ = &batchStorage;
  batch_->clear();
  batchTexture_ = nullptr;
  std::vector<ClipState> clips;
  for (const DrawCommand& c : list.commands) {
    ClipsFor(list, c, clips);
    // Checked before any text is rasterized or texture uploaded, so hidden commands cost neither.
    if (clips.empty()) continue;
    if (c.kind == DrawKind::Clear) {
      Flush();
      SetClip(ClipState{});
      // Blending is off so that the colour replaces what was there, and it must be restored
      // afterwards because later plain fills rely on it.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, To8(c.color.r), To8(c.color.g), To8(c.color.b), 255);
      for (const ClipState& k : clips) {
        if (!k.on) {
          SDL_RenderFillRect(renderer_, nullptr);
          continue;
        }
        SDL_Rect r{k.x, k.y, k.w, k.h};
        SDL_RenderFillRect(renderer_, &r);
      }
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      continue;
    }
    if (c.kind == DrawKind::Text) {
      if (c.text.empty()) continue;
      TextEntry* e = TextOf(c);
      if (!e || !e->texture) continue;
      Flush();
      Rect at = TextRasterizer::Place(c.box, e->width, e->height, c.style);
      // Copied at its own pixel size from a whole-pixel corner, so the text is not scaled. SDL
      // wants the top edge: y 20 and height 10 on a height of 100 give 70.
      SDL_Rect dst{static_cast<int>(at.x), static_cast<int>(height_ - (at.y + at.height)), e->width, e->height};
      for (const ClipState& k : clips) {
        SetClip(k);
        SDL_RenderCopy(renderer_, e->texture, nullptr, &dst);
      }
      continue;
    }
    const Sprite* s = c.sprite;
    Tex* tex = s ? TextureOf(s->texture) : nullptr;
    SDL_Texture* texture = tex ? tex->texture : nullptr;
    tris.clear();
    Tessellator::Build(list, c, tris);
    if (tris.empty()) continue;
    float u0 = 0, v0 = 0, us = 1, vs = 1;
    if (tex && s) {
      // Maps the sprite's 0 to 1 range onto its part of the texture: x 64 and width 32 in a 256
      // wide texture give u0 0.25 and us 0.125, so a u of 0.5 lands at 0.3125, pixel 80.
      u0 = static_cast<float>(s->x) / tex->width;
      v0 = static_cast<float>(s->y) / tex->height;
      us = static_cast<float>(s->width) / tex->width;
      vs = static_cast<float>(s->height) / tex->height;
    }
    if (software_) {
      DrawRects(tris, tex, texture, clips, u0, v0, us, vs);
      continue;
    }
    // The triangles are repeated for each clip rectangle, and each change of clip starts a new
    // batch.
    for (const ClipState& k : clips) PushTriangles(tris.data(), tris.size(), texture, k, u0, v0, us, vs);
  }
  // Sends the last batch, which no later change of texture or clip would push out.
  Flush();
  SDL_RenderSetClipRect(renderer_, nullptr);
  batch_ = nullptr;
}

}  // namespace engine
