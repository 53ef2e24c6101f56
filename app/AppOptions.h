// The command line of the game executable, parsed once into plain values; every mode that
// ./play --help lists is one of these fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
  bool help = false;
  bool headless = false;
  std::string script;        // "-" for standard input
  std::optional<uint64_t> seed;
  std::string dataDir;       // the player's profile folder
  std::string assetsDir;
  std::vector<std::string> moreAssetsDirs;  // later --assets: looked in after assetsDir
  int frames = -1;           // headless: stop after this many frames
  int stage = 0;             // open this stage directly
  bool autoplay = false;
  int plays = 1;
  bool playsGiven = false;
  bool autotest = false;     // the batch auto-play test over stages from..to
  int from = 1;
  int to = 0;                // 0: up to the last released stage
  int jobs = 1;              // stages tested side by side, one process each
  double stageTimeout = 300; // a stage process that ends no play this many seconds is stopped
  int autotestStage = 0;     // one stage of the batch, in a process of its own
  bool fast = false;         // window: run as fast as the CPU allows
  std::string windowShot;    // window: after --frames N frames, the window's picture to this PNG
  bool editor = false;       // open the stage editor (on --stage N, else its stage list)
  std::string servicesFile;  // settings of the phone services' stand-ins
  std::string safeArea;      // the device's safe area "x,y,width,height" in pixels
  bool layoutCheck = false;  // walk the screens and report what does not fit
  std::vector<int> layoutLanguages;        // --languages 1,2,...: only these (layout check)
  std::vector<std::string> layoutScreens;  // --screens a,b,...: only these (layout check)
  std::string layoutShots;                 // --screenshots DIR: each screen saved (layout check)
  std::vector<std::string> errors;

  static AppOptions Parse(int argc, char** argv);
  static std::string HelpText();
};
