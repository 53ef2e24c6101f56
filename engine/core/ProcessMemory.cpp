#include "engine/core/ProcessMemory.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define GQ_PROCESS_MEMORY 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#endif

namespace engine {

#if GQ_PROCESS_MEMORY

namespace {

#ifndef MADV_POPULATE_READ
#define MADV_POPULATE_READ 22
#endif
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

// Blocks up to this size come from the heap, so that they are reused play after play instead of
// being mapped and unmapped (and faulted in) each time.
constexpr int kMmapThreshold = 8 << 20;
// Freed memory at the top is kept up to this much (the reserve with room to spare); beyond it the
// heap is handed back as usual.
constexpr int kTrimThreshold = 16 << 20;

// Maps the process's heap writable and (once) the executable's own code, one call per mapping.
void Populate() {
  static bool codeMapped = false;
  char exe[PATH_MAX] = {};
  const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return;
  char line[PATH_MAX + 128];
  while (std::fgets(line, sizeof line, maps)) {
    unsigned long from = 0, to = 0;
    char perms[8] = {};
    if (std::sscanf(line, "%lx-%lx %7s", &from, &to, perms) != 3 || to <= from) continue;
    const char* path = std::strchr(line, '/');
    const bool heap = std::strstr(line, "[heap]") != nullptr;
    bool code = false;
    if (path && n > 0 && perms[2] == 'x') {
      const size_t len = std::strcspn(path, "\n");
      code = len == static_cast<size_t>(n) && std::strncmp(path, exe, len) == 0;
    }
    // Kernels without these calls answer EINVAL; the pages are then touched as before, in play.
    if (heap) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    else if (code && !codeMapped) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_READ);
  }
  std::fclose(maps);
  codeMapped = true;
}

}  // namespace

void ProcessMemory::Ready(size_t reserveBytes) {
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  ::mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  if (reserveBytes > static_cast<size_t>(kTrimThreshold) / 2) reserveBytes = static_cast<size_t>(kTrimThreshold) / 2;
  // Grows the top by a block larger than any free one and gives it back: it stays, untrimmed.
  if (::mallinfo2().keepcost < reserveBytes) {
    void* volatile block = std::malloc(reserveBytes);
    std::free(block);
  }
  Populate();
}

size_t ProcessMemory::TopReserve() { return ::mallinfo2().keepcost; }

#else

void ProcessMemory::Ready(size_t) {}
size_t ProcessMemory::TopReserve() { return 0; }

#endif

}  // namespace engine
