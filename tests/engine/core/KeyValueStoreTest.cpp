// The settings store: typed values, reopening, damaged, held and unwritable files, and a process
// killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/KeyValueStore.h"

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
