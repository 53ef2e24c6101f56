// The tutorial's guide character on the interface: a painted young miner who, once his idle
// animation plays, breathes (a slow bob and stretch) and blinks every few seconds. The practice
// tutorial shows him beside its explanations.
#pragma once

#include "engine/core/Component.h"

namespace popups {

class TutorialCharacter : public engine::Component {
 public:
  static constexpr const char* kSprite = "tutorial.character";
  static constexpr const char* kBlinkSprite = "tutorial.character.blink";
  static constexpr float kBreath = 1.6f;      // seconds per bob
  static constexpr float kBlinkEvery = 3.2f;  // seconds between blinks
  static constexpr float kBlinkFor = 0.14f;

  // Starts the idle loop from its beginning (eyes open, at rest).
  void PlayIdleAnimation();
  bool IsPlaying() const { return playing_; }
  bool EyesShut() const { return shut_; }

  void Update() override;
  void OnDisable() override;

 private:
  void Pose();

  bool playing_ = false;
  bool shut_ = false;
  float time_ = 0;
  float restY_ = 0;
  bool restKnown_ = false;
};

}  // namespace popups
