// The settings store's SQLite file and its good copies, at the level of the file: reading the kv
// rows (skipping, with a line, any that cannot be a value), SQLite's check that the pages hold
// together, the shape of the kv table, and writing and reading a copy sealed with a digest of its
// whole content. The store (KeyValueStore) decides when each is done.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <variant>

struct sqlite3;

namespace engine {

class StoreFile {
 public:
  using Value = std::variant<int, float, std::string>;
  using Rows = std::unordered_map<std::string, Value>;
  using Seal = std::function<std::string(const std::string& content)>;

  // Every row of the kv table into out; false when the table cannot be read.
  static bool ReadRows(sqlite3* db, const std::string& where, Rows& out);
  static bool PagesSound(sqlite3* db);
  // The kv columns the table lacks ("" for none, or for a file without the table).
  static std::string MissingColumns(sqlite3* db);
  // The seal of a content: the given digest, or a plain one without it.
  static std::string SealOf(const Rows& rows, const Seal& seal);
  // A copy written whole under file (what was there is replaced); false with why.
  static bool WriteCopy(const std::string& file, const Rows& rows, const std::string& seal, std::string& why);
  // A copy's rows when it opens, holds together and passes its seal; false with why.
  static bool ReadCopy(const std::string& file, Rows& rows, const Seal& seal, std::string& why);
  // A file URI for SQLite, with the characters a URI gives meaning to escaped.
  static std::string Uri(const std::string& path, const char* query);
};

}  // namespace engine
