// The process's memory made ready before play. A fresh process (each stage of the batch auto-play
// test is one) would otherwise meet its first play with a heap that has to grow page by page and
// code that has never run: every first touch of a page stops the play in the kernel, and on a
// virtual machine a few hundred of them cost a first play a fifth of its speed. Ready() has the
// kernel map the heap's pages writable, with a reserve beyond what is in use (glibc's allocator
// keeps it at the top; mimalloc is told to keep the pages it freed), makes private the pages a
// forked process still shares with its parent, and maps the code and data of the executable and
// its libraries (again in a forked process, which inherits none of those mappings), so that a
// play finds its memory in place. Later plays reuse what earlier ones freed; the reserve only
// spares the first its page faults.
#pragma once

#include <cstddef>

namespace engine {

class ProcessMemory {
 public:
  static constexpr size_t kDefaultReserve = size_t{2} << 20;
  // Safe to call more than once (again after loading tops the reserve up); does nothing where the
  // allocator or the kernel offers no such control (other platforms, sanitizer allocators).
  static void Ready(size_t reserveBytes = kDefaultReserve);
  // Bytes the calling thread's heap holds for live blocks (0 where unsupported), for the
  // benchmarks: the same question whichever allocator the game runs on.
  static size_t HeapInUse();
};

}  // namespace engine
