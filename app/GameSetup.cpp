#include "app/GameSetup.h"

#include <fstream>
#include <iostream>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"

bool SetUpGame(const AppOptions& o) {
  if (!o.dataDir.empty()) engine::KeyValueStore::SetDefaultPath(o.dataDir + "/prefs.sqlite");
  if (!o.assetsDir.empty()) engine::Resources::SetRoot(o.assetsDir);
  engine::Random::Seed(o.seed.value_or(0x5eed));
  return true;
}

int RunGame(const AppOptions& o) {
  if (!o.script.empty()) {
    if (o.script == "-") return engine::Driver::Get().RunScript(std::cin, std::cout) == 0 ? 0 : 1;
    std::ifstream in(o.script);
    if (!in) {
      std::cerr << "cannot read script " << o.script << "\n";
      return 2;
    }
    return engine::Driver::Get().RunScript(in, std::cout) == 0 ? 0 : 1;
  }
  int frames = o.frames >= 0 ? o.frames : 600;
  for (int i = 0; i < frames; ++i) engine::Runtime::Get().Step();
  return 0;
}
