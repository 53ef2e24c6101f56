// The layout check: walks the screens a player meets (the world map at the start, the middle and
// the end of the first theme, the stage lists, a stage with its panels and a chosen booster,
// every popup template, the shop's tabs, the settings) in every language and under notches of
// two depths, reads each screen's layout as the driver dumps it, and prints one JSON line per
// fault (screen, language, safe area, object, by how much) and a summary line. Non-zero exit on
// any fault. With --safe-area given, only that safe area is walked (set at start, as a phone
// reports it); otherwise none, then top insets of 200 and 280 pixels set through the driver.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

struct LayoutCheckOptions {
  std::vector<int> languages;       // empty: all 16
  std::vector<std::string> screens; // empty: all; names as the fault lines give them
  bool deviceSafeArea = false;      // the safe area came from the command line
  std::string screenshots;          // a folder: every screen looked at is also saved there
};

int RunLayoutCheck(const LayoutCheckOptions& options, std::ostream& out);
// The screen names the check walks, in order.
std::vector<std::string> LayoutCheckScreens();
