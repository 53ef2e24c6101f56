/*
 * Runs a fitting pass at the moments chosen by the timing flags, and reads a safe area given as
 * JSON or text. Each lifecycle method tests its own flag and then calls UpdateSafeArea, which
 * passes the work to the camera or canvas overriders. UpdateAll skips the flags and refits every
 * controller it finds. The text form of ParseSafeArea only splits and converts; the JSON form
 * holds the range checks for both.
 */
#include "scenes/SafeAreaController.h"

#include <sstream>

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "scenes/CameraPropertyOverrider.h"
#include "scenes/CanvasPropertyOverrider.h"

namespace scenes {

void SafeAreaController::UpdateSafeArea() {
  if (ControlType == SafeAreaMethodType::CameraBased) {
    // The camera way reaches every overrider found at runtime, wherever this controller sits; the
    // canvas way below searches only its own object's hierarchy.
    for (auto* cam : engine::Runtime::Get().FindObjectsOfType<CameraPropertyOverrider>()) cam->UpdateCameraProperty();
    return;
  }
  auto* canvas = GetComponent<engine::ui::Canvas>();
  const int rootOrder = canvas ? canvas->sortingOrder : 0;
  std::vector<CanvasPropertyOverrider*> below;
  gameObject().GetComponentsInChildren<CanvasPropertyOverrider>(below, true);
  for (CanvasPropertyOverrider* o : below) o->UpdateCanvasProperty(rootOrder);
}

void SafeAreaController::UpdateAll() {
  for (auto* c : engine::Runtime::Get().FindObjectsOfType<SafeAreaController>()) c->UpdateSafeArea();
}

void SafeAreaController::Awake() {
  if (haveMask(AreaUpdateTiming::Awake)) UpdateSafeArea();
}
void SafeAreaController::OnEnable() {
  if (haveMask(AreaUpdateTiming::OnEnable)) UpdateSafeArea();
}
void SafeAreaController::Start() {
  if (haveMask(AreaUpdateTiming::Start)) UpdateSafeArea();
}
void SafeAreaController::Update() {
  if (haveMask(AreaUpdateTiming::Update)) UpdateSafeArea();
}
void SafeAreaController::FixedUpdate() {
  if (haveMask(AreaUpdateTiming::FixedUpdate)) UpdateSafeArea();
}

std::optional<engine::Rect> SafeAreaController::ParseSafeArea(const engine::Json& v, std::string* error) {
  auto fail = [error](const std::string& why) -> std::optional<engine::Rect> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (!v.is_array() || v.size() != 4) return fail("the safe area is [x, y, width, height] in pixels");
  for (const auto& n : v)
    if (!n.is_number()) return fail("the safe area's four values must be numbers");
  const engine::Rect r{v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>()};
  const float w = static_cast<float>(engine::Device::ScreenWidth()), h = static_cast<float>(engine::Device::ScreenHeight());
  // The negated comparisons also refuse NaN, which would pass a plain "r.x < 0". On a screen 1080
  // wide, x 100 with width 1000 ends at 1100 and is refused.
  if (!(r.x >= 0) || !(r.y >= 0) || !(r.width > 0) || !(r.height > 0) || r.x + r.width > w || r.y + r.height > h)
    return fail("the safe area must lie inside the " + std::to_string(static_cast<int>(w)) + " x " +
                std::to_string(static_cast<int>(h)) + " screen with a positive size");
  return r;
}

std::optional<engine::Rect> SafeAreaController::ParseSafeArea(const std::string& text, std::string* error) {
  engine::Json values = engine::Json::array();
  std::stringstream in(text);
  std::string part;
  while (std::getline(in, part, ',')) {
    try {
      size_t used = 0;
      const float f = std::stof(part, &used);
      // stof stops at the first character it cannot use: "12px" converts to 12 with used at 2 of
      // 4, so the size check is what refuses it.
      if (used != part.size()) throw std::invalid_argument(part);
      values.push_back(f);
    } catch (const std::exception&) {
      if (error) *error = "'" + part + "' is not a number; the safe area is x,y,width,height";
      return std::nullopt;
    }
  }
  // The count is checked there, so "1,2,3" converts without error here and is refused for having
  // three values.
  return ParseSafeArea(values, error);
}

}  // namespace scenes
