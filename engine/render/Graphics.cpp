/*
 * Builds one flat draw list per frame and hands it to the backend. Each active camera in turn adds
 * its clear, its masks and its sorted renderers, and the overlays follow once after the last
 * camera. BuildFrame notes the command count before each Draw or overlay call and afterwards
 * stamps whatever was appended, so the order of these steps decides which commands get which clip,
 * mask range and source.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {

RenderView ViewOf(const Camera& cam, int width, int height) {
  RenderView v;
  v.viewport = {cam.viewport.x * width, cam.viewport.y * height, cam.viewport.width * width,
                cam.viewport.height * height};
  float ortho = cam.orthographicSize > 1e-4f ? cam.orthographicSize : 1e-4f;
  float aspect = v.viewport.height > 0 ? v.viewport.width / v.viewport.height : 1.f;
  Vec3 c = cam.transform().position();
  // orthographicSize is half the visible height in world units: a viewport 720 px high at size 5
  // gives 72 pixels per unit.
  v.pixelsPerUnit = v.viewport.height / (2 * ortho);
  v.scale = {v.pixelsPerUnit, v.pixelsPerUnit};
  // Puts the camera's position at the viewport's centre: at 72 pixels per unit, a 1280 px wide
  // viewport and camera x 2, the offset is 640 - 144 = 496, and 2 * 72 + 496 is 640 again.
  v.offset = {v.viewport.x + v.viewport.width / 2 - c.x * v.pixelsPerUnit,
              v.viewport.y + v.viewport.height / 2 - c.y * v.pixelsPerUnit};
  v.worldRect = {c.x - ortho * aspect, c.y - ortho, ortho * aspect * 2, ortho * 2};
  return v;
}

struct Entry {
  int layer, order;
  float z;
  uint64_t creation;
  Renderer* r;
};

}  // namespace

Graphics& Graphics::Get() {
  static Graphics g;
  return g;
}

void Graphics::BuildFrame(DrawList& out, int width, int height) {
  out.Clear(width, height);
  std::vector<Camera*> cams;
  for (Camera* c : Camera::All())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  // No camera will clear the screen in this case, so it is blacked out beneath the overlays.
  if (cams.empty()) out.AddClear({0, 0, float(width), float(height)}, Color::Black());

  std::vector<Entry> entries;
  for (Camera* cam : cams) {
    RenderView view = ViewOf(*cam, width, height);
    if (cam->clearBackground) out.AddClear(view.viewport, cam->backgroundColor);
    // All cameras' masks share one array; this range keeps a masked renderer to the masks added
    // for its own camera.
    int maskBegin = static_cast<int>(out.masks.size());
    for (SpriteMask* m : SpriteMask::All())
      if (m->isActiveAndEnabled() && (cam->cullingMask & (1 << (m->gameObject().layer & 31))))
        m->AddTo(out, view);
    int maskEnd = static_cast<int>(out.masks.size());

    entries.clear();
    for (Renderer* r : Renderer::All()) {
      if (!r->isActiveAndEnabled()) continue;
      if (!(cam->cullingMask & (1 << (r->gameObject().layer & 31)))) continue;
      entries.push_back({r->sortingLayer, r->sortingOrder, r->transform().position().z, r->creationNumber(), r});
    }
    // Layer, then order, then farther from the camera (larger z) first, then creation.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
      if (a.layer != b.layer) return a.layer < b.layer;
      if (a.order != b.order) return a.order < b.order;
      if (a.z != b.z) return a.z > b.z;
      // std::sort is not stable, so without this last tie-break equal entries could swap places
      // between frames.
      return a.creation < b.creation;
    });
    for (const Entry& e : entries) {
      size_t first = out.commands.size();
      e.r->Draw(out, view);
      for (size_t i = first; i < out.commands.size(); ++i) {
        DrawCommand& c = out.commands[i];
        // The layer fills the high half and the order is added, not or-ed, so a negative order
        // stays within its layer's range: layer 1 with order -1 gives 2^32 - 1, still above any
        // order in layer 0.
        c.sortKey = (int64_t(e.layer) << 32) + e.order;
        c.source = e.r->kind();
        c.clip = true;
        c.clipRect = view.viewport;
        if (e.r->maskInteraction != SpriteMaskInteraction::None) {
          c.mask = e.r->maskInteraction == SpriteMaskInteraction::VisibleInsideMask ? MaskMode::VisibleInside
                                                                                     : MaskMode::VisibleOutside;
          c.maskBegin = maskBegin;
          c.maskEnd = maskEnd;
        }
      }
    }
  }

  std::stable_sort(overlays_.begin(), overlays_.end(),
                   [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  // A copy, so that an overlay may remove itself while drawing.
  std::vector<OverlayEntry> overlays = overlays_;
  for (const OverlayEntry& o : overlays) {
    size_t first = out.commands.size();
    o.fn(out);
    for (size_t k = first; k < out.commands.size(); ++k)
      if (!*out.commands[k].source) out.commands[k].source = "ui";
  }
}

int Graphics::AddOverlay(int order, Overlay fn) {
  int id = nextOverlay_++;
  overlays_.push_back({id, order, std::move(fn)});
  return id;
}

void Graphics::RemoveOverlay(int id) {
  // An unknown id changes nothing. Called from inside an overlay this takes effect in the next
  // frame, since BuildFrame is walking its copy.
  std::erase_if(overlays_, [id](const OverlayEntry& e) { return e.id == id; });
}

void Graphics::RenderFrame(RenderBackend* backend) {
  BuildFrame(last_, Device::ScreenWidth(), Device::ScreenHeight());
  counts_ = last_.Count();
  lastFrameNumber_ = Runtime::Get().frameCount();
  if (backend) backend->Render(last_);
}

}  // namespace engine
