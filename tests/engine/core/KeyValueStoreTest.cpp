// The settings store: typed values, reopening, corruption and a process killed mid-write.
#include <gtest/gtest.h>
#include <signal.h>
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

TEST(KeyValueStore, AnUnreadableFileIsSetAsideAndAFreshStoreStarts) {
  std::string path = TempDir() + "/p.sqlite";
  { std::ofstream(path) << "this is not a database at all, just some text that is long enough to look like a header"; }
  KeyValueStore s(path);
  s.SetInt("a", 1);
  EXPECT_EQ(s.GetInt("a"), 1);
  EXPECT_TRUE(fs::exists(path + ".corrupt"));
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
