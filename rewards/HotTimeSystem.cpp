/*
 * Decides whether a daily reward window is open and unclaimed, draws and rounds its coins, and
 * stores the claim. The check leaves the window it found in the shared currentHotTimeIndex and
 * StoreClaim reads it later, so the check has to come before the claim.
 */
#include "rewards/HotTimeSystem.h"

#include <cfenv>
#include <cmath>

#include "foundation/PlayerData.h"

namespace rewards {

engine::DateTime HotTimeSystem::Window::LastGetDateTime(const foundation::PlayerData& player) const {
  if (lastGetDateTime_index == 1) return player.HotTime_LastGetDateTime1();
  if (lastGetDateTime_index == 2) return player.HotTime_LastGetDateTime2();
  return foundation::PlayerData::EarliestDate();
}

bool HotTimeSystem::Window::IsTodayCanGetHotTime(const foundation::PlayerData& player, const engine::DateTime& now) const {
  // Last claim minus now, so a past claim is negative: 23 hours ago gives -82800 / 86400 = 0 and
  // stays blocked, 24 hours ago gives -1 and passes.
  const int64_t span = LastGetDateTime(player).ToEpochSeconds() - now.ToEpochSeconds();
  // Whole days of the span, truncated toward zero, below 0.
  return span / 86400 < 0;
}

bool HotTimeSystem::IsCanCallHotTimePopup(const foundation::PlayerData& player, const engine::DateTime& now,
                                          bool adSdkReady, bool popupOpen) {
  // Returns before the index is reset, so a check made while the popup is open keeps the window
  // whose claim is still to be stored.
  if (!adSdkReady || popupOpen) return false;
  currentHotTimeIndex = 0;
  bool result = false;
  if (hotTime_1.IsTodayCanGetHotTime(player, now) && hotTime_1.IsTodayHotTime(now)) {
    currentHotTimeIndex = 1;
    result = true;
  }
  if (hotTime_2.IsTodayCanGetHotTime(player, now) && hotTime_2.IsTodayHotTime(now)) {
    currentHotTimeIndex = 2;
    result = true;
  }
  return result;
}

int HotTimeSystem::DrawRandomRewardCoin(engine::RandomStream& random) {
  return randomRewardCoin[static_cast<size_t>(random.Range(0, static_cast<int>(randomRewardCoin.size())))];
}

int HotTimeSystem::Coins(float g, float nTimes) {
  const int mode = std::fegetround();
  // nearbyint follows the current rounding mode, so 12.5 gives 12; the mode found on entry is put
  // back afterwards.
  std::fesetround(FE_TONEAREST);
  const double coins = std::nearbyint(static_cast<double>(g * nTimes));
  std::fesetround(mode);
  return static_cast<int>(coins);
}

void HotTimeSystem::StoreClaim(foundation::PlayerData& player, const engine::DateTime& now) {
  if (currentHotTimeIndex == 1) player.SetHotTime_LastGetDateTime1(now);
  else if (currentHotTimeIndex == 2) player.SetHotTime_LastGetDateTime2(now);
}

}  // namespace rewards
