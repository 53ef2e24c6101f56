// Build options: the number of stages this build releases. It equals the stage files the build
// ships (assets/MapData/NNNN.json, the highest number), so shipping a stage file releases the
// stage; a test can fix another number. Header-only for now, so that nothing needs to link the
// services library to ask.
#pragma once

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/core/Resources.h"

namespace services {

class BuildOptionManager {
 public:
  static int releaseStage() {
    if (Override() >= 0) return Override();
    int highest = 0;
    for (const auto& name : engine::Resources::List("MapData"))
      if (IsStageFileName(name)) highest = std::max(highest, std::stoi(name));
    return highest;
  }
  // A negative number returns to the shipped files.
  static void OverrideReleaseStage(int stages) { Override() = stages; }

 private:
  static int& Override() {
    static int n = -1;
    return n;
  }
  static bool IsStageFileName(const std::string& name) {
    if (name.size() != 4) return false;
    for (char ch : name)
      if (!std::isdigit(static_cast<unsigned char>(ch))) return false;
    return true;
  }
};

}  // namespace services
