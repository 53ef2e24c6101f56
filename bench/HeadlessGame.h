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
  // `name` keeps the profiles of benchmarks run side by side apart. `forStageProcesses` sets the
  // game up as the batch auto-play test does before it forks its stage processes (a new player's
  // state in memory, the services started): forks then neither write the profile's file nor find
  // each other's saves in it.
  static void StartOnce(const std::string& name, bool forStageProcesses = false) {
    static bool started = false;
    if (started) return;
    started = true;
    const auto dir = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    AppOptions o;
    o.headless = true;
    o.dataDir = dir.string();
    o.assetsDir = GQ_SOURCE_DIR "/assets";
    if (forStageProcesses) SetUpGameForStageProcesses(o);
    else SetUpGame(o);
  }
};
