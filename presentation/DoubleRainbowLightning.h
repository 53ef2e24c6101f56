// One short lightning stroke between the two halves of the double colour bomb: a white core and
// a coloured line of five points with sideways kinks, fading in and out over LightningTime each
// while its colours scroll, then switched off to be shot again. Its ends follow the two halves.
#pragma once

#include <vector>

#include "board/EDirection.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace engine {
class LineRenderer;
}

namespace presentation {

class DoubleRainbowLightning : public engine::Component {
 public:
  engine::Handle<engine::LineRenderer> mLineRenderer_Child_WhiteLine, mLineRenderer_Child_ColorLine;
  engine::Vec2 mStartPosition{}, mEndPosition{};
  engine::Handle<engine::GameObject> mStartTransform, mTargetTransform;
  float LightningTime = 0.2f;
  std::vector<engine::Vec2> RandomVactorValues;
  std::vector<engine::Vec2> BeforeValues;
  float Scale = 1.f;

  void RendererSetting(engine::GameObject* start, engine::GameObject* end, board::EDirection direction, float scale);
  bool WantsUpdate() const override { return false; }

 private:
  engine::Routine Stroke();
  void LayPoints();
};

}  // namespace presentation
