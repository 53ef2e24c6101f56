#include "engine/core/ProcessMemory.h"

#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#define GQ_PROCESS_MEMORY 1
#include <malloc.h>
#if GQ_MIMALLOC
#include <mimalloc.h>
#endif
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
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
// Other anonymous mappings up to this size (thread stacks, the allocator's own) have their pages
// in memory made private; larger ones are a library's buffers, left as they are.
constexpr unsigned long kMaxPrivateScan = 64ul << 20;

const unsigned long kPage = static_cast<unsigned long>(::sysconf(_SC_PAGESIZE));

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

void PopulateWrite(unsigned long from, unsigned long to) {
  if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
}

// Calls `run(from, to)` for each stretch of `m`'s pages that are in memory, asking the kernel a
// window at a time; returns false where it cannot tell.
template <class Run>
bool ForEachResidentRun(const Mapping& m, Run run) {
  constexpr unsigned long kWindowPages = 4096;
  std::vector<unsigned char> in(kWindowPages);
  unsigned long runFrom = 0;  // 0: not in a run
  for (unsigned long at = m.from; at < m.to; at += kWindowPages * kPage) {
    const unsigned long end = std::min(m.to, at + kWindowPages * kPage);
    if (::mincore(reinterpret_cast<void*>(at), end - at, in.data()) != 0) return false;
    for (unsigned long i = 0; at + i * kPage < end; ++i) {
      const unsigned long page = at + i * kPage;
      if ((in[i] & 1) && !runFrom) runFrom = page;
      if (!(in[i] & 1) && runFrom) {
        run(runFrom, page);
        runFrom = 0;
      }
    }
  }
  if (runFrom) run(runFrom, m.to);
  return true;
}

// Has the kernel make private the pages of `m` already in memory: in a forked process they are
// still its parent's, and the first write to each would stop the play for a copy. Pages never
// touched (most of a thread's stack, the unused end of a big buffer) stay unmapped.
void PopulateResident(const Mapping& m) { ForEachResidentRun(m, PopulateWrite); }

// A mapping the allocator carves its pages from: everything up to its last page in use is mapped
// writable, the holes it left between pages too (a play fills them first), and `reserve` bytes
// beyond, where a play's new pages go.
void PopulateHeap(const Mapping& m, size_t reserve) {
  unsigned long last = m.from;
  if (!ForEachResidentRun(m, [&last](unsigned long, unsigned long to) { last = to; })) return;
  PopulateWrite(m.from, std::min(m.to, last + reserve));
}

#if GQ_MIMALLOC
// The mappings that hold the calling thread's heap: those that one of its pages lies in.
std::vector<bool> HeapMappings(const std::vector<Mapping>& all) {
  struct Visit {
    const std::vector<Mapping>* all;
    std::vector<bool>* holds;
  };
  std::vector<bool> holds(all.size(), false);
  Visit visit{&all, &holds};
  // The visitor only marks: allocating while the heap is walked would change what is walked.
  ::mi_heap_visit_blocks(
      ::mi_heap_get_default(), false,
      [](const mi_heap_t*, const mi_heap_area_t* area, void*, size_t, void* arg) {
        const auto& v = *static_cast<Visit*>(arg);
        const auto at = reinterpret_cast<unsigned long>(area->blocks);
        const auto next = std::upper_bound(v.all->begin(), v.all->end(), at,
                                           [](unsigned long a, const Mapping& m) { return a < m.from; });
        if (next != v.all->begin() && at < std::prev(next)->to) (*v.holds)[std::prev(next) - v.all->begin()] = true;
        return true;
      },
      &visit);
  return holds;
}
#endif

// Maps the process's heap writable and, once in each process (a forked one does not inherit the
// mappings of its parent's files), the executable's and the shared libraries' code and constant
// data readable and their own data writable: a play otherwise meets each of those pages for the
// first time in the middle of its frames. The pages are the process's own or already read
// from disk, so this costs page tables and the few copies of the libraries' data only.
void Populate(size_t reserve) {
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
#if GQ_MIMALLOC
  const std::vector<bool> heap = HeapMappings(all);
#else
  const std::vector<bool> heap(all.size(), false);
#endif
  // Kernels without these calls answer EINVAL; the pages are then touched as before, in play.
  const Mapping* previous = nullptr;
  for (size_t i = 0; i < all.size(); ++i) {
    const Mapping& at = all[i];
    const bool isPrivate = at.perms[3] == 'p';
    const bool writable = at.perms[1] == 'w';
    const bool readable = at.perms[0] == 'r';
    const bool object = at.path[0] == '/' && std::find(objects.begin(), objects.end(), at.path) != objects.end();
    const bool objectTail = at.path[0] == '\0' && previous && previous->to == at.from && previous->path[0] == '/' &&
                            std::find(objects.begin(), objects.end(), previous->path) != objects.end() &&
                            at.to - at.from <= kMaxObjectTail;
    if (std::strcmp(at.path, "[heap]") == 0) Advise(at, MADV_POPULATE_WRITE);
    else if (heap[i] && readable && writable && isPrivate) PopulateHeap(at, reserve);
    else if (mapObjects && std::strcmp(at.path, "[stack]") == 0) Advise(at, MADV_POPULATE_WRITE);
    else if (mapObjects && readable && isPrivate && (object || objectTail))
      Advise(at, writable ? MADV_POPULATE_WRITE : MADV_POPULATE_READ);
    else if (at.path[0] == '\0' && readable && writable && isPrivate && at.to - at.from <= kMaxPrivateScan)
      PopulateResident(at);
    // A tail counts only right after its object's own last mapping.
    previous = at.path[0] == '/' ? &at : nullptr;
  }
  mappedIn = ::getpid();
}

}  // namespace

void ProcessMemory::Ready(size_t reserveBytes) {
  if (reserveBytes > static_cast<size_t>(kTrimThreshold) / 2) reserveBytes = static_cast<size_t>(kTrimThreshold) / 2;
#if GQ_MIMALLOC
  // mimalloc hands freed pages back to the kernel after a while, and each comes back with a page
  // fault when used again; the game's heap is small and reused play after play, so it is kept.
  ::mi_option_disable(mi_option_allow_decommit);
#else
  ::mallopt(M_MMAP_THRESHOLD, kMmapThreshold);
  ::mallopt(M_TRIM_THRESHOLD, kTrimThreshold);
  // Grows the top by a block larger than any free one and gives it back: it stays, untrimmed.
  if (::mallinfo2().keepcost < reserveBytes) {
    void* volatile block = std::malloc(reserveBytes);
    std::free(block);
  }
#endif
  Populate(reserveBytes);
}

size_t ProcessMemory::HeapInUse() {
#if GQ_MIMALLOC
  size_t bytes = 0;
  ::mi_heap_visit_blocks(
      ::mi_heap_get_default(), false,
      [](const mi_heap_t*, const mi_heap_area_t* area, void*, size_t, void* arg) {
        *static_cast<size_t*>(arg) += area->used * area->block_size;
        return true;
      },
      &bytes);
  return bytes;
#else
  const struct mallinfo2 info = ::mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

#else

void ProcessMemory::Ready(size_t) {}
size_t ProcessMemory::HeapInUse() { return 0; }

#endif

}  // namespace engine
