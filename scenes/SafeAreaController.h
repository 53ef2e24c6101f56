// Fits the interface to the device's safe area (the part of the screen no notch or rounded
// corner covers), in one of two ways: canvas-based, it pulls the anchors of the marked
// sub-canvases below it in to the safe area and gives them their drawing order; camera-based,
// it shrinks the marked cameras' viewports to it. It fits at the moments its timing flags name.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"

namespace scenes {

enum class SafeAreaMethodType { CanvasBased = 0, CameraBased = 1 };

// Combinable moments of a fitting pass.
struct AreaUpdateTiming {
  enum : int {
    OnReciveMessage = 1,
    Awake = 2,
    OnEnable = 4,
    Start = 8,
    Update = 16,
    FixedUpdate = 32,
  };
};

class SafeAreaController : public engine::Component {
 public:
  SafeAreaMethodType ControlType = SafeAreaMethodType::CanvasBased;
  int UpdateTimming = AreaUpdateTiming::Awake;

  bool haveMask(int mask) const { return (UpdateTimming & mask) != 0; }
  void UpdateSafeArea();

  // Every controller of the loaded scenes fits again (the device's safe area changed).
  static void UpdateAll();
  // A safe area [x, y, width, height] in pixels, inside the screen; null with the reason otherwise.
  static std::optional<engine::Rect> ParseSafeArea(const engine::Json& value, std::string* error);
  static std::optional<engine::Rect> ParseSafeArea(const std::string& text, std::string* error);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  bool WantsUpdate() const override { return haveMask(AreaUpdateTiming::Update | AreaUpdateTiming::FixedUpdate); }
};

}  // namespace scenes
