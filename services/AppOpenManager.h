// The cool-down between two app-open ads (60 s of foreground frames), and the ad side of a return
// from the background, which the popup host asks when the app is resumed: a return from a
// full-screen ad or a purchase screen restarts the cool-down and shows nothing; otherwise a
// loaded app-open ad is shown when the cool-down allows and the player has not bought ad removal.
#pragma once

#include "foundation/Singleton.h"

namespace services {

class AdNetwork;

class AppOpenManager : public Singleton<AppOpenManager> {
 public:
  void SetNetwork(AdNetwork* network) { network_ = network; }

  void Start() override { isReady = true; }
  void Update() override;

  void ResetTimer();
  bool IsReady() const { return isReady; }
  void SetIsReady(bool value) { isReady = value; }
  float timer() const { return timer_; }

  // True when the ads took the return (an app-open ad shown, or the player came back from an ad
  // or a purchase); the play scene offers its pause popup otherwise.
  bool OnResume(bool mainScene);

  static constexpr float cycle = 60.0f;

 private:
  AdNetwork* network_ = nullptr;
  float timer_ = 0;
  bool isReady = true;
};

}  // namespace services
