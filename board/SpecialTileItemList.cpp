#include "board/SpecialTileItemList.h"

#include <optional>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace board {

namespace {

// One entry of a table, or nothing (logged) when a field is unusable. The shipped tables are
// written whole: a missing id or weight leaves the entry out, a missing colour, hp or etc reads
// as its default, each with a log line.
std::optional<SpecialItemStatus> ReadEntry(const engine::Json& e, const std::string& where) {
  if (!e.is_object()) {
    engine::Log::Warning(where, ": not an object; skipped");
    return std::nullopt;
  }
  auto name = [&](const char* field) -> std::optional<std::string> {
    if (e.contains(field) && e[field].is_string()) return e[field].get<std::string>();
    engine::Log::Warning(where, ": field '", field, "' is ", e.contains(field) ? "not a name" : "missing", "; skipped");
    return std::nullopt;
  };
  const auto idName = name("id");
  if (!idName) return std::nullopt;
  const auto id = blocks::EIDFromName(*idName);
  if (!id) {
    engine::Log::Warning(where, ": field 'id' ('", *idName, "') names no block; skipped");
    return std::nullopt;
  }
  if (!e.contains("color")) engine::Log::Warning(where, ": field 'color' is missing; NONE is used");
  const auto colorName = e.contains("color") ? name("color") : std::optional<std::string>("NONE");
  if (!colorName) return std::nullopt;
  blocks::EColor color = blocks::EColor::NONE;
  bool known = false;
  for (int c = 0; c <= 6 && !known; ++c)
    if (ToString(static_cast<blocks::EColor>(c)) == *colorName) {
      color = static_cast<blocks::EColor>(c);
      known = true;
    }
  if (!known) {
    engine::Log::Warning(where, ": field 'color' ('", *colorName, "') names no colour; skipped");
    return std::nullopt;
  }
  // def: the value of a missing field; none when the entry needs it.
  auto whole = [&](const char* field, std::optional<int> def, int lo, int hi) -> std::optional<int> {
    if (!e.contains(field)) {
      engine::Log::Warning(where, ": field '", field, "' is missing",
                           def ? "; " + std::to_string(*def) + " is used" : std::string("; skipped"));
      return def;
    }
    const engine::Json& v = e[field];
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) {
      engine::Log::Warning(where, ": field '", field, "' is not a whole number from ", lo, " to ", hi, "; skipped");
      return std::nullopt;
    }
    return static_cast<int>(v.get<int64_t>());
  };
  const auto hp = whole("hp", 1, 1, 99), etc = whole("etc", 0, 0, 999), persent = whole("persent", std::nullopt, 0, 100);
  if (!hp || !etc || !persent) return std::nullopt;
  return SpecialItemStatus{BlockInfo(*id, color, *hp, *etc), *persent};
}

// The tables of the last file read without a fault. Every play scene reads the same file, which
// the editor may rewrite between plays: the text itself tells whether they still stand. A file
// with faults is read afresh each time, so that its faults are logged at every load.
struct CleanRead {
  std::string name;
  std::string text;
  std::vector<SpecialItemList> lists;
};

CleanRead& LastCleanRead() {
  static CleanRead last;
  return last;
}

}  // namespace

void SpecialTileItemList::Load(const std::string& name) {
  specialItemLists.clear();
  const auto text = engine::Resources::LoadText(name);
  if (!text) {
    engine::Log::Warning(name, ": missing; special start cells refill like plain ones");
    return;
  }
  CleanRead& last = LastCleanRead();
  if (!last.text.empty() && last.name == name && last.text == *text) {
    specialItemLists = last.lists;
    return;
  }
  const int faultsBefore = engine::Log::WarningCount() + engine::Log::ErrorCount();
  ReadTables(name, *text);
  if (engine::Log::WarningCount() + engine::Log::ErrorCount() == faultsBefore) last = {name, *text, specialItemLists};
}

void SpecialTileItemList::ReadTables(const std::string& name, const std::string& text) {
  const engine::Json doc = engine::ParseJson(text);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("tables") || !doc["tables"].is_array()) {
    engine::Log::Error(name, ": field 'tables' (a list of tables) is missing or malformed; no spawn tables");
    return;
  }
  const engine::Json& tables = doc["tables"];
  if (tables.empty()) engine::Log::Error(name, ": field 'tables' is empty; special start cells refill like plain ones");
  for (size_t t = 0; t < tables.size(); ++t) {
    SpecialItemList list;
    const std::string where = name + ": table " + std::to_string(t);
    if (!tables[t].is_array() || tables[t].empty()) {
      engine::Log::Warning(where, tables[t].is_array() ? ": has no entries" : ": not a list of entries", "; left empty");
    } else {
      int total = 0;
      for (size_t i = 0; i < tables[t].size(); ++i)
        if (auto entry = ReadEntry(tables[t][i], where + " entry " + std::to_string(i))) {
          total += entry->persent;
          list.specialItemStatuses.push_back(*entry);
        }
      if (total > 100) engine::Log::Warning(where, ": weights add up to ", total, "; entries past 100 are never drawn");
    }
    // Kept even when empty, so that the tables after it keep their numbers.
    specialItemLists.push_back(std::move(list));
  }
}

}  // namespace board
