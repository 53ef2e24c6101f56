// Marks the time in which a booster's use animation plays (its clip's StartItemAnimation and
// EndItemAnimation events), during which the popup host ignores the back key and the pause
// request. The popup host lives in a layer above this one and plugs its flag in.
#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace presentation {

class CashItemUseing : public engine::Component {
 public:
  // The popup host's item-animation flag; empty when the scene has no popup host.
  static inline std::function<void(bool)> setItemAnimation;

  void StartItemAnimation();
  void EndItemAnimation();

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
