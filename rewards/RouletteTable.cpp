/*
 * Supplies the wheel's data: draw weights, prize labels and timings. Load reads the shipped record
 * and runs Problems over it; a single problem drops the whole record in favour of Standard, so
 * shipped and standard values are never mixed.
 */
#include "rewards/RouletteTable.h"

#include "engine/core/Log.h"
#include "foundation/ResourceLoader.h"
#include "rewards/RouletteRules.h"

namespace rewards {

std::vector<float> RouletteTable::Weights() const {
  std::vector<float> out;
  // Zero weights stay in the list, because RouletteRules takes a sector's number from its
  // position.
  for (const RouletteSector& s : sectors) out.push_back(static_cast<float>(s.weight));
  return out;
}

std::vector<std::string> RouletteTable::Problems() const {
  std::vector<std::string> out;
  if (sectors.size() < 2 || sectors.size() > 12) out.push_back("sectors: 2 to 12 sectors");
  int sum = 0;
  for (size_t i = 0; i < sectors.size(); ++i) {
    const RouletteSector& s = sectors[i];
    const std::string at = "sectors[" + std::to_string(i) + "]";
    // A negative weight is left out of the sum, so it cannot cancel out the positive ones in the
    // check below.
    if (s.weight < 0) out.push_back(at + ".weight: below 0");
    else sum += s.weight;
    // The label only shows the prize; a label that shows another one would mislead the player.
    const RewardItem prize = RouletteRules::Prize(static_cast<int>(i) + 1);
    if (s.item != prize.item || s.amount != prize.amount)
      out.push_back(at + ": shows another prize than the sector's");
    if (s.item < 0 || s.item > 4) out.push_back(at + ".item " + std::to_string(s.item) + " is no prize (0 coins to 4)");
    if (s.amount <= 0) out.push_back(at + ".amount " + std::to_string(s.amount) + " is no amount");
  }
  if (!sectors.empty() && sum <= 0) out.push_back("sectors: no positive weight");
  // Both spins return after 24 hours anyway, so a longer cool-down would have no effect.
  if (coolTime <= 0 || coolTime > 86400) out.push_back("coolTime: 1 to 86400 seconds");
  if (spinMilliseconds < 500 || spinMilliseconds > 15000) out.push_back("spinMilliseconds: 500 to 15000");
  return out;
}

RouletteTable RouletteTable::Standard() {
  RouletteTable t;
  // The labels are taken from RouletteRules::Prize, so they pass the comparison in Problems. Equal
  // weights give each sector one chance in eight.
  for (int k = 1; k <= 8; ++k) t.sectors.push_back({10, RouletteRules::Prize(k).item, RouletteRules::Prize(k).amount});
  t.coolTime = 6 * 3600;
  t.spinMilliseconds = 4000;
  return t;
}

RouletteTable RouletteTable::Load() {
  auto loaded = foundation::ResourceLoader<RouletteTable>::Load(kResource, foundation::FieldsWanted::All());
  if (loaded.status == foundation::LoadStatus::Missing) {
    engine::Log::Error(kResource, ": missing; the standard wheel is used");
    return Standard();
  }
  if (!loaded.ok()) return Standard();
  const auto problems = loaded.record.Problems();
  for (const std::string& p : problems) engine::Log::Error(kResource, ": ", p, "; the standard wheel is used");
  return problems.empty() ? loaded.record : Standard();
}

}  // namespace rewards
