// The target of the clips' sound events: a clip fires "Play" with a number and this plays the
// sound of that number from one fixed table, so that clips authored once keep their sounds when
// the sound set changes. Some rows play an obstacle's own sound through the obstacle source, and
// the relic-drop row plays through the mission source, so bursts of them do not pile up.
#pragma once

#include <string>

#include "blocks/EID.h"
#include "engine/core/Component.h"

namespace presentation {

class AnimationListener : public engine::Component {
 public:
  // One row of the table: nothing, a clip field of the sound manager at a volume, an obstacle
  // id's sound, or the relic drop on the mission source.
  struct Row {
    enum Kind { Nothing, Clip, Obstacle, MissionClip } kind = Nothing;
    std::string clip;  // the sound manager's clip field name
    blocks::EID obstacle = blocks::EID::NONE;
    float volume = 0.5f;
  };
  static Row RowOf(int num);
  // Plays row num; nothing without a sound manager.
  static void PlaySound(int num);

  void Play(int num) { PlaySound(num); }
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AnimationListener>(*this); }
};

}  // namespace presentation
