// SDL2, SDL2_ttf and SDL2_mixer, loaded when the game first calls one of their functions rather
// than when the process starts. A headless run (the auto-play, the batch test, the scripted
// driver) never opens a window, a font or the sound device, and mapping these three with their
// seventy-odd dependencies, each bound at load, was most of such a process's start. The game
// calls the libraries by their usual names: SdlForwarders.cpp defines each function it uses,
// with the header's own signature, as a call through the address found here.
#pragma once

namespace engine {

class SdlLibraries {
 public:
  enum class Library { Sdl, Ttf, Mixer };

  // The named function of the library, loading the library on the first call; null when the
  // library or the function is missing (logged once per library), so the caller's start-up
  // check fails as it would without a device.
  static void* Symbol(Library library, const char* name);
};

}  // namespace engine
