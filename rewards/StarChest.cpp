/*
 * Decides whether a chest can be paid for, draws its contents and grants them. Stars are never
 * deducted: what is left follows from the total and the number of chests opened. Open writes the
 * rewards to the player before it returns, so a caller only has to show them. The coin amounts
 * come from a list loaded on first use, with a built-in list behind it.
 */
#include "rewards/StarChest.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "foundation/PlayerData.h"
#include "foundation/ResourceLoader.h"

namespace rewards {

namespace {

// Only used when the data file cannot be read, so that a chest still pays something.
const std::vector<int> kFallbackGold = {50, 100, 200};

void AddBooster(foundation::PlayerData& p, board::EUseItem kind) {
  switch (kind) {
    case board::EUseItem::HAMMER: p.SetItemHammer(p.ItemHammer() + 1); break;
    case board::EUseItem::CROSS: p.SetItemCross(p.ItemCross() + 1); break;
    case board::EUseItem::BOMB: p.SetItemBomb(p.ItemBomb() + 1); break;
    case board::EUseItem::COLOR: p.SetItemColor(p.ItemColor() + 1); break;
    case board::EUseItem::NONE: break;
  }
}

}  // namespace

// With 79 stars and 2 chests opened, 79 - 40 leaves 39, enough for one more chest.
int StarChest::Available(const foundation::PlayerData& player) {
  return player.GetTotalStarCount() - kPrice * player.StarBoxOpenCount();
}

std::string StarChest::Label(const foundation::PlayerData& player) {
  return std::to_string(std::max(0, Available(player))) + " / " + std::to_string(kPrice);
}

std::vector<std::string> StarChest::Check(const StarChestData& data) {
  std::vector<std::string> problems;
  // An empty list is refused because Open picks an index from it.
  if (data.getGoldList.empty()) problems.push_back("getGoldList is empty");
  for (size_t i = 0; i < data.getGoldList.size(); ++i)
    if (data.getGoldList[i] <= 0) problems.push_back("getGoldList[" + std::to_string(i) + "] is not a positive amount");
  return problems;
}

// A missing file, a failed load or a single bad entry each lead to the whole built-in list; good
// entries are not kept on their own.
std::vector<int> StarChest::LoadGoldList() {
  foundation::LoadResult<StarChestData> r =
      foundation::ResourceLoader<StarChestData>::Load(kResource, foundation::FieldsWanted::All());
  if (r.status == foundation::LoadStatus::Missing) {
    engine::Log::Warning(kResource, ": missing; chests pay the built-in amounts");
    return kFallbackGold;
  }
  if (!r.ok()) return kFallbackGold;  // the loader logged the fields
  std::vector<std::string> problems = Check(r.record);
  for (const std::string& p : problems) engine::Log::Warning(kResource, ": ", p, "; chests pay the built-in amounts");
  return problems.empty() ? r.record.getGoldList : kFallbackGold;
}

// The first result is kept, the built-in list included, so a file changed later is not seen here.
// LoadGoldList reads it afresh.
const std::vector<int>& StarChest::GoldList() {
  static const std::vector<int> list = LoadGoldList();
  return list;
}

std::optional<StarChest::Chest> StarChest::Open(foundation::PlayerData& player, bool forAd) {
  // Refused before anything is drawn or written, so a failed call leaves the player as it was.
  if (!forAd && !Payable(player)) return std::nullopt;
  const std::vector<int>& gold = GoldList();
  Chest c;
  // The upper bound of Range is exclusive, so the size itself is never used as an index.
  c.coins = gold[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(gold.size())))];
  // The draw takes the four booster kinds to be the values 1 to 4. For a = 2, b is drawn from 1,
  // 2, 3 and becomes 1, 3 or 4, so the two always differ.
  const int a = engine::Random::Range(1, 5);
  int b = engine::Random::Range(1, 4);
  if (b >= a) ++b;  // uniform among the three kinds other than a
  c.first = static_cast<board::EUseItem>(std::min(a, b));
  c.second = static_cast<board::EUseItem>(std::max(a, b));
  player.SetGold(player.Gold() + c.coins);
  AddBooster(player, c.first);
  AddBooster(player, c.second);
  // This count is what spends the stars: with 45 stars and 1 chest opened, 25 are available before
  // it and 5 after.
  if (!forAd) player.SetStarBoxOpenCount(player.StarBoxOpenCount() + 1);
  return c;
}

engine::Json StarChest::Dump() {
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return engine::Json{{"error", "no player state"}};
  return engine::Json{{"opened", player->StarBoxOpenCount()},
                      {"totalStars", player->GetTotalStarCount()},
                      {"available", std::max(0, Available(*player))},
                      {"label", Label(*player)},
                      {"payable", Payable(*player)}};
}

}  // namespace rewards
