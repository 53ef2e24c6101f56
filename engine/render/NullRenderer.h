// The headless backend: draws nothing, but keeps the last frame's commands and counts, so tests
// and the driver can see what would have been drawn without paying for pixels.
#pragma once

#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

class NullRenderer : public RenderBackend {
 public:
  const char* name() const override { return "null"; }
  void Render(const DrawList& list) override {
    ++frames_;
    counts_ = list.Count();
    commands_ = list.commands;
  }
  int frames() const { return frames_; }
  const FrameCounts& counts() const { return counts_; }
  const std::vector<DrawCommand>& commands() const { return commands_; }

 private:
  int frames_ = 0;
  FrameCounts counts_;
  std::vector<DrawCommand> commands_;
};

}  // namespace engine
