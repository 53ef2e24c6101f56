// Easing functions for tweens: each maps progress 0..1 to eased progress (0 at 0, 1 at 1; the
// back and elastic kinds overshoot in between). Named so that data files and code can pick one
// by text as well as by value.
#pragma once

#include <optional>
#include <string>

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  OutBounce,
  OutElastic,
};

float ApplyEase(Ease ease, float t);
const char* EaseName(Ease ease);
std::optional<Ease> EaseFromName(const std::string& name);

}  // namespace engine
