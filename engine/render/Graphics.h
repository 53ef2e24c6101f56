// The frame's drawing, put together: every enabled camera in rising depth draws the renderers of
// its culling mask (sorted by sorting layer, sorting order, then distance), then the overlays
// (the interface layer's screen-space canvases) append their commands in their order. The result
// goes to whichever backend the app chose; the counts of the last frame feed the driver's dump.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class Graphics {
 public:
  using Overlay = std::function<void(DrawList&)>;

  static Graphics& Get();

  // Appends the world as every camera sees it, then every overlay, for a screen of w x h pixels.
  void BuildFrame(DrawList& out, int width, int height);
  // An overlay draws after the world; lower `order` first. Returns an id for RemoveOverlay.
  int AddOverlay(int order, Overlay fn);
  void RemoveOverlay(int id);

  // Builds the frame at the device's screen size and hands it to the backend (none: only built).
  void RenderFrame(RenderBackend* backend);
  const DrawList& lastFrame() const { return last_; }
  const FrameCounts& lastCounts() const { return counts_; }
  // The runtime frame the last RenderFrame ran in (0: never).
  uint64_t lastFrameNumber() const { return lastFrameNumber_; }

 private:
  Graphics() = default;
  struct OverlayEntry {
    int id;
    int order;
    Overlay fn;
  };
  std::vector<OverlayEntry> overlays_;
  int nextOverlay_ = 1;
  DrawList last_;
  FrameCounts counts_;
  uint64_t lastFrameNumber_ = 0;
};

}  // namespace engine
