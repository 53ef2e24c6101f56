// The spawn tables of special START cells: a scene singleton holding numbered tables of weighted
// entries (a block to create and its weight out of 100). The play scene loads them from the
// shipped data file (the stage editor writes the same file); refill reads one by the cell's
// table number. A number past the last table gives no table.
#pragma once

#include <string>
#include <vector>

#include "board/BlockInfo.h"
#include "foundation/Singleton.h"

namespace board {

struct SpecialItemStatus {
  BlockInfo blockInfo;
  int persent = 0;
};

struct SpecialItemList {
  std::vector<SpecialItemStatus> specialItemStatuses;
};

class SpecialTileItemList : public Singleton<SpecialTileItemList> {
 public:
  // The file the play scene reads: {"tables": [[{"id", "color", "hp", "etc", "persent"}, ...], ...]}.
  static constexpr const char* kFileName = "SpawnTables";

  std::vector<SpecialItemList> specialItemLists;

  // Replaces the tables with those of a data file; an unusable entry is logged (file, table,
  // entry and field) and skipped, a missing or malformed file leaves no tables.
  void Load(const std::string& name);

  // Table number `EtcValue`, or null when there is no such table.
  const std::vector<SpecialItemStatus>* GetSpecialItems(int EtcValue) const {
    if (EtcValue < 0 || EtcValue >= static_cast<int>(specialItemLists.size())) return nullptr;
    return &specialItemLists[static_cast<size_t>(EtcValue)].specialItemStatuses;
  }

  bool WantsUpdate() const override { return false; }

 private:
  void ReadTables(const std::string& name, const std::string& text);
};

}  // namespace board
