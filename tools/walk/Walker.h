// A random player: starts the game in this process on a profile of its own (fresh, or one whose
// next stage is N), boots it as the app boots, and then, step after step, taps something a real
// pointer can reach, presses back, or swaps on a stage's board (the hint move or a random one),
// all through the driver. After every step it checks that the game answered, that coins and
// boosters changed only with something that explains them, and, when the screen has not been
// left for a while, that some tap or the back key leaves it within 10 s of game time (a dead
// end otherwise). A call that a popup does not take is a fault of the step that sent it. The
// same seed walks the same way in a fresh process of the same build.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace walk {

struct WalkOptions {
  uint64_t seed = 1;
  int steps = 500;
  int startStage = 0;        // 0: a fresh profile; N: a profile whose next stage is N
  std::string profileDir;    // emptied first
  std::string assetsDir;
  int maxFaults = 5;         // the walk ends after this many faults
  // Each step's line ("step 12 tap Popup_Setup_AOS/CloseButton -> MainScene | ..."), when set.
  std::function<void(const std::string&)> trace;
  // Called with the game still running when the walk ends, e.g. to dump what is on screen.
  std::function<void()> atEnd;
};

struct WalkFault {
  int step = 0;
  std::string kind;    // "dead end", "coins", "no answer", "game error", "refused call"
  std::string detail;
  std::vector<std::string> recent;  // the steps that led there
};

struct WalkReport {
  uint64_t seed = 0;
  int startStage = 0;
  int steps = 0;
  int taps = 0, doubleTaps = 0, backs = 0, hintSwaps = 0, randomSwaps = 0, cellTaps = 0, waits = 0;
  int probes = 0, restarts = 0;
  int won = 0, lost = 0;
  double gameSeconds = 0;
  std::map<std::string, int> popups;  // popups met, by name: how many steps saw each
  std::map<std::string, int> scenes;
  std::map<std::string, int> warnings;  // distinct log warnings and errors, by text
  std::vector<WalkFault> faults;

  engine::Json ToJson() const;
};

class Walker {
 public:
  explicit Walker(WalkOptions options);
  WalkReport Run();

  // Seconds of game time within which some tap or the back key must leave a screen.
  static constexpr float kLeaveSeconds = 10.f;

 private:
  struct Impl;
  WalkOptions options_;
};

}  // namespace walk
