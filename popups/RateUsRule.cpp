/*
 * Decides from the level, the review flag and the stored date whether to ask; Due only reads, so
 * the caller must call MarkAsked after asking to keep the day's limit.
 */
#include "popups/RateUsRule.h"

#include "foundation/PlayerData.h"
#include "foundation/TimeChecker.h"

namespace popups {

bool RateUsRule::Due(const foundation::PlayerData& p, const engine::DateTime& now) {
  if (p.PresentLevel() < kFromLevel || p.IsRateUs()) return false;
  // Zero in all three fields means no request was stored yet, so there is no date to compare.
  if (p.RateUsYear() == 0 && p.RateUsMonth() == 0 && p.RateUsDay() == 0) return true;
  int days = 0;
  return foundation::TimeChecker::DailyTimeChecker(now, p.RateUsYear(), p.RateUsMonth(), p.RateUsDay(), days);
}

void RateUsRule::MarkAsked(foundation::PlayerData& p, const engine::DateTime& now) {
  p.SetRateUsYear(now.year);
  p.SetRateUsMonth(now.month);
  p.SetRateUsDay(now.day);
}

}  // namespace popups
