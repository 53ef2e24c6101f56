// The settings store: int, float and string values by key, kept in an SQLite file under the
// user's data folder. Every write is its own transaction (or part of an explicit batch), so a
// crash or kill at any moment leaves each value either old or new, never torn. Reads come from
// a memory copy loaded at open.
//
// Beside the file it keeps rolling copies of the last good content (".good1" newest), written at
// the game's safe points; a file found damaged at open is moved aside and the newest copy that
// opens and passes its seal is written back in its place.
#pragma once

#include <cstdint>
#include <functional>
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

  // Opens (creating) the store at path; ":memory:" keeps it in memory. A damaged file (one SQLite
  // finds is not a database or malformed, an empty file with no log to replay, a folder in its
  // place, a kv table without the expected columns) is moved aside (".corrupt1", the newest of
  // three numbered generations) and the newest good copy is written back; with none, a fresh
  // store starts. A store held by another program is waited for a few seconds; one that cannot
  // be written (a full disk, a read-only file or folder, a lock that stays) is read as it is (or,
  // when it cannot be read, from the newest good copy) and runs read-only: writes then keep the
  // value for this run, answer false and Problem() says why. Rows that cannot be values (a NULL
  // key, an unknown type, a number its type cannot hold) are skipped with a log line naming them.
  explicit KeyValueStore(const std::string& path);
  // In memory only, under the name of path: Path() and the folders beside it stay the profile's,
  // nothing is read from or written to the file, and no good copies are kept.
  struct InMemory {};
  KeyValueStore(const std::string& path, InMemory);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // False when the value did not reach the file (it is still held for this run).
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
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
  // False when writes cannot reach the file; Problem() is then the one-line message for the player.
  bool Writable() const { return writable_; }
  const std::string& Problem() const { return problem_; }
  // Writes that did not reach the file since the store opened.
  int FailedWrites() const { return failedWrites_; }
  // Whether the player has still to be told that progress is not being saved (the store runs
  // read-only, or a write failed); told once for the store's life.
  bool ProblemToTell() const { return !problemTold_ && (!writable_ || failedWrites_ > 0); }
  void MarkProblemTold() { problemTold_ = true; }
  // Where the damaged files moved aside at this open are, newest first.
  const std::vector<std::string>& MovedAside() const { return movedAside_; }

  // What the open did about a damaged file: nothing to do, the values restored from a copy, or
  // lost (no copy opened and passed its seal).
  enum class Recovery { kNone, kRestored, kLost };
  Recovery Recovered() const { return recovery_; }
  const std::string& RestoredFrom() const { return restoredFrom_; }
  // Whether the player has still to be told of the recovery; told once for the store's life.
  bool RecoveryToTell() const { return recovery_ != Recovery::kNone && !recoveryTold_; }
  void MarkRecoveryTold() { recoveryTold_ = true; }

  // Writes what the file holds now as the newest good copy, the older ones moving down a place.
  // Only when every write so far reached the file and no batch is open; a content the newest copy
  // already holds is not copied again. True when the newest copy holds the file's content.
  bool WriteGoodCopy();
  std::string GoodCopyName(int n) const { return path_ + ".good" + std::to_string(n); }
  // The copies on disk, newest first.
  std::vector<std::string> GoodCopies() const;
  // The digest that seals a copy's content. The game installs one mixed with its private text,
  // so that a copy edited outside fails; without one, a plain digest still finds damage.
  using Seal = std::function<std::string(const std::string& content)>;
  static void SetSeal(Seal seal);

  static constexpr int kAsideGenerations = 3;
  static constexpr int kGoodCopies = 3;
  static constexpr int kBusyWaitMs = 3000;

  // The process-wide store the game uses; opened at the path from GQ_DATA_DIR or the user's
  // data folder on first use, or replaced by tests.
  static KeyValueStore& Default();
  static void SetDefaultPath(const std::string& path);
  static std::string DefaultPath();
  static void ResetDefault();
  // The process-wide store starts empty and lives in memory only (a run that must leave the
  // player's profile as it found it); a process forked from it holds its own copy.
  static void SetDefaultInMemory(bool inMemory);

 private:
  enum class OpenResult { kOk, kDamaged, kBusy, kCannotWrite };
  using Rows = std::unordered_map<std::string, Value>;
  void Open();
  OpenResult TryOpen(int flags, const std::string& uri);
  // Damage that SQLite itself would not call so; "" when there is none.
  std::string DamageBeforeOpen() const;
  bool ReadMainReadOnly();
  bool ReadSnapshot();
  // The newest copy that opens and passes its seal, into values_ (and into the file when write).
  bool RestoreFromCopy(bool write);
  bool ReadCopy(const std::string& file, Rows& rows, std::string& why) const;
  bool ReadRows();
  bool EnsureSchema();
  void MoveAside();
  void GoReadOnly(const std::string& why);
  void Prepare();
  void CloseDb();
  bool Put(const std::string& key, const Value& v);
  bool Exec(const char* sql);

  std::string path_;
  bool inMemory_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::unordered_map<std::string, Value> values_;
  int batchDepth_ = 0;
  bool writable_ = true;
  std::string problem_;
  int failedWrites_ = 0;
  bool problemTold_ = false;
  std::vector<std::string> movedAside_;
  std::string openError_;  // SQLite's words for the last failed open step
  Recovery recovery_ = Recovery::kNone;
  std::string restoredFrom_;
  bool recoveryTold_ = false;
  std::optional<std::string> newestCopySeal_;
  // Writes and deletes so far (and seals installed), as they stood when the newest copy was last
  // found to hold the file's content: with nothing changed since, the file is not read back again.
  uint64_t changes_ = 0;
  std::optional<std::pair<uint64_t, uint64_t>> copiedAt_;
  bool copyFailureLogged_ = false;
};

}  // namespace engine
