/*
 * Turns the ticket's reward asset into rows, and rows into changes of the player's counters. Load
 * reads the asset and hands it to Add, which logs the problems CheckRows finds but still takes the
 * rows. Row then finds a row by key, Grants splits it into named amounts, and Apply books one such
 * amount. One vocabulary serves both the check and the payout, so a name that passes the check can
 * also be paid.
 */
#include "rewards/TicketRewardTable.h"

#include <utility>

#include "engine/core/Log.h"
#include "foundation/PlayerData.h"
#include "foundation/ResourceLoader.h"

namespace rewards {

namespace {

struct Goods {
  const char* name;
  bool hammer, cross, bomb, color;  // none of them: coins
};

// A combined name pays the full amount of both goods: "Hammer+Cross" with 2 gives two hammers and
// two crosses. Names match exactly, so "Cross+Hammer" is unknown. "None" is the name for coins.
constexpr Goods kVocabulary[] = {
    {"None", false, false, false, false},        {"Hammer", true, false, false, false},
    {"Cross", false, true, false, false},        {"Bomb", false, false, true, false},
    {"Color", false, false, false, true},        {"Hammer+Cross", true, true, false, false},
    {"Hammer+Bomb", true, false, true, false},   {"Hammer+Color", true, false, false, true},
    {"Bomb+Color", false, false, true, true},    {"Cross+Color", false, true, false, true},
};

const Goods* Find(const std::string& name) {
  for (const Goods& g : kVocabulary)
    if (name == g.name) return &g;
  return nullptr;
}

// Only collects messages; no row is changed or refused here.
void CheckRows(const std::vector<ItemValue>& rows, const char* field, std::vector<std::string>& problems) {
  if (rows.size() != TicketRewardTable::kRows)
    problems.push_back(std::string(field) + " has " + std::to_string(rows.size()) + " rows, not " +
                       std::to_string(TicketRewardTable::kRows));
  for (size_t i = 0; i < rows.size(); ++i) {
    const ItemValue& r = rows[i];
    const std::string at = std::string(field) + "[" + std::to_string(i) + "]";
    if (!Find(r.Item)) problems.push_back(at + ".Item \"" + r.Item + "\" grants nothing");
    if (!r.Item_1.empty() && !Find(r.Item_1)) problems.push_back(at + ".Item_1 \"" + r.Item_1 + "\" grants nothing");
    // Item_1 may be empty, but once named it needs an amount above 0, whereas Count may be 0.
    if (!r.Item_1.empty() && r.Count_1 <= 0) problems.push_back(at + ".Count_1 is no amount for Item_1");
    // Levels count from 1, so the row at index 4 has to say 5.
    if (r.Level != static_cast<int>(i) + 1)
      problems.push_back(at + ".Level " + std::to_string(r.Level) + " is not the row's level " + std::to_string(i + 1));
    if (r.Count < 0) problems.push_back(at + ".Count is negative");
    if (r.Count_1 < 0) problems.push_back(at + ".Count_1 is negative");
  }
}

}  // namespace

bool TicketRewardTable::Known(const std::string& name) { return Find(name) != nullptr; }

bool TicketRewardTable::Apply(foundation::PlayerData& player, const std::string& name, int amount) {
  const Goods* g = Find(name);
  if (!g) return false;
  // True means that the name is known, not that something was paid.
  if (amount <= 0) return true;
  if (!g->hammer && !g->cross && !g->bomb && !g->color) player.SetGold(player.Gold() + amount);
  if (g->hammer) player.SetItemHammer(player.ItemHammer() + amount);
  if (g->cross) player.SetItemCross(player.ItemCross() + amount);
  if (g->bomb) player.SetItemBomb(player.ItemBomb() + amount);
  if (g->color) player.SetItemColor(player.ItemColor() + amount);
  return true;
}

bool TicketRewardTable::Load(const std::string& resource) {
  // A second grant is optional: a row without "Item_1" grants one thing.
  foundation::LoadResult<ItemValueList> r = foundation::ResourceLoader<ItemValueList>::Load(
      resource, foundation::FieldsWanted::All({"Item_1", "Count_1", "itemCount"}));
  if (r.status == foundation::LoadStatus::Missing) {
    engine::Log::Warning(resource, ": missing; the premium ticket has no rewards to claim");
    return false;
  }
  if (!r.ok()) {
    engine::Log::Warning(resource, ": unreadable; the premium ticket has no rewards to claim");
    return false;  // the loader logged the fields
  }
  Add(r.record, resource);
  return true;
}

void TicketRewardTable::Add(const ItemValueList& list, const std::string& source) {
  std::vector<std::string> problems;
  CheckRows(list.ItemData, "ItemData", problems);
  CheckRows(list.ItemPrimiumData, "ItemPrimiumData", problems);
  for (const std::string& p : problems) engine::Log::Warning(source, ": ", p);
  auto put = [this](const std::vector<ItemValue>& rows, int offset) {
    // Rows past the 30th are dropped; a 31st free row would otherwise get key 30, which belongs to
    // the first premium row.
    for (size_t k = 0; k < rows.size() && k < static_cast<size_t>(kRows); ++k) {
      ItemValue v = rows[k];
      if (v.Count < 0) v.Count = 0;
      if (v.Count_1 < 0) v.Count_1 = 0;
      // A row that leaves itemCount at 1 becomes 2 when Item_1 is named, which makes Grants return
      // both.
      if (!v.Item_1.empty()) ++v.itemCount;
      // emplace keeps a row already stored under the key. The premium row at index 4 gets key 30 +
      // 4 = 34.
      rows_.emplace(offset + static_cast<int>(k), std::move(v));
    }
  };
  put(list.ItemData, 0);
  put(list.ItemPrimiumData, kRows);
}

const ItemValue* TicketRewardTable::Row(int key) const {
  // The pointer stays valid as later rows are added, since a map does not move its entries; an
  // absent key gives null.
  auto it = rows_.find(key);
  return it == rows_.end() ? nullptr : &it->second;
}

std::vector<TicketRewardTable::Grant> TicketRewardTable::Grants(const ItemValue& row) {
  std::vector<Grant> out;
  if (row.itemCount <= 1) return {{row.Item, row.Count}};
  out.push_back({row.Item, row.Count});
  out.push_back({row.Item_1, row.Count_1});
  // An itemCount of 4 adds two grants of amount 0 to the two real ones; the list stops at 8
  // however large the count is.
  for (int j = 2; j < row.itemCount && j < 8; ++j) out.push_back({row.Item, 0});
  return out;
}

}  // namespace rewards
