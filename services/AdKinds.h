// The ad kinds every caller of the ad facade passes: one of each format.
#pragma once

namespace services {

enum class EBannerKind { BANNER = 0 };
enum class EInterstitialKind { INTERSTITIAL = 0 };
enum class ERewardedKind { REWARD = 0 };
// The placement of a rewarded-ad button.
enum class ERewardType { MAIN = 0, PLAY = 1, MOVE = 2, RESULT = 3, ROULETTE = 4, SHOP = 5, CONTINUE = 6 };

inline const char* KindName(EBannerKind) { return "BANNER"; }
inline const char* KindName(EInterstitialKind) { return "INTERSTITIAL"; }
inline const char* KindName(ERewardedKind) { return "REWARD"; }

}  // namespace services
