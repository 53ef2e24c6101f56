// The profile's upkeep as the player meets it. Tells the player, once, what became of a damaged
// profile (restored from an earlier copy, or lost) and that progress is not being saved (the
// settings store runs read-only: a full disk, a read-only file or folder, a lock another program
// keeps; or a write did not reach the disk): the popup host of the main or play scene shows the
// one-line message as soon as no other popup is open. The log line and the driver's answers say
// the same with the store's reasons. And at the start of each of those scenes (the end of the
// boot, a stage's start and end), a safe point, it has the store keep a good copy of the profile.
#pragma once

#include "engine/core/Component.h"

namespace scenes {

class ProfileNotice : public engine::Component {
 public:
  static constexpr const char* kTerm = "ProfileNotSaved";
  static constexpr const char* kRestoredTerm = "ProfileRestored";
  static constexpr const char* kLostTerm = "ProfileLost";

  void Start() override;
  void Update() override;

 private:
  bool Tell(const char* term);
};

}  // namespace scenes
