// Draws a frame with SDL_Renderer: each texture of the sprite library is uploaded once (and
// again only when its version changes), consecutive commands on the same texture and clip go
// out as one geometry call, and text textures are kept by (string, size, colour, outline) with
// least-recently-used eviction, so an unchanged label costs no rasterising. Masks become clip
// rectangles around the mask's bounds, which is exact for the board's rectangular mask.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlRenderer : public RenderBackend {
 public:
  // The renderer is the caller's (the window's, or a software renderer over a surface).
  explicit SdlRenderer(SDL_Renderer* renderer, size_t textCapacity = 256);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  const char* name() const override { return "sdl"; }
  // Draws the list; presenting is the caller's.
  void Render(const DrawList& list) override;

  size_t textTextureCount() const { return textMap_.size(); }
  size_t textHits() const { return textHits_; }
  size_t textMisses() const { return textMisses_; }
  size_t geometryCalls() const { return geometryCalls_; }
  // Rectangles drawn as texture copies rather than triangles (software renderers only).
  size_t rectCopies() const { return rectCopies_; }
  // Drops every uploaded texture (after the library was cleared).
  void ReleaseTextures();

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    uint32_t version = 0;
    int width = 0, height = 0;
  };
  struct TextEntry {
    std::string key;
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    uint64_t lastFrame = 0;
  };
  struct ClipState {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ClipState&) const = default;
  };

  Tex* TextureOf(uint32_t id);
  TextEntry* TextOf(const DrawCommand& c);
  void Flush();
  // SDL's software renderer samples triangles nearest-neighbour and slowly (and draws a quad
  // turned a quarter wrongly), but copies rectangles, upright or turned, with bilinear
  // filtering: each evenly tinted picture rectangle of `tris` goes out as a copy, the rest into
  // the batch.
  void DrawRects(const std::vector<DrawVertex>& tris, const Tex* tex, SDL_Texture* texture,
                 const std::vector<ClipState>& clips, float u0, float v0, float us, float vs);
  void PushTriangles(const DrawVertex* v, size_t n, SDL_Texture* texture, const ClipState& clip, float u0, float v0,
                     float us, float vs);
  void SetClip(const ClipState& clip);
  // The clip pieces a command is drawn through (several for "visible outside mask").
  void ClipsFor(const DrawList& list, const DrawCommand& c, std::vector<ClipState>& out) const;

  SDL_Renderer* renderer_;
  std::unordered_map<uint32_t, Tex> textures_;
  size_t textCapacity_;
  std::list<TextEntry> textLru_;  // most recent first
  std::unordered_map<std::string, std::list<TextEntry>::iterator> textMap_;
  size_t textHits_ = 0, textMisses_ = 0, geometryCalls_ = 0, rectCopies_ = 0;
  bool software_ = false;
  uint64_t frame_ = 0;
  int height_ = 0;

  // Pending batch.
  std::vector<SDL_Vertex>* batch_ = nullptr;
  SDL_Texture* batchTexture_ = nullptr;
  ClipState batchClip_;
  ClipState currentClip_;
  bool clipKnown_ = false;
};

}  // namespace engine
