#include "engine/core/StoreFile.h"

#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Md5.h"

namespace engine {

// A file URI for SQLite: the characters a URI gives meaning to are escaped.
std::string StoreFile::Uri(const std::string& path, const char* query) {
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

// The rows of a kv table. A row that cannot be a value is skipped with a line naming it: a
// missing key or type, or a number its type cannot hold (a whole number past 32 bits used to
// wrap round into another value).
bool StoreFile::ReadRows(sqlite3* db, const std::string& where, Rows& out) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, type, ival, fval, sval FROM kv", -1, &q, nullptr) != SQLITE_OK) return false;
  int rc;
  int row = 0;
  while ((rc = sqlite3_step(q)) == SQLITE_ROW) {
    ++row;
    const unsigned char* k = sqlite3_column_text(q, 0);
    const int type = sqlite3_column_type(q, 1) == SQLITE_INTEGER ? sqlite3_column_int(q, 1) : -1;
    if (!k || type < 0 || type > 2) {
      Log::Error("settings store at ", where, ": row ", row, k ? " has no value type" : " has no key", "; skipped");
      continue;
    }
    std::string key(reinterpret_cast<const char*>(k), static_cast<size_t>(sqlite3_column_bytes(q, 0)));
    if (type == 0) {
      const sqlite3_int64 n = sqlite3_column_int64(q, 2);
      if (sqlite3_column_type(q, 2) != SQLITE_INTEGER || n < std::numeric_limits<int>::min() ||
          n > std::numeric_limits<int>::max()) {
        Log::Error("settings store at ", where, ": the value of ", key.substr(0, 80), " (",
                   std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 2) ? sqlite3_column_text(q, 2)
                                                                                         : reinterpret_cast<const unsigned char*>("nothing")))
                       .substr(0, 40),
                   ") is no whole number of 32 bits; it reads as its default");
        continue;
      }
      out[key] = static_cast<int>(n);
    } else if (type == 1) {
      const int t = sqlite3_column_type(q, 3);
      const double d = sqlite3_column_double(q, 3);
      if ((t != SQLITE_FLOAT && t != SQLITE_INTEGER) || !(std::abs(d) <= std::numeric_limits<float>::max())) {
        Log::Error("settings store at ", where, ": the value of ", key.substr(0, 80),
                   " is no number a float holds; it reads as its default");
        continue;
      }
      out[key] = static_cast<float>(d);
    } else {
      const unsigned char* t = sqlite3_column_text(q, 4);
      out[key] = std::string(t ? reinterpret_cast<const char*>(t) : "", static_cast<size_t>(sqlite3_column_bytes(q, 4)));
    }
  }
  sqlite3_finalize(q);
  return rc == SQLITE_DONE;
}

// SQLite's own quick look over every page: a file cut short or overwritten in places often opens
// and even reads, yet loses rows or fails at the next write.
bool StoreFile::PagesSound(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &q, nullptr) != SQLITE_OK) return false;
  bool ok = sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0) &&
            std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0))) == "ok";
  sqlite3_finalize(q);
  return ok;
}

// The kv columns a table lacks, "" for none; a file without the table has nothing to lack.
std::string StoreFile::MissingColumns(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA table_info(kv)", -1, &q, nullptr) != SQLITE_OK) return "";
  std::vector<std::string> have;
  while (sqlite3_step(q) == SQLITE_ROW)
    if (const unsigned char* name = sqlite3_column_text(q, 1)) have.emplace_back(reinterpret_cast<const char*>(name));
  sqlite3_finalize(q);
  if (have.empty()) return "";
  std::string missing;
  for (const char* want : {"key", "type", "ival", "fval", "sval"})
    if (std::find(have.begin(), have.end(), want) == have.end()) missing += (missing.empty() ? "" : ", ") + std::string(want);
  return missing;
}

namespace {

// The content a seal covers: every row in key order, each part with its length, so that no two
// contents read alike.
std::string SealedText(const StoreFile::Rows& rows) {
  std::vector<const std::pair<const std::string, StoreFile::Value>*> sorted;
  for (auto& r : rows) sorted.push_back(&r);
  std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
  std::string text;
  auto part = [&](const std::string& p) { text += std::to_string(p.size()) + ":" + p + ";"; };
  for (auto* r : sorted) {
    part(r->first);
    if (auto* i = std::get_if<int>(&r->second)) part("i" + std::to_string(*i));
    else if (auto* f = std::get_if<float>(&r->second)) part("f" + std::to_string(std::bit_cast<uint32_t>(*f)));
    else part("s" + std::get<std::string>(r->second));
  }
  return text;
}

}  // namespace

std::string StoreFile::SealOf(const Rows& rows, const Seal& seal) {
  const std::string text = SealedText(rows);
  return seal ? seal(text) : Md5Hex("profile copy\n" + text);
}

namespace {

bool Step(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

}  // namespace

// A copy is a store file of its own (the kv table and its seal), written whole before it takes
// its name, so a kill while copying never harms an older copy.
bool StoreFile::WriteCopy(const std::string& file, const Rows& rows, const std::string& seal, std::string& why) {
  std::error_code ec;
  std::filesystem::remove(file, ec);
  std::filesystem::remove(file + "-journal", ec);
  sqlite3* db = nullptr;
  bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK &&
            Step(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN;") &&
            Step(db, "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT);"
                     "CREATE TABLE copy_seal(seal TEXT NOT NULL);");
  sqlite3_stmt* put = nullptr;
  ok = ok && sqlite3_prepare_v2(db, "INSERT INTO kv VALUES(?1,?2,?3,?4,?5)", -1, &put, nullptr) == SQLITE_OK;
  for (auto it = rows.begin(); ok && it != rows.end(); ++it) {
    sqlite3_reset(put);
    sqlite3_clear_bindings(put);
    sqlite3_bind_text(put, 1, it->first.c_str(), static_cast<int>(it->first.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&it->second)) {
      sqlite3_bind_int(put, 2, 0);
      sqlite3_bind_int64(put, 3, *i);
    } else if (auto* f = std::get_if<float>(&it->second)) {
      sqlite3_bind_int(put, 2, 1);
      sqlite3_bind_double(put, 4, *f);
    } else {
      const auto& t = std::get<std::string>(it->second);
      sqlite3_bind_int(put, 2, 2);
      sqlite3_bind_text(put, 5, t.c_str(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
    }
    ok = sqlite3_step(put) == SQLITE_DONE;
  }
  if (put) sqlite3_finalize(put);
  if (ok) {
    ok = sqlite3_prepare_v2(db, "INSERT INTO copy_seal VALUES(?1)", -1, &put, nullptr) == SQLITE_OK;
    if (ok) {
      sqlite3_bind_text(put, 1, seal.c_str(), static_cast<int>(seal.size()), SQLITE_TRANSIENT);
      ok = sqlite3_step(put) == SQLITE_DONE;
      sqlite3_finalize(put);
    }
  }
  ok = ok && Step(db, "COMMIT");
  if (!ok) why = db ? sqlite3_errmsg(db) : "it cannot be created";
  sqlite3_close(db);
  if (!ok) std::filesystem::remove(file, ec);
  return ok;
}

namespace {

// The seal a copy file holds, if it holds one.
std::optional<std::string> StoredSeal(sqlite3* db) {
  sqlite3_stmt* q = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT seal FROM copy_seal", -1, &q, nullptr) != SQLITE_OK) return std::nullopt;
  std::optional<std::string> seal;
  if (sqlite3_step(q) == SQLITE_ROW && sqlite3_column_text(q, 0))
    seal = std::string(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
  if (sqlite3_step(q) != SQLITE_DONE) seal.reset();  // one seal, never two
  sqlite3_finalize(q);
  return seal;
}

}  // namespace

bool StoreFile::ReadCopy(const std::string& file, Rows& rows, const Seal& sealOf, std::string& why) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_regular_file(fs::symlink_status(file, ec))) {
    why = "it is not a file";
    return false;
  }
  if (fs::file_size(file, ec) == 0 || ec) {
    why = "it is empty";
    return false;
  }
  sqlite3* db = nullptr;
  // Copies are written whole and never changed, so they are read as they lie.
  const std::string uri = Uri(file, "?immutable=1");
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    why = db ? sqlite3_errmsg(db) : "it cannot be opened";
    sqlite3_close(db);
    return false;
  }
  bool ok = PagesSound(db);
  if (!ok) why = "its pages do not hold together";
  if (ok && !MissingColumns(db).empty()) {
    ok = false;
    why = "its kv table lacks columns";
  }
  if (ok && !ReadRows(db, file, rows)) {
    ok = false;
    why = sqlite3_errmsg(db);
  }
  std::optional<std::string> seal = ok ? StoredSeal(db) : std::nullopt;
  if (ok && (!seal || *seal != SealOf(rows, sealOf))) {
    ok = false;
    why = seal ? "it fails its seal (changed since it was written)" : "it holds no seal";
  }
  sqlite3_close(db);
  return ok;
}

}  // namespace engine
