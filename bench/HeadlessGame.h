// The game as a headless benchmark process starts it once: player state, game data and scenes
// on a scratch profile of this process and the shipped assets, so that only the measured work is
// inside the timed loop.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/AppOptions.h"
#include "app/GameSetup.h"

class HeadlessGame {
 public:
  // `name` keeps the profiles of benchmarks run side by side apart.
  static void StartOnce(const std::string& name) {
    static bool started = false;
    if (started) return;
    started = true;
    const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = GQ_SOURCE_DIR "/assets";
    SetUpGame(o);
  }
};
