// The driver's "rewards" dump section: the reward models (ticket, saving box, chests, roulette and
// the rest) each add their own key, so that one section shows every reward's state side by side
// and no model needs to know the others.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Json.h"

namespace rewards {

class RewardsDump {
 public:
  using Part = std::function<engine::Json()>;

  // Adds or replaces the builder of one key of the section.
  static void Add(const std::string& key, Part part);
  // Every registered key with its builder's answer; a failing builder shows its error in its key.
  static engine::Json Build();
  // Adds the "rewards" section to the driver's dump (once, however often called).
  static void Register();

 private:
  static std::map<std::string, Part>& Parts();
};

}  // namespace rewards
