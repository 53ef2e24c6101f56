// Draws a frame into a picture in memory, with no display: alpha blending, tints, sprite masks,
// clipping, lines and particles as triangles, and text from SDL_ttf. Screenshots are taken with
// it, and tests read its pixels, so what it draws must match the window closely.
#pragma once

#include <string>
#include <vector>

#include "engine/art/Image.h"
#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

namespace engine {

class SoftwareRenderer : public RenderBackend {
 public:
  const char* name() const override { return "software"; }
  void Render(const DrawList& list) override;

  // The last frame, top row first (as PNG stores it).
  const art::Image& image() const { return target_; }
  // The pixel at screen coordinates (y up from the bottom), as tests address it.
  art::Rgba ScreenPixel(int x, int y) const { return target_.GetPixel(x, target_.height() - 1 - y); }
  bool WritePng(const std::string& path, std::string* error = nullptr) const;
  TextCache& textCache() { return texts_; }

 private:
  struct Target;
  void DrawTriangles(const std::vector<DrawVertex>& tris, const DrawCommand& c, const std::vector<uint8_t>* mask);
  void DrawText(const DrawCommand& c, const std::vector<uint8_t>* mask);
  const std::vector<uint8_t>* MaskFor(const DrawList& list, const DrawCommand& c);

  art::Image target_;
  TextCache texts_;
  std::vector<uint8_t> maskCoverage_;
  int maskBegin_ = -1, maskEnd_ = -1;
  std::vector<DrawVertex> scratch_;
};

}  // namespace engine
