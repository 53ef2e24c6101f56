/*
 * Finds library functions by name at run time through dlopen and dlsym. A request picks its
 * library's entry in a static table, opens the library if that was never attempted, then looks the
 * name up in the handle. The table is shared by the whole process, so one mutex is held across the
 * load and the lookup. A failed load is remembered, which makes later requests return null without
 * searching the disk again.
 */
#include "engine/sdl/SdlLibraries.h"

#include <dlfcn.h>

#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

// `tried` is kept apart from `handle` because a null handle alone cannot tell a library not yet
// asked for from one that failed to load.
struct Loaded {
  const char* const names[2];  // the run-time name first, the development link second
  void* handle = nullptr;
  bool tried = false;
};

// The enum value is used directly as the index, so the rows must stand in the order of `Library`:
// Sdl is 0, Ttf 1, Mixer 2. A new library needs its row at the matching place. The caller holds
// the lock while it uses the returned reference.
Loaded& Entry(SdlLibraries::Library library) {
  static Loaded libraries[] = {
      {{"libSDL2-2.0.so.0", "libSDL2.so"}},
      {{"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"}},
      {{"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}},
  };
  return libraries[static_cast<int>(library)];
}

// A function-local static is built on first use, so a lookup made during another file's static
// initialisation still finds a constructed mutex.
std::mutex& Lock() {
  static std::mutex m;
  return m;
}

}  // namespace

void* SdlLibraries::Symbol(Library library, const char* name) {
  // Held until return, so a second thread asking for the same library waits for the load to finish
  // and never sees `tried` set with the handle still undecided.
  std::lock_guard<std::mutex> lock(Lock());
  Loaded& lib = Entry(library);
  if (!lib.tried) {
    // Set before the attempt and never cleared: a library installed while the program runs is not
    // picked up until the next start.
    lib.tried = true;
    std::string why;
    // The first name that opens wins. RTLD_NOW binds everything during the load, so an unresolved
    // function fails here, where the next name can be tried, and not in the middle of a later
    // call. RTLD_LOCAL keeps the library's names out of the global scope, since the program
    // defines functions with the same names.
    for (const char* file : lib.names) {
      // Never closed: the addresses handed out stay valid for the whole run.
      lib.handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
      if (lib.handle) break;
      // dlerror describes the latest failure and clears it, so it is read before the next dlopen.
      // It may return null, in which case the file name stands in as the reason.
      const char* error = ::dlerror();
      why += std::string(why.empty() ? "" : "; ") + (error ? error : file);
    }
    // Logged only after both names failed, with both reasons joined by "; ". A development link
    // that opens after the run-time name failed leaves no message.
    if (!lib.handle) Log::Error("cannot load ", lib.names[0], " (", why, ")");
  }
  if (!lib.handle) return nullptr;
  void* symbol = ::dlsym(lib.handle, name);
  // This message comes with each failed lookup, as nothing is remembered per name here; callers
  // that keep the result, as the forwarders do, log it once per function.
  if (!symbol) Log::Error(lib.names[0], " has no ", name);
  return symbol;
}

}  // namespace engine
