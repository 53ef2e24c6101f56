// The frame-rate label of test runs: ten times a second it shows the whole frames per second of
// the last frame, red below 30, yellow to 39, blue to 49 and green from 50.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UIText.h"

namespace editor {

class TextFrame : public engine::Component {
 public:
  engine::ui::UIText* _frameText = nullptr;
  int _nowFrame = 0;

  static engine::Color ColourFor(int fps);
  // Frames per second of a frame lasting `seconds` (0 for a frame of no length).
  static int FramesPerSecond(double seconds);

  void Start() override;

 private:
  engine::Routine Refresh();
};

}  // namespace editor
