// The settings store: int, float and string values by key, kept in an SQLite file under the
// user's data folder. Every write is its own transaction (or part of an explicit batch), so a
// crash or kill at any moment leaves each value either old or new, never torn. Reads come from
// a memory copy loaded at open.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
 public:
  using Value = std::variant<int, float, std::string>;

  // Opens (creating) the store at path; ":memory:" keeps it in memory. A file that is not a
  // readable store is moved aside (".corrupt") with a log line and a fresh store starts.
  explicit KeyValueStore(const std::string& path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  void SetInt(const std::string& key, int value);
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);
  // A key of another type answers the default, as the platform stores do.
  int GetInt(const std::string& key, int def = 0) const;
  float GetFloat(const std::string& key, float def = 0.f) const;
  std::string GetString(const std::string& key, const std::string& def = "") const;
  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Commits an open batch; otherwise every write is already durable.
  void Save();
  // Groups many writes into one transaction (nested calls count).
  void BeginBatch();
  void CommitBatch();
  std::vector<std::string> Keys() const;
  std::optional<Value> Raw(const std::string& key) const;
  const std::string& Path() const { return path_; }

  // The process-wide store the game uses; opened at the path from GQ_DATA_DIR or the user's
  // data folder on first use, or replaced by tests.
  static KeyValueStore& Default();
  static void SetDefaultPath(const std::string& path);
  static std::string DefaultPath();
  static void ResetDefault();

 private:
  void Open();
  void Put(const std::string& key, const Value& v);
  void Exec(const char* sql);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  int batchDepth_ = 0;
};

}  // namespace engine
