// The game executable: parses the command line and runs the chosen mode.
#include <iostream>

#include "app/AppOptions.h"
#include "app/AutoTest.h"
#include "app/GameSetup.h"

int main(int argc, char** argv) {
  AppOptions options = AppOptions::Parse(argc, argv);
  if (options.help) {
    std::cout << AppOptions::HelpText();
    return 0;
  }
  if (!options.errors.empty()) {
    for (auto& e : options.errors) std::cerr << e << "\n";
    std::cerr << "see --help\n";
    return 2;
  }
  // The batch sets the game up once, on a player state of its own, for all its stages.
  if (options.autotest) return RunAutoTestBatch(options);
  if (!SetUpGame(options)) return 2;
  return RunGame(options);
}
