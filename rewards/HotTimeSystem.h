// The rules of hot time, with no drawing: two daily windows (12:00-13:00 and 18:00-19:00 local
// time, only their hours counting), each blocked for 24 hours from its last claim, offered only
// once the ad network reports itself started and while no hot-time popup is open; the drawn coin
// amount and the multiplied grant, rounded half to even. The window found open when the popup is
// requested is the one whose claim time the grant stores.
#pragma once

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

class HotTimeSystem {
 public:
  struct Window {
    int lastGetDateTime_index = 0;  // 1 or 2: which stored claim time belongs to the window
    int startHour = 0, endHour = 0;

    bool IsTodayHotTime(const engine::DateTime& now) const { return now.hour >= startHour && now.hour < endHour; }
    // At least 24 hours since the window's last claim (a window never claimed can be claimed).
    bool IsTodayCanGetHotTime(const foundation::PlayerData& player, const engine::DateTime& now) const;
    engine::DateTime LastGetDateTime(const foundation::PlayerData& player) const;
  };

  static constexpr Window hotTime_1{1, 12, 13};
  static constexpr Window hotTime_2{2, 18, 19};
  static inline const std::vector<int> randomRewardCoin{60, 100, 150, 200, 250, 300};

  // The window found open by the last check, 0 for none.
  static inline int currentHotTimeIndex = 0;

  // Whether the popup may be offered now; sets currentHotTimeIndex.
  static bool IsCanCallHotTimePopup(const foundation::PlayerData& player, const engine::DateTime& now, bool adSdkReady,
                                    bool popupOpen);
  static int DrawRandomRewardCoin(engine::RandomStream& random);
  // g x nTimes, rounded to the nearest whole coin, halves to the even neighbour.
  static int Coins(float g, float nTimes);
  // Stores now as the claim time of the window found open; nothing when none was.
  static void StoreClaim(foundation::PlayerData& player, const engine::DateTime& now);
};

}  // namespace rewards
