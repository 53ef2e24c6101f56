// What the player sees of the ad network's stand-in: a full-screen ad covers the game (and takes
// its taps) until it closes, and the banner is a strip along the bottom while it is shown. Real
// networks draw these themselves; the stand-in's are drawn here, on the services object, above
// every scene.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "foundation/Singleton.h"

namespace engine::ui {
class UIText;
}

namespace services {

class LocalAdNetwork;

class AdScreen : public Singleton<AdScreen> {
 public:
  void SetNetwork(const LocalAdNetwork* network) { network_ = network; }
  void Start() override;
  void LateUpdate() override;

 private:
  const LocalAdNetwork* network_ = nullptr;
  engine::Handle<engine::GameObject> fullScreen_, banner_;
  engine::Handle<engine::ui::UIText> title_;
  // What the panels were last switched to (both start off).
  bool shownFull_ = false, shownBanner_ = false;
};

}  // namespace services
