#include "engine/core/KeyValueStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "engine/core/Log.h"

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

}  // namespace

KeyValueStore::KeyValueStore(const std::string& path) : path_(path) { Open(); }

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

// A file URI for SQLite: the characters a URI gives meaning to are escaped.
std::string FileUri(const std::string& path, const char* query) {
  std::string uri = "file:";
  for (char c : path) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* kHex = "0123456789ABCDEF";
      uri += '%';
      uri += kHex[(static_cast<unsigned char>(c) >> 4) & 15];
      uri += kHex[static_cast<unsigned char>(c) & 15];
    } else {
      uri += c;
    }
  }
  return uri + query;
}

}  // namespace

bool KeyValueStore::ReadRows() {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, type, ival, fval, sval FROM kv", -1, &q, nullptr) != SQLITE_OK) return false;
  int rc;
  int row = 0;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    ++row;
    const unsigned char* k = sqlite3_column_text(q, 0);
    const int type = sqlite3_column_type(q, 1) == SQLITE_INTEGER ? sqlite3_column_int(q, 1) : -1;
    if (!k || type < 0 || type > 2) {
      Log::Error("settings store at ", path_, ": row ", row, k ? " has no value type" : " has no key", "; skipped");
      continue;
    }
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
    if (type == 0) values_[key] = static_cast<int>(sqlite3_column_int64(q, 2));
    else if (type == 1) values_[key] = static_cast<float>(sqlite3_column_double(q, 3));
    else {
      const unsigned char* t = sqlite3_column_text(q, 4);
      values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

// A store made before keys were required gets the strict table; rows without a key go.
bool KeyValueStore::EnsureSchema() {
  if (sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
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
  auto failed = [&](int rc) {
    openError_ = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    const int primary = rc & 0xff;
    CloseDb();
    values_.clear();
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) return OpenResult::kDamaged;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) return OpenResult::kBusy;
    return OpenResult::kCannotWrite;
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
    if (!EnsureSchema()) return failed(sqlite3_extended_errcode(db_));
  }
  if (!ReadRows()) return failed(sqlite3_extended_errcode(db_));
  return OpenResult::kOk;
}

void KeyValueStore::MoveAside() {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const char* suffix : {"", "-wal"}) {
    fs::remove(AsideName(path_, kAsideGenerations, suffix), ec);
    for (int g = kAsideGenerations - 1; g >= 1; --g)
      if (fs::exists(AsideName(path_, g, suffix), ec)) fs::rename(AsideName(path_, g, suffix), AsideName(path_, g + 1, suffix), ec);
  }
  fs::rename(path_, AsideName(path_, 1, ""), ec);
  const bool moved = !ec;
  fs::rename(path_ + "-wal", AsideName(path_, 1, "-wal"), ec);
  fs::remove(path_ + "-shm", ec);
  movedAside_.clear();
  for (int g = 1; g <= kAsideGenerations; ++g)
    if (fs::exists(AsideName(path_, g, ""), ec)) movedAside_.push_back(AsideName(path_, g, ""));
  std::string older;
  for (size_t i = 1; i < movedAside_.size(); ++i) older += (older.empty() ? "" : ", ") + movedAside_[i];
  Log::Error("settings store at ", path_, " is damaged (", openError_, "); ",
             moved ? "moved aside to " + AsideName(path_, 1, "") : std::string("it could not be moved aside"),
             older.empty() ? "" : "; older copies: " + older, "; a fresh store starts");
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

void KeyValueStore::Open() {
  namespace fs = std::filesystem;
  if (path_ == ":memory:") {
    TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_);
    Prepare();
    return;
  }
  std::error_code ec;
  fs::path parent = fs::path(path_).parent_path();
  if (!parent.empty()) fs::create_directories(parent, ec);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyWaitMs);
  bool movedAside = false;
  OpenResult r;
  for (;;) {
    r = TryOpen(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, path_);
    if (r == OpenResult::kOk) {
      Prepare();
      return;
    }
    if (r == OpenResult::kBusy && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      continue;
    }
    if (r == OpenResult::kDamaged && !movedAside) {
      MoveAside();
      movedAside = true;
      continue;
    }
    break;
  }
  // Read what can be read and write nothing: the file stays as it is for a later start.
  if (r != OpenResult::kBusy && fs::exists(path_, ec) &&
      TryOpen(SQLITE_OPEN_READONLY, path_) != OpenResult::kOk &&
      TryOpen(SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, FileUri(path_, "?immutable=1")) != OpenResult::kOk)
    values_.clear();
  CloseDb();
  GoReadOnly(r == OpenResult::kBusy ? "is held by another program"
             : r == OpenResult::kDamaged ? "is damaged and could not be replaced (" + openError_ + ")"
                                         : "cannot be written (" + openError_ + ")");
}

bool KeyValueStore::Put(const std::string& key, const Value& v) {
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
  values_.erase(key);
  if (!writable_ || !remove_) return;
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void KeyValueStore::DeleteAll() {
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
  if (!s) s = std::make_unique<KeyValueStore>(DefaultPath());
  return *s;
}

void KeyValueStore::ResetDefault() { DefaultStore().reset(); }

}  // namespace engine
