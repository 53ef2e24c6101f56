// Sizes a rectangle to what its content asks for: the layout group on the same object (a list
// growing with its rows, so the scroll view knows how far to scroll) or else its graphic's
// preferred size (a label's text).
#pragma once

#include "engine/core/Component.h"

namespace engine::ui {

enum class FitMode { Unconstrained, PreferredSize };

class ContentSizeFitter : public Component {
 public:
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
  void Awake() override;
  void LateUpdate() override { Fit(); }
};

}  // namespace engine::ui
