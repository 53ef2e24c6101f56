/*
 * Copies position and orthographic size in LateUpdate; while the handle gives no camera, the last
 * values stay.
 */
#include "presentation/UI_CameraMovning.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"

namespace presentation {

void UI_CameraMovning::LateUpdate() {
  engine::Camera* main = _MainCamera.Get();
  if (!main) return;
  transform().SetPosition(main->transform().position());
  if (auto* own = GetComponent<engine::Camera>()) own->orthographicSize = main->orthographicSize;
}

}  // namespace presentation
