// Tells the player, once, that progress is not being saved: when the settings store runs
// read-only (a full disk, a read-only file or folder, a lock another program keeps) or a write
// did not reach the disk, the popup host of the main or play scene shows the one-line message as
// soon as no other popup is open. The log line and the driver's answers say the same with the store's reasons.
#pragma once

#include "engine/core/Component.h"

namespace scenes {

class ProfileNotice : public engine::Component {
 public:
  static constexpr const char* kTerm = "ProfileNotSaved";

  void Update() override;
};

}  // namespace scenes
