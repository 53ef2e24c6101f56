// The premium ticket's button on the world map: the level, the stars against the stars the level
// needs, a gauge, and a notice when a reward waits. When the map opens it turns the pending stars
// of the last clears into gauge steps, one star at a time with a small pop, so the player sees
// the gauge fill; the step is stored at once, so leaving the map mid-way loses nothing. A tap
// opens the ticket popup.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class UIImage;
class UIText;
class LocalizedText;
}  // namespace engine::ui

namespace rewards {

class PrimiumTicket : public engine::Component {
 public:
  static constexpr float kStepSeconds = 0.35f;

  engine::Handle<engine::ui::UIText> starCounttxt, Leveltxt;
  engine::Handle<engine::ui::LocalizedText> notice_txt;
  engine::Handle<engine::ui::UIImage> GuageIMG;
  engine::Handle<engine::GameObject> alram, primium_effect, starIcon;
  int StarCount = 0, MaxStarCount = 1;

  // Redraws from the model.
  void Settext();
  // One pending star into the gauge.
  void CalculateStar();
  // Redraws and starts stepping the pending stars.
  void CheckStarCount();
  bool Stepping() const { return stepping_; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

  // The button under the world map's safe area.
  static PrimiumTicket& Build(engine::GameObject& parent);

 private:
  engine::Routine StepRoutine();
  bool stepping_ = false;
};

}  // namespace rewards
