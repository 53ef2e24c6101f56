#include "editor/TextFrame.h"

#include <string>

#include "engine/core/Time.h"

namespace editor {

engine::Color TextFrame::ColourFor(int fps) {
  if (fps < 30) return engine::Color(1, 0, 0, 1);
  if (fps < 40) return engine::Color(1, 1, 0, 1);
  if (fps < 50) return engine::Color(0, 0, 1, 1);
  return engine::Color(0, 1, 0, 1);
}

// The whole part, less a hair: the length of a frame of exactly 1/50 s is stored a little long.
int TextFrame::FramesPerSecond(double seconds) { return seconds > 0 ? static_cast<int>(1.0 / seconds + 1e-4) : 0; }

void TextFrame::Start() { StartCoroutine(Refresh()); }

engine::Routine TextFrame::Refresh() {
  for (;;) {
    _nowFrame = FramesPerSecond(engine::Time::unscaledDeltaTime());
    if (_frameText) {
      _frameText->text = std::to_string(_nowFrame);
      _frameText->color = ColourFor(_nowFrame);
    }
    co_await engine::WaitSeconds(0.1f);
  }
}

}  // namespace editor
