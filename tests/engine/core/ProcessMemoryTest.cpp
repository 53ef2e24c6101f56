// The process's memory made ready before play: a forked stage process finds the heap it shares
// with its parent already its own, and the heap's count of live bytes follows what is held.
// Builds whose allocator gives no such control (sanitizers) skip these.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/core/ProcessMemory.h"

namespace {

using engine::ProcessMemory;

// Sanitizer builds run on the sanitizers' allocator, which offers neither.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || !defined(__linux__)
constexpr bool kReadied = false;
#else
constexpr bool kReadied = true;
#endif

long PageFaults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

constexpr size_t kBlock = 4000;
constexpr int kBlocks = 1000;  // about a thousand pages

std::vector<char*> HoldBlocks() {
  std::vector<char*> blocks;
  for (int i = 0; i < kBlocks; ++i) {
    blocks.push_back(static_cast<char*>(std::malloc(kBlock)));
    std::memset(blocks.back(), 1, kBlock);
  }
  return blocks;
}

TEST(ProcessMemoryTest, HeldBlocksCountInTheHeapUntilFreed) {
  if (!kReadied) GTEST_SKIP() << "this build's allocator gives no count";
  const size_t before = ProcessMemory::HeapInUse();
  std::vector<char*> blocks = HoldBlocks();
  const size_t held = ProcessMemory::HeapInUse();
  EXPECT_GE(held, before + kBlocks * kBlock);
  for (char* b : blocks) std::free(b);
  EXPECT_LE(ProcessMemory::HeapInUse() + kBlocks * kBlock * 9 / 10, held);
}

// Writes to every held block in a forked process, readied first or not; the page faults taken.
long FaultsWritingInAChild(const std::vector<char*>& blocks, bool ready) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    if (ready) ProcessMemory::Ready();
    // Fresh blocks too, as a play makes them, on top of writing what the parent left.
    std::vector<void*> fresh;
    fresh.reserve(kBlocks);
    const long f0 = PageFaults();
    for (char* b : blocks) std::memset(b, 2, kBlock);
    for (int i = 0; i < kBlocks / 4; ++i) fresh.push_back(std::malloc(kBlock));
    for (void* b : fresh) std::memset(b, 3, kBlock);
    const long faults = PageFaults() - f0;
    const bool ok = ::write(fds[1], &faults, sizeof faults) == static_cast<ssize_t>(sizeof faults);
    ::_exit(ok ? 0 : 1);
  }
  ::close(fds[1]);
  long faults = -1;
  if (pid < 0 || ::read(fds[0], &faults, sizeof faults) != static_cast<ssize_t>(sizeof faults)) faults = -1;
  ::close(fds[0]);
  int status = 0;
  if (pid > 0) ::waitpid(pid, &status, 0);
  return faults;
}

TEST(ProcessMemoryTest, AForkedProcessReadiedWritesItsParentsHeapAndNewBlocksWithoutPageFaults) {
  if (!kReadied) GTEST_SKIP() << "this build's allocator gives no control";
  ProcessMemory::Ready();
  std::vector<char*> blocks = HoldBlocks();
  const long unready = FaultsWritingInAChild(blocks, false);
  const long ready = FaultsWritingInAChild(blocks, true);
  for (char* b : blocks) std::free(b);
  ASSERT_GE(unready, 0);
  ASSERT_GE(ready, 0);
  // Each shared page written is copied at its first write unless the process readied its memory.
  EXPECT_GT(unready, kBlocks / 2);
  EXPECT_LT(ready, 20) << "against " << unready << " unreadied";
}

}  // namespace
