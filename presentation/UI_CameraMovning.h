// Keeps a second camera (the one that draws effects over the interface) on the main camera: the
// same place and the same size, every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace presentation {

class UI_CameraMovning : public engine::Component {
 public:
  engine::Handle<engine::Camera> _MainCamera;

  void LateUpdate() override;
};

}  // namespace presentation
