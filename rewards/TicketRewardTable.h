// The premium ticket's reward table, read from the text asset "PrimiumTicketData": one row per
// level on the free track and one on the premium track, each row one or two grants named by the
// ticket's grant vocabulary. Rows are keyed by their place (0..29 free, 30..59 premium), not by
// their level field. The table is checked on load: a file without 30 rows a track, a negative
// amount or a name outside the vocabulary gets a log line naming the file and the field.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "foundation/RecordReader.h"

namespace foundation {
class PlayerData;
}

namespace rewards {

struct ItemValue {
  int Level = 0;
  std::string Item;
  std::string Item_1;  // empty: a row of one grant
  int Count = 0;
  int Count_1 = 0;
  int itemCount = 1;
};
GQ_DATA_RECORD(ItemValue, Level, Item, Item_1, Count, Count_1, itemCount)

struct ItemValueList {
  std::vector<ItemValue> ItemData;
  std::vector<ItemValue> ItemPrimiumData;
};
GQ_DATA_RECORD(ItemValueList, ItemData, ItemPrimiumData)

class TicketRewardTable {
 public:
  static constexpr const char* kResource = "PrimiumTicketData";
  static constexpr int kRows = 30;

  // One grant of a row: a vocabulary name and its amount.
  struct Grant {
    std::string name;
    int amount = 0;
  };

  // Reads the resource once; loading again adds nothing. False when it is missing or unreadable
  // (the table then stays as it was).
  bool Load(const std::string& resource = kResource);
  // Adds the rows of a read list, keeping keys already there; problems found are logged against
  // source.
  void Add(const ItemValueList& list, const std::string& source);

  const ItemValue* Row(int key) const;
  size_t size() const { return rows_.size(); }
  // The grants of a row in order: (Item, Count), then (Item_1, Count_1), then any further count
  // of itemCount as Item with nothing.
  static std::vector<Grant> Grants(const ItemValue& row);

  // Whether the name is one of the ten the ticket grants.
  static bool Known(const std::string& name);
  // Adds amount of the named goods to the stored counters; false (and nothing) for an unknown name.
  static bool Apply(foundation::PlayerData& player, const std::string& name, int amount);

 private:
  std::map<int, ItemValue> rows_;
};

}  // namespace rewards
