/*
 * Grants one continue for coins or an ad: both ways share granted_, a refused try changes nothing,
 * and exactly 1000 coins are enough.
 */
#include "popups/ContinueOffer.h"

#include "foundation/PlayerData.h"

namespace popups {

ContinueOffer::CoinAnswer ContinueOffer::PayWithCoins(foundation::PlayerData& player) {
  if (granted_) return CoinAnswer::AlreadyGranted;
  if (player.Gold() < kPrice) return CoinAnswer::NeedShop;
  player.SetGold(player.Gold() - kPrice);
  granted_ = true;
  return CoinAnswer::Continued;
}

bool ContinueOffer::GrantByAd() {
  if (granted_) return false;
  granted_ = true;
  return true;
}

}  // namespace popups
