#include "engine/core/KeyValueStore.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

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
  if (upsert_) sqlite3_finalize(upsert_);
  if (remove_) sqlite3_finalize(remove_);
  if (db_) sqlite3_close(db_);
}

void KeyValueStore::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("settings store: ", sql, " failed: ", err ? err : "?");
    sqlite3_free(err);
  }
}

void KeyValueStore::Open() {
  namespace fs = std::filesystem;
  if (path_ != ":memory:") {
    std::error_code ec;
    fs::path parent = fs::path(path_).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
  }
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (sqlite3_open(path_.c_str(), &db_) == SQLITE_OK) {
      sqlite3_busy_timeout(db_, 2000);
      // WAL with NORMAL sync survives a killed process; each statement commits atomically.
      char* err = nullptr;
      bool ok = sqlite3_exec(db_,
                             "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                             "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL,"
                             " ival INTEGER, fval REAL, sval TEXT);",
                             nullptr, nullptr, &err) == SQLITE_OK;
      sqlite3_stmt* q = nullptr;
      if (ok) ok = sqlite3_prepare_v2(db_, "SELECT key, type, ival, fval, sval FROM kv", -1, &q, nullptr) == SQLITE_OK;
      if (ok) {
        int rc;
        while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
          std::string key = reinterpret_cast<const char*>(sqlite3_column_text(q, 0));
          int type = sqlite3_column_int(q, 1);
          if (type == 0) values_[key] = static_cast<int>(sqlite3_column_int64(q, 2));
          else if (type == 1) values_[key] = static_cast<float>(sqlite3_column_double(q, 3));
          else {
            const unsigned char* t = sqlite3_column_text(q, 4);
            values_[key] = std::string(t ? reinterpret_cast<const char*>(t) : "");
          }
        }
        ok = rc == SQLITE_DONE;
      }
      if (q) sqlite3_finalize(q);
      if (ok) {
        sqlite3_prepare_v2(db_, "INSERT INTO kv(key,type,ival,fval,sval) VALUES(?1,?2,?3,?4,?5) "
                                "ON CONFLICT(key) DO UPDATE SET type=?2, ival=?3, fval=?4, sval=?5",
                           -1, &upsert_, nullptr);
        sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &remove_, nullptr);
        return;
      }
      Log::Error("settings store at ", path_, " is unreadable (", err ? err : sqlite3_errmsg(db_),
                 "); it is kept beside as .corrupt and a fresh store starts");
      sqlite3_free(err);
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    values_.clear();
    if (path_ == ":memory:" || attempt == 1) break;
    std::error_code ec;
    std::filesystem::rename(path_, path_ + ".corrupt", ec);
    std::filesystem::remove(path_ + "-wal", ec);
    std::filesystem::remove(path_ + "-shm", ec);
  }
  Log::Error("settings store could not be opened at ", path_, "; values live in memory only");
  sqlite3_open(":memory:", &db_);
  Exec("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT)");
  sqlite3_prepare_v2(db_, "INSERT INTO kv(key,type,ival,fval,sval) VALUES(?1,?2,?3,?4,?5) "
                          "ON CONFLICT(key) DO UPDATE SET type=?2, ival=?3, fval=?4, sval=?5",
                     -1, &upsert_, nullptr);
  sqlite3_prepare_v2(db_, "DELETE FROM kv WHERE key=?1", -1, &remove_, nullptr);
}

void KeyValueStore::Put(const std::string& key, const Value& v) {
  values_[key] = v;
  if (!upsert_) return;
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
  if (sqlite3_step(upsert_) != SQLITE_DONE) Log::Error("settings store: write of ", key, " failed: ", sqlite3_errmsg(db_));
  sqlite3_reset(upsert_);
}

void KeyValueStore::SetInt(const std::string& key, int value) { Put(key, value); }
void KeyValueStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void KeyValueStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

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
  if (!remove_) return;
  sqlite3_reset(remove_);
  sqlite3_bind_text(remove_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_step(remove_);
  sqlite3_reset(remove_);
}

void KeyValueStore::DeleteAll() {
  values_.clear();
  Exec("DELETE FROM kv");
}

void KeyValueStore::Save() {
  if (batchDepth_ > 0) {
    Exec("COMMIT");
    Exec("BEGIN IMMEDIATE");
  }
}

void KeyValueStore::BeginBatch() {
  if (batchDepth_++ == 0) Exec("BEGIN IMMEDIATE");
}

void KeyValueStore::CommitBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0) Exec("COMMIT");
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
