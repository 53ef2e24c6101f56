// Purchases survive the process being killed at any moment: the real executable buys coin pack 0
// again and again on one profile and is killed at random moments of the purchase; at the end
// every purchase the store charged has been granted exactly once. The same runs show that no key
// (the settings store's private text and salts, the ad network's key) reaches any output or file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/Json.h"

namespace {

namespace fs = std::filesystem;

const char* kPrefsKeys = "KillTestPrivate0001,SaltKillAlpha,SaltKillBravo,SaltKillCharlie,SaltKillDelta,SaltKillEcho";
const std::string kAdKey = std::string(70, 'q') + "KillTestAdKey_01";

class ServicesKillTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("gq_kill_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "services.json") << engine::Json{{"keys", {{"ad_sdk", kAdKey}}}}.dump();
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Starts the game on the profile with the script on its standard input; its output goes to out.
  pid_t Launch(const std::string& script, const fs::path& out) {
    std::ofstream(dir_ / "in.jsonl") << script;
    pid_t child = fork();
    if (child == 0) {
      int in = ::open((dir_ / "in.jsonl").c_str(), O_RDONLY);
      int o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      int devnull = ::open("/dev/null", O_WRONLY);
      dup2(in, 0);
      dup2(o, 1);
      dup2(devnull, 2);
      setenv("GQ_PREFS_KEYS", kPrefsKeys, 1);
      execl(GQ_GAME_BINARY, GQ_GAME_BINARY, "--data-dir", (dir_ / "profile").c_str(), "--services",
            (dir_ / "services.json").c_str(), "--headless", "--script", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

std::string PurchaseScript(const char* answer) {
  std::string s = "{\"do\":\"service\",\"name\":\"store\",\"set\":{\"purchase\":\"" + std::string(answer) + "\"}}\n";
  s += "{\"do\":\"frames\",\"n\":5}\n{\"do\":\"buy\",\"item\":0}\n";
  for (int i = 0; i < 8; ++i) s += "{\"do\":\"frames\",\"n\":1}\n";
  return s + "{\"do\":\"frames\",\"n\":20}\n";
}

}  // namespace

TEST_F(ServicesKillTest, KilledDuringPurchasesTheGameGrantsEveryChargedPurchaseOnceAndLeaksNoKey) {
  std::string outputs;
  // One run to the end, to spread the kills over the time a run takes.
  auto begin = std::chrono::steady_clock::now();
  pid_t first = Launch(PurchaseScript("granted"), dir_ / "out0.jsonl");
  int status = 0;
  waitpid(first, &status, 0);
  const auto runTime = std::chrono::steady_clock::now() - begin;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  outputs += Read(dir_ / "out0.jsonl");

  std::mt19937 rng(20261226);
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(runTime).count();
  for (int i = 1; i <= 20; ++i) {
    const fs::path out = dir_ / ("out" + std::to_string(i) + ".jsonl");
    pid_t child = Launch(PurchaseScript(i % 3 == 0 ? "pending" : "granted"), out);
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<long long>(0, micros)(rng)));
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    outputs += Read(out);
  }

  pid_t last = Launch("{\"do\":\"frames\",\"n\":20}\n{\"do\":\"dump\"}\n", dir_ / "last.jsonl");
  waitpid(last, &status, 0);
  const std::string lastText = Read(dir_ / "last.jsonl");
  outputs += lastText;
  std::istringstream lines(lastText);
  std::string line, dumpLine;
  while (std::getline(lines, line)) dumpLine = line;
  engine::Json dump = engine::ParseJson(dumpLine);
  ASSERT_TRUE(dump.contains("services")) << dumpLine.substr(0, 400);
  const int charged = dump["services"]["store"]["charged"].get<int>();
  EXPECT_GE(charged, 1);
  EXPECT_EQ(dump["player"]["Gold"].get<long long>(), 255000LL * charged) << "every charge granted once";
  EXPECT_TRUE(dump["services"]["store"]["unconfirmed"].empty());

  std::string everything = outputs + Read(dir_ / "profile" / "analytics.jsonl") +
                           Read(dir_ / "profile" / "services" / "store.json");
  std::stringstream keys(kPrefsKeys);
  std::string key;
  while (std::getline(keys, key, ',')) EXPECT_EQ(everything.find(key), std::string::npos) << key;
  EXPECT_EQ(everything.find(kAdKey), std::string::npos);
}
