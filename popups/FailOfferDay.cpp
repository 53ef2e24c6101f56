/*
 * Counts the day's failures in PlayerData and answers whether this one brings the offer.
 */
#include "popups/FailOfferDay.h"

#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"

namespace popups {

bool FailOfferDay::CountFailure(foundation::PlayerData& p, const engine::DateTime& now) {
  using foundation::TimeChecker;
  const int today = TimeChecker::DayCode(now);
  if (TimeChecker::DontShowUpLimitedForWeek() || p.Limited_Bought_Day() == today) return false;
  // The reset must precede the increment: the day's first failure then gives 1 and stores today,
  // which keeps later failures counting on.
  if (p.Limited_Shown_Day_GameScene() != today) p.SetLimited_Fail_Count_GameScene(0);
  // The store wraps the count from 4 back to 0, so it runs 1, 2, 3, 0, 1, ...
  p.SetLimited_Fail_Count_GameScene(p.Limited_Fail_Count_GameScene() + 1);
  if (p.Limited_Fail_Count_GameScene() != 1) return false;
  p.SetLimited_Shown_Day_GameScene(today);
  return true;
}

}  // namespace popups
