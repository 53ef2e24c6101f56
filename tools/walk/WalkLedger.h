// The walker's book of the player's coins and boosters: after each step it compares them with
// the step before and asks whether something the game itself records explains the change: an
// analytics event or crash-log line (popups announce their opening there), a store or ad
// network answer, a stored value that records a claim (the ticket level taken, the day of a
// daily gift, the star chests opened), or the button the walker pressed. A change nothing explains is a fault: coins
// that came from nowhere or went nowhere.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Json.h"

namespace walk {

class WalkLedger {
 public:
  struct Holdings {
    int gold = 0;
    std::array<int, 4> boosters{};  // hammer, cross, bomb, colour
    bool operator==(const Holdings&) const = default;
  };

  static Holdings Now();

  // Starts a step: the holdings and the journals' ends are taken as they are.
  void Begin(const std::string& action);
  // What the journals recorded since Begin, one line each, e.g. "event Stage_3_Clear",
  // "open Popup_MissionClear", "store ProcessPurchase complete", "ads Reward", "tap X".
  const std::vector<std::string>& Evidence();
  // Evidence the walker saw itself, e.g. "shown GetCoin" for a popup that came up.
  void Add(const std::string& line) { evidence_.push_back(line); }
  // Empty when the change since Begin is explained (or there is none), else what is missing.
  std::string Check();
  Holdings before() const { return before_; }

  // What the journals recorded, ever, of stage ends (for the walk's figures).
  int wins() const { return wins_; }
  int losses() const { return losses_; }

 private:
  void Collect();
  Holdings before_;
  engine::Json storedBefore_;  // the player's stored values when the step began
  uint64_t lastFrame_ = 0;
  bool started_ = false;
  std::vector<std::string> evidence_;
  int wins_ = 0;
  int losses_ = 0;
};

}  // namespace walk
