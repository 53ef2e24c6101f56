// Puts a text or mesh renderer on a chosen sorting layer and order whenever it is switched on,
// for labels whose order a template cannot otherwise set.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace presentation {

class SortingLayerExposer : public engine::Component {
 public:
  std::string SortingLayerName = "Default";
  int SortingOrder = 0;

  void Apply();
  void OnEnable() override { Apply(); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
