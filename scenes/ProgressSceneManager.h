// The component of "ProgressScene": starts the scene-change routine with the scene's bar when
// the scene begins, and drops the bar when the scene goes.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"

namespace scenes {

class ProgressSceneManager : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> progressBarFill_img;
  void Start() override;
  void OnDestroy() override { progressBarFill_img.Reset(); }
  bool WantsUpdate() const override { return false; }
};

}  // namespace scenes
