// The small icon of a collected piece that flies from the board to its mission slot. The
// mission's shown count drops when the icon lands, and the turn waits until every icon in the
// air has landed, so each flight must land exactly once. The stage rules plug the landing in
// through `landed` (they own the in-air counter); this layer knows nothing of them.
//
// With an animator on the icon, its clips pace the flight: the opening clip of the kind fires
// MovingStart, which starts the flight, and the "End" clip fires MovingEnd, the landing, and
// then takes the icon off. Without one the flight starts and lands by itself.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "presentation/FlatCurve.h"

namespace presentation {

class MissionItemRooting : public engine::Component {
 public:
  // Called once per flight at its landing with the mission slot.
  static inline std::function<void(int index)> landed;
  // The pool template's name and a template that carries this component.
  static constexpr const char* kTemplateName = "MissionItemRootingOb";
  static engine::PrefabRef Template();

  // The icon's picture, set by StartAnim and handed to the icon's view there.
  const std::string& Sprite() const { return sprite_; }
  engine::Vec2 _StartPosition{};
  engine::Vec2 _EndPosition{};
  float _moveTime = 0.8f;
  bool _playSound = false;
  int _index = 0;
  std::string trigger;  // the clip the flight opened with: "Normal", "Oscillate" or "Picture"
  // Scale over the flight's seconds (scene data).
  FlatCurve _ItemRootingScale{{{0, 1.f}, {0.25f, 1.3f}, {0.8f, 0.9f}}};
  FlatCurve _ItemRootingPosition_Y;

  // Type 0 flies at least 1 s ("Normal"), 2 is "Picture", anything else "Oscillate".
  void StartAnim(const std::string& sprite, engine::Vec2 StartPosition, engine::Vec2 EndPosition, int index,
                 int Type, bool Sound, float MoveTime);
  // The opening clip's event: starts the flight.
  void MovingStart();
  // The landing: hands the slot to the stage rules, then takes the icon off the screen.
  void MovingEnd();
  // The flight's x at t seconds: leaves fast toward the slot's side, and settles onto it.
  float FlightX(float t) const;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool IsFlying() const { return flying_; }

  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<MissionItemRooting>(*this); }

 private:
  engine::Routine Flight();
  std::string sprite_;
  bool flying_ = false;
  bool started_ = false;
  engine::Vec2 from_{};
};

}  // namespace presentation
