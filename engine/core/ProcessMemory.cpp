#include "engine/core/ProcessMemory.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define GQ_PROCESS_MEMORY 1
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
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

// Anonymous mappings right after a loaded object's are its zeroed data; larger ones (thread
// stacks, big buffers) are left to be touched as used.
constexpr unsigned long kMaxObjectTail = 1ul << 20;

struct Mapping {
  unsigned long from = 0, to = 0;
  char perms[8] = {};
  char path[PATH_MAX] = {};  // "" for anonymous, "[heap]", "[stack]", or the file
};

bool ReadMapping(const char* line, Mapping& m) {
  if (std::sscanf(line, "%lx-%lx %7s", &m.from, &m.to, m.perms) != 3 || m.to <= m.from) return false;
  m.path[0] = '\0';
  if (const char* path = std::strpbrk(line, "/[")) {
    const size_t len = std::min(std::strcspn(path, "\n"), sizeof m.path - 1);
    std::memcpy(m.path, path, len);
    m.path[len] = '\0';
  }
  return true;
}

void Advise(const Mapping& m, int advice) { ::madvise(reinterpret_cast<void*>(m.from), m.to - m.from, advice); }

// Maps the process's heap writable and, once in each process (a forked one does not inherit the
// mappings of its parent's files), the executable's and the shared libraries' code and constant
// data readable and their own data writable: a play otherwise meets each of those pages for the
// first time in the middle of its frames. The pages are the process's own or already read
// from disk, so this costs page tables and the few copies of the libraries' data only.
void Populate() {
  static pid_t mappedIn = 0;
  const bool mapObjects = mappedIn != ::getpid();
  FILE* maps = std::fopen("/proc/self/maps", "r");
  if (!maps) return;
  std::vector<Mapping> all;
  std::vector<std::string> objects;  // files mapped executable: the executable and its libraries
  char line[PATH_MAX + 128];
  Mapping m;
  while (std::fgets(line, sizeof line, maps))
    if (ReadMapping(line, m)) {
      all.push_back(m);
      if (m.path[0] == '/' && m.perms[2] == 'x' && std::find(objects.begin(), objects.end(), m.path) == objects.end())
        objects.emplace_back(m.path);
    }
  std::fclose(maps);
  // Kernels without these calls answer EINVAL; the pages are then touched as before, in play.
  const Mapping* previous = nullptr;
  for (const Mapping& at : all) {
    const bool isPrivate = at.perms[3] == 'p';
    const bool writable = at.perms[1] == 'w';
    const bool readable = at.perms[0] == 'r';
    const bool object = at.path[0] == '/' && std::find(objects.begin(), objects.end(), at.path) != objects.end();
    const bool objectTail = at.path[0] == '\0' && previous && previous->to == at.from && previous->path[0] == '/' &&
                            std::find(objects.begin(), objects.end(), previous->path) != objects.end() &&
                            at.to - at.from <= kMaxObjectTail;
    if (std::strcmp(at.path, "[heap]") == 0) Advise(at, MADV_POPULATE_WRITE);
    else if (mapObjects && std::strcmp(at.path, "[stack]") == 0) Advise(at, MADV_POPULATE_WRITE);
    else if (mapObjects && readable && isPrivate && (object || objectTail))
      Advise(at, writable ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
    // A tail counts only right after its object's own last mapping.
    previous = at.path[0] == '/' ? &at : nullptr;
  }
  mappedIn = ::getpid();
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
