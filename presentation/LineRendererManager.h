// The colour bomb's aura: it follows its bomb, plays the bomb's sound when it shows, and scrolls
// its materials' texture through a six-frame strip while it lives. The materials are shared, so
// the scroll is put back to the start when the aura goes.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Material.h"

namespace presentation {

class LineRendererManager : public engine::Component {
 public:
  float DelayTime = 0.07f;
  std::vector<engine::MaterialRef> LightningMat;
  engine::Handle<engine::GameObject> ParentsTransform;

  void SetParentsTransform(engine::GameObject* follow);

  void OnEnable() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Routine Scroll();
  engine::RoutineHandle scroll_{};
};

}  // namespace presentation
