/*
 * Pays coins for watched ads in cycles counted in the player's data. PayOut raises the count; at
 * kAdsPerCycle the player rests until Refresh finds the cooldown over and sets it back to 0. Load
 * supplies the cooldown length.
 */
#include "rewards/AdCoinRules.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/PlayerData.h"
#include "foundation/ResourceLoader.h"

namespace rewards {

namespace {

struct AdCoinsData {
  int cool = 0;
};
GQ_DATA_RECORD(AdCoinsData, cool)

}  // namespace

AdCoinRules AdCoinRules::Load() {
  auto loaded = foundation::ResourceLoader<AdCoinsData>::Load(kResource, foundation::FieldsWanted::All());
  if (loaded.status == foundation::LoadStatus::Missing) {
    engine::Log::Error(kResource, ": missing; the ad coins rest ", kDefaultCool, " s");
    return AdCoinRules(kDefaultCool);
  }
  if (!loaded.ok()) return AdCoinRules(kDefaultCool);
  // A value outside the range is replaced by the default, not clamped to the nearest bound.
  if (loaded.record.cool < 1 || loaded.record.cool > 86400) {
    engine::Log::Error(kResource, ": cool: 1 to 86400 seconds; the ad coins rest ", kDefaultCool, " s");
    return AdCoinRules(kDefaultCool);
  }
  return AdCoinRules(loaded.record.cool);
}

bool AdCoinRules::Resting(const foundation::PlayerData& player) { return player.ContinueAdCount() >= kAdsPerCycle; }

AdCoinRules::Grant AdCoinRules::PayOut(foundation::PlayerData& player, const engine::DateTime& now,
                                       engine::RandomStream& random) const {
  Grant g;
  const int n = player.ContinueAdCount();
  // A resting player gets the empty grant, and nothing is changed.
  if (n < 0 || n >= kAdsPerCycle) return g;
  g.coins = CoinsOfAd(n);
  player.SetGold(player.Gold() + g.coins);
  // The cycle's last ad adds a booster and writes the time from which the rest is measured.
  if (n == kAdsPerCycle - 1) {
    g.booster = random.Range(0, 4);
    switch (g.booster) {
      case 0: player.SetItemHammer(player.ItemHammer() + 1); break;
      case 1: player.SetItemCross(player.ItemCross() + 1); break;
      case 2: player.SetItemBomb(player.ItemBomb() + 1); break;
      default: player.SetItemColor(player.ItemColor() + 1); break;
    }
    Stamp().Write(player, now);
  }
  player.SetContinueAdCount(n + 1);
  return g;
}

double AdCoinRules::Remaining(const foundation::PlayerData& player, const engine::DateTime& now) const {
  if (!Resting(player)) return 0;
  const auto since = Stamp().SecondsSince(player, now);
  // Without a usable stamp there is nothing to wait for, so Refresh can end the rest.
  if (!since) return 0;
  // With a cooldown of 3600 and 600 seconds gone, 3000 remain.
  const double remaining = cool_ - *since;
  return remaining > 0 ? remaining : 0;
}

// True only when this call ended a rest.
bool AdCoinRules::Refresh(foundation::PlayerData& player, const engine::DateTime& now) const {
  if (!Resting(player) || Remaining(player, now) > 0) return false;
  player.SetContinueAdCount(0);
  return true;
}

}  // namespace rewards
