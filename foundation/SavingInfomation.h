// Fixed numbers of the saving box and the store links of the cross-promoted title, shared by the
// player state (which caps the box), the rewards and the native-ad view.
#pragma once

#include <string>

namespace foundation {

struct SavingInfomation {
  // The most coins the saving box holds.
  static constexpr int isTotalSavingCoin = 4000;
  // The box can be bought once it holds at least this many coins.
  static constexpr int isLeastSavingCoin = 4000;
  // Store pages of another title of ours, opened from the native-ad view.
  static inline const std::string NativeGameLink_AOS = "https://play.google.com/store/apps/details?id=com.gleamsquarry.garden";
  static inline const std::string NativeGameLink_IOS = "https://apps.apple.com/app/id0000000000";
};

}  // namespace foundation
