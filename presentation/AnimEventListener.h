// The target of the effect clips' events: it turns a clip's timing into game effects. It lowers
// the wait counter that the clip's effect raised, holds or frees swapping while an interface clip
// plays, shakes the board with fixed presets, starts the follow-up pops of the big combinations
// and takes finished effects off the board.
//
// A release remembers the counters' reset generation from when its object was switched on: a
// clip that started before a stage was set up again (which zeroes the counters) releases
// nothing, so a late event cannot free a wait that a newer effect raised.
#pragma once

#include "engine/core/Component.h"

namespace presentation {

class AnimEventListener : public engine::Component {
 public:
  void Vibration();
  void AnimStart(float t);
  void AnimEnd();
  void StartAnim();
  void EndAnim();
  void BigBombPop();
  void BigRainPop();
  void RocketPop();
  void RainbowShaking();
  void RainbowShakingSecond();
  void BoardShaking(float Time, float Strong);
  void SetActiveFalse();
  void ShineItem();

  // How many releases this object has made since it was last switched on.
  int releases() const { return releases_; }

  void OnEnable() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
  std::unique_ptr<engine::Component> Clone() const override { return std::make_unique<AnimEventListener>(*this); }

 private:
  int epoch_ = 0;
  int releases_ = 0;
};

}  // namespace presentation
