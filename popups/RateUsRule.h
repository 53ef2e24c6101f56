// When the clear result asks for a store review: from present level 15 on, never after the player
// opened the review link, and at most once per calendar day (the day it was asked is stored).
#pragma once

#include "engine/core/DateTime.h"

namespace foundation {
class PlayerData;
}

namespace popups {

class RateUsRule {
 public:
  static constexpr int kFromLevel = 15;

  static bool Due(const foundation::PlayerData& player, const engine::DateTime& now);
  // Stores today as the day the review was asked.
  static void MarkAsked(foundation::PlayerData& player, const engine::DateTime& now);
};

}  // namespace popups
