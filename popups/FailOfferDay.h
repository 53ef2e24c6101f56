// Whether the fail result puts the limited offer in front of leaving: on the first failure of a
// day and again on the fifth, ninth and so on, never on a day the limited package was bought and
// never while the player's "not for a week" choice holds. Days are whole calendar dates, stored
// as year * 10000 + month * 100 + day, so the same day of another month is another day; a stored
// day of the month alone (an older save) reads as "not today".
#pragma once

#include "engine/core/DateTime.h"

namespace foundation {
class PlayerData;
}

namespace popups {

class FailOfferDay {
 public:
  // Counts this failure and answers whether the offer comes with it.
  static bool CountFailure(foundation::PlayerData& player, const engine::DateTime& now);
};

}  // namespace popups
