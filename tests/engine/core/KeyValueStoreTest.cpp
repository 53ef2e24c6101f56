// The settings store: typed values, reopening, damaged, held and unwritable files, and a process
// killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

std::string TempDir() {
  auto dir = fs::temp_directory_path() / ("gq_kv_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir.string();
}

}  // namespace

TEST(KeyValueStore, TypedValuesSurviveReopeningAndOtherTypesReadAsDefault) {
  std::string path = TempDir() + "/p.sqlite";
  {
    KeyValueStore s(path);
    s.SetInt("coins", 150);
    s.SetFloat("volume", 0.25f);
    s.SetString("name", "Ünïcode ✓");
    s.SetInt("gone", 1);
    s.DeleteKey("gone");
  }
  KeyValueStore s(path);
  EXPECT_EQ(s.GetInt("coins"), 150);
  EXPECT_FLOAT_EQ(s.GetFloat("volume"), 0.25f);
  EXPECT_EQ(s.GetString("name"), "Ünïcode ✓");
  EXPECT_FALSE(s.HasKey("gone"));
  EXPECT_EQ(s.GetInt("name", -1), -1);
  EXPECT_EQ(s.GetString("coins", "x"), "x");
  EXPECT_EQ(s.GetInt("missing", 3), 3);
}

TEST(KeyValueStore, AKeyWithQuotesAndSqlIsJustAKey) {
  KeyValueStore s(":memory:");
  std::string key = "x'); DROP TABLE kv; --";
  s.SetInt(key, 5);
  s.SetInt("other", 6);
  EXPECT_EQ(s.GetInt(key), 5);
  EXPECT_EQ(s.GetInt("other"), 6);
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every damaged file is kept: the newest three generations, newest as .corrupt1, and a later
// damage never overwrites the only copy of an older profile.
TEST(KeyValueStore, DamagedFilesAreSetAsideInNumberedGenerationsAndAFreshStoreStarts) {
  const std::string path = TempDir() + "/p.sqlite";
  for (int damage = 1; damage <= 4; ++damage) {
    std::ofstream(path, std::ios::trunc) << "not a database, damage number " << damage
                                         << ", with enough text to look like a header of one";
    KeyValueStore s(path);
    EXPECT_TRUE(s.Writable());
    EXPECT_TRUE(s.SetInt("a", damage));
    ASSERT_FALSE(s.MovedAside().empty());
    EXPECT_EQ(s.MovedAside().front(), path + ".corrupt1");
  }
  for (int g = 1; g <= 3; ++g)
    EXPECT_NE(ReadAll(path + ".corrupt" + std::to_string(g)).find("damage number " + std::to_string(5 - g)), std::string::npos)
        << "generation " << g;
  EXPECT_FALSE(fs::exists(path + ".corrupt4"));
  EXPECT_EQ(KeyValueStore(path).GetInt("a"), 4);
}

// A store written before keys were required: a row without a key is skipped (it used to abort
// every start), the other rows load, and the table refuses such rows from then on.
TEST(KeyValueStore, ARowWithoutAKeyIsSkippedAndTheTableRefusesOneFromThenOn) {
  const std::string path = TempDir() + "/p.sqlite";
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE kv(key TEXT PRIMARY KEY, type INTEGER NOT NULL, ival INTEGER, fval REAL, sval TEXT);"
                           "INSERT INTO kv VALUES('Gold', 0, 150, NULL, NULL);"
                           "INSERT INTO kv VALUES(NULL, 0, 7, NULL, NULL);"
                           "INSERT INTO kv VALUES('odd', 9, 1, NULL, NULL);"
                           "INSERT INTO kv VALUES('Name', 2, NULL, NULL, 'Ann');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  {
    KeyValueStore s(path);
    EXPECT_TRUE(s.Writable());
    EXPECT_TRUE(s.MovedAside().empty()) << "a bad row is no reason to set the profile aside";
    EXPECT_EQ(s.GetInt("Gold"), 150);
    EXPECT_EQ(s.GetString("Name"), "Ann");
    EXPECT_EQ(s.Keys().size(), 2u);
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_NE(sqlite3_exec(db, "INSERT INTO kv VALUES(NULL, 0, 7, NULL, NULL)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  EXPECT_EQ(KeyValueStore(path).GetInt("Gold"), 150);
}

// Another program holds the file: the store waits, then runs read-only without touching it;
// once the lock is gone the next start reads every value.
TEST(KeyValueStore, AStoreHeldByAnotherProgramIsNeitherSetAsideNorWritten) {
  const std::string path = TempDir() + "/p.sqlite";
  { KeyValueStore(path).SetInt("Gold", 150); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET ival=ival;", nullptr,
                         nullptr, nullptr),
            SQLITE_OK);
  {
    KeyValueStore s(path);
    EXPECT_FALSE(s.Writable());
    EXPECT_NE(s.Problem().find("another program"), std::string::npos) << s.Problem();
    EXPECT_EQ(s.GetInt("Gold"), 150) << "a held profile is read, never shown as a new player's";
    EXPECT_FALSE(s.SetInt("Gold", 999)) << "a write that is not on disk answers failure";
    EXPECT_EQ(s.GetInt("Gold"), 999) << "the run goes on with the value";
    EXPECT_TRUE(s.MovedAside().empty());
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_FALSE(fs::exists(path + ".corrupt1"));
  EXPECT_EQ(KeyValueStore(path).GetInt("Gold"), 150);
}

// A full disk: the write answers failure and says so, the old value stays on disk.
TEST(KeyValueStore, AWriteThatDoesNotFitOnTheDiskAnswersFailure) {
  const std::string path = TempDir() + "/p.sqlite";
  { KeyValueStore(path).SetInt("Gold", 150); }
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    KeyValueStore s(path);
    rlimit limit{static_cast<rlim_t>(fs::file_size(path) + 4096), RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool saved = s.SetString("Big", std::string(1 << 20, 'x'));
    _exit(!saved && !s.Problem().empty() && s.FailedWrites() == 1 ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write was reported saved, or without a reason";
  KeyValueStore s(path);
  EXPECT_EQ(s.GetInt("Gold"), 150);
  EXPECT_FALSE(s.HasKey("Big"));
}

// A file or folder that cannot be written: the values are read, nothing is moved or written.
// File modes do not bind the super-user, so a test run as root checks as "nobody".
TEST(KeyValueStore, AReadOnlyFileOrFolderIsReadAndNeverReplaced) {
  for (bool folder : {false, true}) {
    const std::string top = TempDir();
    fs::permissions(top, fs::perms::all);
    const std::string dir = top + "/profile";
    const std::string path = dir + "/p.sqlite";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
      { KeyValueStore(path).SetInt("Gold", 150); }
      std::error_code ec;
      fs::permissions(folder ? fs::path(dir) : fs::path(path),
                      folder ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read, ec);
      int fault = 0;
      {
        KeyValueStore s(path);
        if (s.Writable() || s.Problem().empty()) fault = 3;
        if (s.GetInt("Gold") != 150) fault = 4;
        if (s.SetInt("Gold", 5)) fault = 5;
      }
      fs::permissions(dir, fs::perms::owner_all, ec);
      fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, ec);
      if (fs::exists(path + ".corrupt1", ec)) fault = 6;
      if (KeyValueStore(path).GetInt("Gold") != 150) fault = 7;
      _exit(fault);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << (folder ? "read-only folder" : "read-only file")
                                      << ": 3 writable, 4 value lost, 5 write reported saved, 6 moved aside, 7 lost after";
  }
}

// A profile path that cannot be a file at all: the game still starts, on an empty store that
// says it saves nothing.
TEST(KeyValueStore, APathThatCannotBeAFileGivesAReadOnlyEmptyStore) {
  const std::string dir = TempDir();
  std::ofstream(dir + "/afile") << "x";
  KeyValueStore s(dir + "/afile/p.sqlite");
  EXPECT_FALSE(s.Writable());
  EXPECT_FALSE(s.Problem().empty());
  EXPECT_FALSE(s.SetInt("a", 1));
  EXPECT_EQ(s.GetInt("a"), 1);
}

TEST(KeyValueStore, AProcessKilledMidWriteLeavesEveryBatchWholeOrAbsent) {
  std::string path = TempDir() + "/p.sqlite";
  { KeyValueStore s(path); s.SetInt("round", 0); }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(ready[0]);
    KeyValueStore s(path);
    for (int round = 1;; ++round) {
      if (round == 2) {  // one batch is in: the kill may come from now on
        char one = 1;
        (void)!write(ready[1], &one, 1);
      }
      s.BeginBatch();
      for (int k = 0; k < 20; ++k) s.SetInt("k" + std::to_string(k), round);
      s.SetInt("round", round);
      s.CommitBatch();
      s.SetString("text", std::string(static_cast<size_t>(round % 500), 'x'));
    }
  }
  close(ready[1]);
  char got = 0;
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  usleep(200 * 1000);
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  KeyValueStore s(path);
  int round = s.GetInt("round", -1);
  EXPECT_GT(round, 0) << "some batches committed before the kill";
  for (int k = 0; k < 20; ++k) EXPECT_EQ(s.GetInt("k" + std::to_string(k), -1), round) << "key " << k;
  std::string text = s.GetString("text", "");
  EXPECT_TRUE(text.find_first_not_of('x') == std::string::npos);
}

// ---------------------------------------------------------------- good copies and restore

namespace {

// A profile of a few pages: the damage cases below cut it at a page and at half.
void FillProfile(KeyValueStore& s, const std::string& name) {
  s.BeginBatch();
  for (int k = 0; k < 300; ++k) s.SetString("key" + std::to_string(k), std::string(40, static_cast<char>('a' + k % 26)));
  s.SetInt("Gold", 150);
  s.SetFloat("Volume", 0.25f);
  s.SetString("Name", name);
  s.CommitBatch();
}

void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql << ": " << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A value of a copy, read without opening the copy as a store (which would write to it).
int CopyInt(const std::string& file, const char* key) {
  sqlite3* db = nullptr;
  int value = -1;
  sqlite3_stmt* q = nullptr;
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
      sqlite3_prepare_v2(db, "SELECT ival FROM kv WHERE key = ?1", -1, &q, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(q, 1, key, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(q) == SQLITE_ROW) value = sqlite3_column_int(q, 0);
  }
  sqlite3_finalize(q);
  sqlite3_close(db);
  return value;
}

// Each way a profile is found broken, done to a closed store's file.
struct Damage {
  const char* name;
  void (*apply)(const std::string& path);
};

const Damage kDamages[] = {
    {"cut to one page", [](const std::string& p) { fs::resize_file(p, 4096); }},
    {"cut to half", [](const std::string& p) { fs::resize_file(p, fs::file_size(p) / 2); }},
    {"random bytes",
     [](const std::string& p) {
       const auto size = fs::file_size(p);
       std::ofstream out(p, std::ios::binary | std::ios::trunc);
       uint32_t x = 2463534242u;
       for (uintmax_t i = 0; i < size; ++i) {
         x ^= x << 13, x ^= x >> 17, x ^= x << 5;
         out.put(static_cast<char>(x & 0xff));
       }
     }},
    {"cut to 0 bytes", [](const std::string& p) { fs::resize_file(p, 0); }},
    {"a folder in its place",
     [](const std::string& p) {
       fs::remove(p);
       fs::create_directories(p);
       std::ofstream(p + "/left.txt") << "x";
     }},
    {"a kv table without the expected columns",
     [](const std::string& p) {
       fs::remove(p);
       Sql(p, "CREATE TABLE kv(name TEXT, value TEXT); INSERT INTO kv VALUES('Gold', '5');");
     }},
};

}  // namespace

// The newest good copy comes back whatever broke the file, the broken file is kept aside, and
// the restored values are written again, so the next start opens them without a word.
TEST(KeyValueStore, EachDamagedProfileIsSetAsideAndTheNewestGoodCopyWrittenBack) {
  for (const Damage& damage : kDamages) {
    SCOPED_TRACE(damage.name);
    const std::string path = TempDir() + "/p.sqlite";
    {
      KeyValueStore s(path);
      FillProfile(s, "older");
      ASSERT_TRUE(s.WriteGoodCopy());
      s.SetString("Name", "newest copied");
      ASSERT_TRUE(s.WriteGoodCopy());
      s.SetInt("Gold", 999);  // after the last safe point: not in any copy
    }
    ASSERT_GT(fs::file_size(path), 3 * 4096u) << "the profile is too small to cut";
    damage.apply(path);
    {
      KeyValueStore s(path);
      EXPECT_TRUE(s.Writable()) << s.Problem();
      EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kRestored);
      EXPECT_EQ(s.RestoredFrom(), path + ".good1");
      EXPECT_EQ(s.GetString("Name"), "newest copied");
      EXPECT_EQ(s.GetInt("Gold"), 150);
      EXPECT_FLOAT_EQ(s.GetFloat("Volume"), 0.25f);
      EXPECT_EQ(s.GetString("key299"), std::string(40, static_cast<char>('a' + 299 % 26)));
      EXPECT_TRUE(fs::exists(path + ".corrupt1")) << "the broken file is kept aside";
      EXPECT_TRUE(s.RecoveryToTell());
    }
    KeyValueStore again(path);
    EXPECT_EQ(again.Recovered(), KeyValueStore::Recovery::kNone) << "the restore was not written back";
    EXPECT_EQ(again.GetString("Name"), "newest copied");
    EXPECT_TRUE(again.SetInt("Gold", 5));
  }
}

// Copies roll: the newest few are kept, newest first; a content already copied is not copied
// again (which would push older progress out for nothing); nothing is copied while a write has
// failed, since the file may then not hold what the game holds.
TEST(KeyValueStore, GoodCopiesRollNewestFirstAndOnlyChangedContentIsCopied) {
  const std::string path = TempDir() + "/p.sqlite";
  KeyValueStore s(path);
  for (int round = 1; round <= 5; ++round) {
    s.SetInt("round", round);
    EXPECT_TRUE(s.WriteGoodCopy());
    EXPECT_TRUE(s.WriteGoodCopy());
  }
  ASSERT_EQ(s.GoodCopies(), (std::vector<std::string>{path + ".good1", path + ".good2", path + ".good3"}));
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(CopyInt(path + ".good" + std::to_string(n), "round"), 6 - n);
  s.BeginBatch();
  s.SetInt("round", 6);
  EXPECT_FALSE(s.WriteGoodCopy()) << "a batch still open is no safe point";
  s.CommitBatch();
  EXPECT_FALSE(fs::exists(path + ".good4"));
  EXPECT_FALSE(KeyValueStore(":memory:").WriteGoodCopy());
  // Each kind of change since the last copy is copied at the next safe point (-1: no such row).
  const struct {
    const char* what;
    std::function<void()> change;
    int round;
  } changes[] = {{"commit", [] {}, 6},
                 {"delete", [&] { s.DeleteKey("round"); }, -1},
                 {"write", [&] { s.SetInt("round", 7); }, 7},
                 {"delete all", [&] { s.DeleteAll(); }, -1}};
  for (const auto& c : changes) {
    c.change();
    EXPECT_TRUE(s.WriteGoodCopy()) << c.what;
    EXPECT_EQ(CopyInt(path + ".good1", "round"), c.round) << c.what;
  }
}

// A copy that was changed after it was written, or that is itself damaged, is passed over for
// an older one; with none left the progress is lost, and the store says so.
TEST(KeyValueStore, ACopyFailingItsSealOrDamagedIsPassedOverAndWithNoneLeftTheProfileIsLost) {
  const std::string path = TempDir() + "/p.sqlite";
  {
    KeyValueStore s(path);
    for (const char* name : {"first", "second", "third"}) {
      FillProfile(s, name);
      ASSERT_TRUE(s.WriteGoodCopy());
    }
  }
  Sql(path + ".good1", "UPDATE kv SET ival = 99999 WHERE key = 'Gold'");
  fs::resize_file(path + ".good2", 4096);
  std::ofstream(path, std::ios::trunc) << "not a database";
  {
    KeyValueStore s(path);
    EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kRestored);
    EXPECT_EQ(s.RestoredFrom(), path + ".good3");
    EXPECT_EQ(s.GetString("Name"), "first");
    EXPECT_EQ(s.GetInt("Gold"), 150);
  }
  fs::resize_file(path + ".good3", 0);
  std::ofstream(path, std::ios::trunc) << "not a database either";
  KeyValueStore s(path);
  EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kLost);
  EXPECT_TRUE(s.RecoveryToTell());
  EXPECT_TRUE(s.Writable());
  EXPECT_FALSE(s.HasKey("Name"));
  s.MarkRecoveryTold();
  EXPECT_FALSE(s.RecoveryToTell());
}

// A first start killed before anything was stored leaves an empty file and no copy: nothing was
// there to lose, so nothing is called lost. An empty file beside a log SQLite would pass over had
// progress in it, and is.
TEST(KeyValueStore, AnEmptyFileIsNoLossOnlyWithoutACopyOrALogBesideIt) {
  const std::string dir = TempDir();
  std::ofstream(dir + "/empty.sqlite");
  {
    KeyValueStore s(dir + "/empty.sqlite");
    EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kNone);
    EXPECT_TRUE(s.Writable());
    EXPECT_TRUE(s.SetInt("Gold", 1));
  }
  std::ofstream(dir + "/logged.sqlite");
  std::ofstream(dir + "/logged.sqlite-wal") << std::string(5000, 'w');
  KeyValueStore s(dir + "/logged.sqlite");
  EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kLost);
  EXPECT_TRUE(fs::exists(dir + "/logged.sqlite.corrupt1-wal")) << "the log is kept with the file";
}

// A whole number past 32 bits in the file used to wrap round into another value; it reads as
// absent (the caller's default) and the log names its key.
TEST(KeyValueStore, AStoredNumberItsTypeCannotHoldReadsAsAbsentAndIsNamed) {
  const std::string path = TempDir() + "/p.sqlite";
  { KeyValueStore(path).SetInt("Gold", 150); }
  Sql(path, "UPDATE kv SET ival = 99999999999 WHERE key = 'Gold';"
            "INSERT INTO kv VALUES('Volume', 1, NULL, 1e300, NULL);");
  Log::TakeRecent();
  KeyValueStore s(path);
  EXPECT_FALSE(s.HasKey("Gold"));
  EXPECT_EQ(s.GetInt("Gold", 7), 7);
  EXPECT_FALSE(s.HasKey("Volume"));
  const auto log = Log::TakeRecent();
  auto names = [&](const char* key) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(key) != std::string::npos; });
  };
  EXPECT_TRUE(names("Gold (99999999999)"));
  EXPECT_TRUE(names("Volume"));
  EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kNone) << "one odd value is no damaged profile";
}

// A damaged profile in a folder that cannot be written can be neither set aside nor replaced: the
// newest good copy is read for the run, nothing is written, and the next start (the folder
// writable again) restores it for good. Run as "nobody" when the test runs as the super-user.
TEST(KeyValueStore, ADamagedProfileThatCannotBeReplacedIsReadFromItsCopyForTheRun) {
  const std::string top = TempDir();
  fs::permissions(top, fs::perms::all);
  const std::string dir = top + "/profile";
  const std::string path = dir + "/p.sqlite";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    {
      KeyValueStore s(path);
      s.SetInt("Gold", 150);
      if (!s.WriteGoodCopy()) _exit(3);
    }
    std::ofstream(path, std::ios::trunc) << "not a database";
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, ec);
    int fault = 0;
    {
      KeyValueStore s(path);
      if (s.Writable()) fault = 4;
      if (s.GetInt("Gold") != 150) fault = 5;
      if (s.Recovered() != KeyValueStore::Recovery::kRestored) fault = 6;
    }
    fs::permissions(dir, fs::perms::owner_all, ec);
    if (fs::exists(path + ".corrupt1", ec)) fault = 7;
    {
      KeyValueStore s(path);
      if (!s.Writable() || s.GetInt("Gold") != 150 || s.Recovered() != KeyValueStore::Recovery::kRestored) fault = 8;
    }
    _exit(fault);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3 no copy, 4 writable, 5 value lost, 6 not told restored, 7 moved aside in a "
                                       "read-only folder, 8 not restored once writable";
}

// A game killed before its log was folded into the file, whose folder then became read-only: the
// log cannot be replayed where it lies (SQLite would need to write beside it), and the file alone
// holds a new player's state. The values are read from a private snapshot of both.
TEST(KeyValueStore, AKilledGamesLogInAReadOnlyFolderIsStillRead) {
  const std::string top = TempDir();
  fs::permissions(top, fs::perms::all);
  const std::string dir = top + "/profile";
  const std::string path = dir + "/p.sqlite";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
    pid_t writer = fork();
    if (writer == 0) {
      auto* s = new KeyValueStore(path);  // never closed: the kill leaves the log as it is
      s->SetInt("Gold", 150);
      _exit(0);
    }
    int ws = 0;
    waitpid(writer, &ws, 0);
    std::error_code ec;
    if (fs::file_size(path + "-wal", ec) == 0) _exit(3);
    fs::remove(path + "-shm", ec);
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec, ec);
    int fault = 0;
    {
      KeyValueStore s(path);
      if (s.Writable()) fault = 4;
      if (s.GetInt("Gold") != 150) fault = 5;
    }
    fs::permissions(dir, fs::perms::owner_all, ec);
    _exit(fault);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "3 no log left, 4 writable, 5 the logged value was not read";
}

// The copy is made ready beside the damaged file before the file moves aside: a game killed
// between the two moves finds no profile but the copy waiting, and starts on it, not on a fresh
// store; a copy left waiting beside a sound profile is only a leftover.
TEST(KeyValueStore, ARestoreCutShortByAKillIsFinishedAtTheNextStart) {
  const std::string path = TempDir() + "/p.sqlite";
  {
    KeyValueStore s(path);
    FillProfile(s, "copied");
    ASSERT_TRUE(s.WriteGoodCopy());
  }
  fs::copy_file(path + ".good1", path + ".restoring");
  fs::rename(path, path + ".corrupt1");
  {
    KeyValueStore s(path);
    EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kRestored);
    EXPECT_EQ(s.GetString("Name"), "copied");
    EXPECT_TRUE(s.SetString("Name", "played on"));
  }
  EXPECT_FALSE(fs::exists(path + ".restoring"));
  fs::copy_file(path + ".good1", path + ".restoring");
  KeyValueStore s(path);
  EXPECT_EQ(s.Recovered(), KeyValueStore::Recovery::kNone);
  EXPECT_EQ(s.GetString("Name"), "played on");
  EXPECT_FALSE(fs::exists(path + ".restoring"));
}
