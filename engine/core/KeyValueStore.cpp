#include "engine/core/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/core/StoreFile.h"

namespace engine {
namespace {

std::unique_ptr<KeyValueStore>& DefaultStore() {
  static std::unique_ptr<KeyValueStore> s;
  return s;
}
std::string& DefaultPathOverride() {
  static std::string p;
  return p;
}
bool& DefaultInMemory() {
  static bool m = false;
  return m;
}
KeyValueStore::Seal& CopySeal() {
  static KeyValueStore::Seal s;
  return s;
}
// Counts SetSeal calls: a copy found good under one seal is found again under the next.
uint64_t& SealsInstalled() {
  static uint64_t n = 0;
  return n;
}

}  // namespace

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) { Open(); }
KeyValueStore::KeyValueStore(const std::string& path, InMemory) : path_(path), inMemory_(true) { Open(); }

KeyValueStore::~KeyValueStore() {
  if (batchDepth_ > 0 && db_) Exec("COMMIT");
  CloseDb();
}

void KeyValueStore::CloseDb() {
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  if (db_) sqlite3_close(db_);
  upsert_ = remove_ = nullptr;
  db_ = nullptr;
}

bool KeyValueStore::Exec(const char* sql) {
  if (!db_) return false;
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("settings store: ", sql, " failed: ", err ? err : "?");
    sqlite3_free(err);
    return false;
  }
  return true;
}

namespace {

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
    " ival INTEGER, fval REAL, sval TEXT)";

std::string AsideName(const std::string& path, int generation, const char* suffix) {
  return path + ".corrupt" + std::to_string(generation) + suffix;
}

}  // namespace


bool KeyValueStore::ReadRows() { return StoreFile::ReadRows(db_, path_, values_); }

// A store made before keys were required gets the strict table; rows without a key go. A kv
// table without the columns the store reads is damage (every later read would fail), not a
// reason to run read-only for good.
bool KeyValueStore::EnsureSchema() {
  if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  if (const std::string missing = StoreFile::MissingColumns(db_); !missing.empty()) {
    openError_ = "its kv table has no column " + missing;
    return false;
  }
  sqlite3_stmt* q = nullptr;
  bool strict = true;
  if (sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &q, nullptr) != SQLITE_OK) return false;
  while (sqlite3_step(q) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(q, 1);
    if (name && std::string(reinterpret_cast<const char*>(name)) == "key") strict = sqlite3_column_int(q, 3) != 0;
  }
  sqlite3_finalize(q);
  if (strict) return true;
  const std::string migrate =
      std::string("BEGIN IMMEDIATE; ") + "CREATE TABLE kv_strict(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL,"
      " ival INTEGER, fval REAL, sval TEXT);"
      " INSERT OR IGNORE INTO kv_strict SELECT key, type, ival, fval, sval FROM kv"
      " WHERE key IS NOT NULL AND type IN (0, 1, 2);"
      " DROP TABLE kv; ALTER TABLE kv_strict RENAME TO kv; COMMIT;";
  if (sqlite3_exec(db_, migrate.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

KeyValueStore::OpenResult KeyValueStore::TryOpen(int flags, const std::string& name) {
  CloseDb();
  values_.clear();
  openError_.clear();
  auto failed = [&](int rc) {
    if (openError_.empty()) openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    CloseDb();
    values_.clear();
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::kDamaged;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::kBusy;
    return OpenResult::kCannotWrite;
  };
  auto damaged = [&](const std::string& why) {
    openError_ = why;
    CloseDb();
    values_.clear();
    return OpenResult::kDamaged;
  };
  int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
  if (rc != SQLITE_OK) return failed(rc);
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 200);
  if (!(flags & SQLITE_OPEN_READONLY)) {
    // WAL with NORMAL sync survives a killed process; each statement commits atomically.
    rc = sqlite3_exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed(sqlite3_extended_errcode(db_));
    if (sqlite3_db_readonly(db_, "main") == 1) {
      openError_ = "the file is read-only";
      CloseDb();
      return OpenResult::kCannotWrite;
    }
    if (!EnsureSchema()) {
      if (openError_.rfind("its kv table", 0) == 0) return damaged(openError_);
      return failed(sqlite3_extended_errcode(db_));
    }
  } else if (const std::string missing = StoreFile::MissingColumns(db_); !missing.empty()) {
    return damaged("its kv table has no column " + missing);
  }
  if (!StoreFile::PagesSound(db_)) {
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    if (code == SQLITE_BUSY || code == SQLITE_LOCKED) return failed(code);
    return damaged("its pages do not hold together (" + std::string(sqlite3_errmsg(db_)) + ")");
  }
  if (!ReadRows()) return failed(sqlite3_extended_errcode(db_));
  return OpenResult::kOk;
}

std::string KeyValueStore::DamageBeforeOpen() const {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto status = fs::symlink_status(path_, ec);
  if (fs::is_directory(status)) return "a folder stands in its place";
  // SQLite takes an empty file for an empty store (and passes over a log beside it): a profile
  // cut to nothing, since a new store writes its first page at once.
  if (fs::is_regular_file(status) && fs::file_size(path_, ec) == 0 && !ec) return "the file is empty";
  return "";
}

void KeyValueStore::MoveAside() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* suffix : {"", "-wal"}) {
    fs::remove(AsideName(path_, kAsideGenerations, suffix), ec);
    for (int g = kAsideGenerations - 1; g >= 1; --g)
      if (fs::exists(AsideName(path_, g, suffix), ec)) fs::rename(AsideName(path_, g, suffix), AsideName(path_, g + 1, suffix), ec);
  }
  // The log goes first: a kill between the two must never leave the damaged file's log beside
  // the copy that takes its place.
  fs::rename(path_ + "-wal", AsideName(path_, 1, "-wal"), ec);
  fs::remove(path_ + "-shm", ec);
  fs::rename(path_, AsideName(path_, 1, ""), ec);
  const bool moved = !ec;
  movedAside_.clear();
  for (int g = 1; g <= kAsideGenerations; ++g)
    if (fs::exists(AsideName(path_, g, ""), ec)) movedAside_.push_back(AsideName(path_, g, ""));
  std::string older;
  for (size_t i = 1; i < movedAside_.size(); ++i) older += (older.empty() ? "" : ", ") + movedAside_[i];
  Log::Error("settings store at ", path_, " is damaged (", openError_, "); ",
             moved ? "moved aside to " + AsideName(path_, 1, "") : std::string("it could not be moved aside"),
             older.empty() ? "" : "; older damaged files: " + older, "; the newest good copy, else a fresh store, takes its place");
}

void KeyValueStore::GoReadOnly(const std::string& why) {
  writable_ = false;
  problem_ = "Progress cannot be saved: the settings file " + path_ + " " + why + ".";
  Log::Error("settings store: ", problem_, " The game goes on with ", values_.size(),
             " stored value(s) and keeps changes for this run only.");
}

void KeyValueStore::Prepare() {
  sqlite3_prepare_v2(db_, "INSERT INTO kv(key,type,ival,fval,sval) VALUES(?1,?2,?3,?4,?5) "
                          "ON CONFLICT(key) DO UPDATE SET type=?2, ival=?3, fval=?4, sval=?5",
                     -1, &upsert_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &remove_, nullptr);
}

namespace {

std::string RestoringName(const std::string& path) { return path + ".restoring"; }

// The newest copy that opens and passes its seal, copied beside the file to take its place;
// which copy, in from.
bool ReadyRestore(const KeyValueStore& store, std::string& from) {
  const std::string& path = store.Path();
  const std::vector<std::string> copies = store.GoodCopies();
  for (const std::string& copy : copies) {
    StoreFile::Rows rows;
    std::string why;
    if (!StoreFile::ReadCopy(copy, rows, CopySeal(), why)) {
      Log::Error("settings store at ", path, ": the copy ", copy, " is not used: ", why);
      continue;
    }
    std::error_code ec;
    std::filesystem::copy_file(copy, RestoringName(path), std::filesystem::copy_options::overwrite_existing, ec);
    if (ec) {
      Log::Error("settings store at ", path, ": the copy ", copy, " cannot be made ready (", ec.message(), ")");
      std::filesystem::remove(RestoringName(path), ec);
      return false;
    }
    from = copy;
    return true;
  }
  Log::Error("settings store at ", path, ": ", copies.empty() ? "no good copy to restore from" : "no copy could be used");
  return false;
}

}  // namespace

void KeyValueStore::Open() {
  namespace fs = std::filesystem;
  if (path_ == ":memory:" || inMemory_) {
    TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, ":memory:");
    Prepare();
    return;
  }
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
  bool movedAside = false;
  bool emptyFile = false;
  bool ready = false;   // a good copy waits beside the file
  bool placed = false;  // and has taken the file's place
  // A restore that a kill cut short between moving the damaged file aside and putting the copy
  // in its place is finished first.
  if (fs::exists(RestoringName(path_), ec)) {
    if (!fs::exists(fs::symlink_status(path_, ec)) && !fs::exists(path_ + "-wal", ec)) {
      fs::rename(RestoringName(path_), path_, ec);
      placed = !ec;
      restoredFrom_ = RestoringName(path_);
    } else {
      fs::remove(RestoringName(path_), ec);
    }
  }
  OpenResult r;
  for (;;) {
    if (std::string damage = DamageBeforeOpen(); !damage.empty()) {
      // Only an empty file with no log beside it can be a first start killed at once.
      std::error_code walError;
      if (damage == "the file is empty" && (std::filesystem::file_size(path_ + "-wal", walError) == 0 || walError))
        emptyFile = true;
      openError_ = damage;
      r = OpenResult::kDamaged;
    } else {
      r = TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_);
    }
    if (r == OpenResult::kOk) {
      Prepare();
      if (placed) {
        Exec("DROP TABLE IF EXISTS copy_seal");
        recovery_ = Recovery::kRestored;
        Log::Error("settings store at ", path_, ": ", values_.size(), " value(s) restored from the copy ", restoredFrom_,
                   ", which takes the damaged file's place");
        return;
      }
      if (!movedAside) return;
      // An empty file with no copy to restore is what a first start killed at once leaves: no
      // progress was known to be there, so there is none to call lost.
      if ((!ready || !RestoreFromCopy(true)) && (!emptyFile || !GoodCopies().empty())) recovery_ = Recovery::kLost;
      return;
    }
    if (r == OpenResult::kBusy && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (r == OpenResult::kDamaged && !movedAside) {
      // The newest good copy is made ready beside the file before the file moves aside, then
      // takes its name: a kill at any moment leaves the damaged file (restored at the next start)
      // or the copy in its place, never a fresh store over the player's progress.
      ready = ReadyRestore(*this, restoredFrom_);
      MoveAside();
      movedAside = true;
      if (ready) {
        std::error_code renameError;
        fs::rename(RestoringName(path_), path_, renameError);
        placed = !renameError;
        if (!placed) fs::remove(RestoringName(path_), renameError);
      }
      continue;
    }
    break;
  }
  // Read what can be read and write nothing: the file stays as it is for a later start. A
  // profile that cannot be read at all is read from its newest good copy, so that a real
  // player's state is never shown as a new player's.
  const bool damaged = r == OpenResult::kDamaged || !DamageBeforeOpen().empty();
  const std::string why = openError_;
  bool read = !damaged && fs::exists(path_, ec) && ReadMainReadOnly();
  if (!read) {
    values_.clear();
    read = RestoreFromCopy(false);
    if (!read && damaged) recovery_ = Recovery::kLost;
  }
  CloseDb();
  GoReadOnly(r == OpenResult::kBusy ? "is held by another program"
             : damaged ? "is damaged and could not be replaced (" + why + ")"
                       : "cannot be written (" + why + ")");
}

bool KeyValueStore::ReadMainReadOnly() {
  if (TryOpen(SQLITE_OPEN_READONLY, path_) == OpenResult::kOk) return true;
  if (ReadSnapshot()) return true;
  // Last, the file as it lies, without its log.
  if (TryOpen(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, StoreFile::Uri(path_, "?immutable=1")) == OpenResult::kOk) {
    std::error_code ec;
    if (std::filesystem::file_size(path_ + "-wal", ec) > 0 && !ec)
      Log::Warning("settings store at ", path_, ": read without its log; the latest changes may be missing");
    return true;
  }
  return false;
}

// A file that another program holds, or whose log cannot be replayed where it lies (a read-only
// folder), is read from a private snapshot of the file and its log.
bool KeyValueStore::ReadSnapshot() {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::string dir = (fs::temp_directory_path(ec) / "gq_profile_XXXXXX").string();
  if (ec || !::mkdtemp(dir.data())) return false;
  const std::string copy = dir + "/p.sqlite";
  bool ok = fs::copy_file(path_, copy, ec) && !ec;
  if (ok && fs::exists(path_ + "-wal", ec)) ok = fs::copy_file(path_ + "-wal", copy + "-wal", ec) && !ec;
  // The copies keep the modes of a read-only original; replaying the log writes to them.
  for (const std::string& f : {copy, copy + "-wal"})
    if (fs::exists(f, ec)) fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write, ec);
  ok = ok && TryOpen(SQLITE_OPEN_READWRITE, copy) == OpenResult::kOk;
  CloseDb();
  if (!ok) values_.clear();
  fs::remove_all(dir, ec);
  return ok;
}

bool KeyValueStore::ReadCopy(const std::string& file, Rows& rows, std::string& why) const {
  return StoreFile::ReadCopy(file, rows, CopySeal(), why);
}

bool KeyValueStore::RestoreFromCopy(bool write) {
  const std::vector<std::string> copies = GoodCopies();
  std::string refused;
  for (const std::string& copy : copies) {
    Rows rows;
    std::string why;
    if (!ReadCopy(copy, rows, why)) {
      Log::Error("settings store at ", path_, ": the copy ", copy, " is not used: ", why);
      refused += (refused.empty() ? "" : ", ") + copy;
      continue;
    }
    if (write) {
      BeginBatch();
      for (auto& [key, value] : rows) Put(key, value);
      CommitBatch();
    }
    values_ = std::move(rows);
    recovery_ = Recovery::kRestored;
    restoredFrom_ = copy;
    Log::Error("settings store at ", path_, ": ", values_.size(), " value(s) restored from the copy ", copy,
               write ? " and written again" : " for this run");
    return true;
  }
  Log::Error("settings store at ", path_, ": ",
             copies.empty() ? std::string("no good copy to restore from") : "no copy could be used (" + refused + ")");
  return false;
}

std::vector<std::string> KeyValueStore::GoodCopies() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (int n = 1; n <= kGoodCopies; ++n)
    if (std::filesystem::exists(std::filesystem::symlink_status(GoodCopyName(n), ec))) out.push_back(GoodCopyName(n));
  return out;
}

bool KeyValueStore::WriteGoodCopy() {
  namespace fs = std::filesystem;
  if (path_ == ":memory:" || inMemory_ || !db_ || !writable_ || failedWrites_ > 0 || batchDepth_ > 0) return false;
  if (copiedAt_ == std::make_pair(changes_, SealsInstalled())) return true;
  // What the file holds, read back through its own connection.
  Rows rows;
  if (!StoreFile::ReadRows(db_, path_, rows)) return false;
  const std::string seal = StoreFile::SealOf(rows, CopySeal());
  if (!newestCopySeal_) {
    newestCopySeal_ = "";
    Rows newest;
    std::string why;
    if (ReadCopy(GoodCopyName(1), newest, why)) newestCopySeal_ = StoreFile::SealOf(newest, CopySeal());
  }
  if (*newestCopySeal_ == seal) {
    copiedAt_ = std::make_pair(changes_, SealsInstalled());
    return true;
  }
  const std::string fresh = path_ + ".good-new";
  std::string why;
  std::error_code ec;
  bool ok = StoreFile::WriteCopy(fresh, rows, seal, why);
  if (ok) {
    fs::remove(GoodCopyName(kGoodCopies), ec);
    for (int n = kGoodCopies - 1; n >= 1; --n)
      if (fs::exists(GoodCopyName(n), ec)) fs::rename(GoodCopyName(n), GoodCopyName(n + 1), ec);
    fs::rename(fresh, GoodCopyName(1), ec);
    ok = !ec;
    if (!ok) why = ec.message();
  }
  if (!ok) {
    fs::remove(fresh, ec);
    // Said once: a disk that refuses one copy usually refuses the next.
    if (!copyFailureLogged_) Log::Error("settings store at ", path_, ": no good copy could be written (", why, ")");
    copyFailureLogged_ = true;
    return false;
  }
  newestCopySeal_ = seal;
  copiedAt_ = std::make_pair(changes_, SealsInstalled());
  return true;
}

void KeyValueStore::SetSeal(Seal seal) {
  CopySeal() = std::move(seal);
  ++SealsInstalled();
}

bool KeyValueStore::Put(const std::string& key, const Value& v) {
  ++changes_;
  values_[key] = v;
  if (!writable_ || !upsert_) {
    ++failedWrites_;
    return false;
  }
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  sqlite3_bind_text(upsert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&v)) {
    sqlite3_bind_int(upsert_, 2, 0);
    sqlite3_bind_int64(upsert_, 3, *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    sqlite3_bind_int(upsert_, 2, 1);
    sqlite3_bind_double(upsert_, 4, *f);
  } else {
    const auto& s = std::get<std::string>(v);
    sqlite3_bind_int(upsert_, 2, 2);
    sqlite3_bind_text(upsert_, 5, s.c_str(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  const bool ok = sqlite3_step(upsert_) == SQLITE_DONE;
  if (!ok) {
    ++failedWrites_;
    problem_ = "The last change could not be saved: " + std::string(sqlite3_errmsg(db_)) + ".";
    Log::Error("settings store: write of ", key, " to ", path_, " failed: ", sqlite3_errmsg(db_));
  }
  sqlite3_reset(upsert_);
  return ok;
}

bool KeyValueStore::SetInt(const std::string& key, int value) { return Put(key, value); }
bool KeyValueStore::SetFloat(const std::string& key, float value) { return Put(key, value); }
bool KeyValueStore::SetString(const std::string& key, const std::string& value) { return Put(key, value); }

int KeyValueStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<int>(&it->second);
  return v ? *v : def;
}
float KeyValueStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}
std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : def;
}
bool KeyValueStore::HasKey(const std::string& key) const { return values_.count(key) > 0; }

void KeyValueStore::DeleteKey(const std::string& key) {
  ++changes_;
  values_.erase(key);
  if (!writable_ || !remove_) return;
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void KeyValueStore::DeleteAll() {
  ++changes_;
  values_.clear();
  if (writable_) Exec("DELETE FROM kv");
}

void KeyValueStore::Save() {
  if (batchDepth_ > 0) {
    Exec("COMMIT");
    Exec("BEGIN IMMEDIATE");
  }
}

void KeyValueStore::BeginBatch() {
  if (batchDepth_++ == 0 && writable_) Exec("BEGIN IMMEDIATE");
}

void KeyValueStore::CommitBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0 && writable_ && !Exec("COMMIT")) ++failedWrites_;
}

std::vector<std::string> KeyValueStore::Keys() const {
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (auto& [k, v] : values_) out.push_back(k);
  return out;
}

std::optional<KeyValueStore::Value> KeyValueStore::Raw(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}

std::string KeyValueStore::DefaultPath() {
  if (!DefaultPathOverride().empty()) return DefaultPathOverride();
  if (const char* dir = std::getenv("GQ_DATA_DIR"); dir && *dir) {
    // "{pid}" gives every process its own profile: tests run side by side without sharing one.
    std::string d = dir;
    if (auto at = d.find("{pid}"); at != std::string::npos) d.replace(at, 5, std::to_string(::getpid()));
    return d + "/prefs.sqlite";
  }
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/gleamsquarry/prefs.sqlite";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.local/share/gleamsquarry/prefs.sqlite";
  return "gleamsquarry-prefs.sqlite";
}

void KeyValueStore::SetDefaultPath(const std::string& path) {
  DefaultPathOverride() = path;
  DefaultStore().reset();
}

KeyValueStore& KeyValueStore::Default() {
  auto& s = DefaultStore();
  if (!s) s = DefaultInMemory() ? std::make_unique<KeyValueStore>(DefaultPath(), InMemory{}) : std::make_unique<KeyValueStore>(DefaultPath());
  return *s;
}

void KeyValueStore::ResetDefault() { DefaultStore().reset(); }

void KeyValueStore::SetDefaultInMemory(bool inMemory) {
  DefaultInMemory() = inMemory;
  DefaultStore().reset();
}

}  // namespace engine
