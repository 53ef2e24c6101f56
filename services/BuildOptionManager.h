// Build options: the number of stages this build releases, from "releaseStage" in
// build_config.json (a test can fix another number), and the build's two flags: "isAPK" (locked
// stages in the grid list can be pressed, for test builds) and "isAdFree". Stage files are MapData/NNNN.json; a stage
// beyond releaseStage is not released even when its file is there, and a released stage without
// a file is reported once at start-up (it plays the base map). Header-only for now, so that
// nothing needs to link the services library to ask.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace services {

class BuildOptionManager {
 public:
  static constexpr int kHighestStage = 9999;

  // The released stage count; when build_config.json has no usable "releaseStage" (logged at
  // start-up by CheckStageFiles), the highest stage file stands in.
  static int releaseStage() {
    if (Override() >= 0) return Override();
    // The folder is listed only when the option is unusable.
    if (const std::optional<int> configured = ConfiguredReleaseStage()) return *configured;
    return HighestStageFile();
  }
  // A negative number returns to the build's own.
  static void OverrideReleaseStage(int stages) { Override() = stages; }

  // A flag missing from the file is off; one that is not true/false is off, with a log line.
  static bool IsAPK() { return Flag("isAPK"); }
  static bool IsAdFree() { return Flag("isAdFree"); }

  // Stage numbers with a stage file, ascending.
  static std::vector<int> StageFiles() {
    std::vector<int> out;
    for (const std::string& file : engine::Resources::ListFiles("MapData"))
      if (int n = StageNumberOfFile(file); n > 0) out.push_back(n);
    return out;
  }

  // One log line for the whole check: an unusable option, or the released stages without a file.
  static void CheckStageFiles() {
    auto configured = ConfiguredReleaseStage();
    if (!configured) {
      engine::Log::Error("build_config.json: \"releaseStage\" is missing or not a whole number from 0 to ",
                         kHighestStage, "; the highest stage file (", HighestStageFile(), ") stands in");
      return;
    }
    const std::vector<int> files = StageFiles();
    const int released = releaseStage();  // read once: each read parses the options file again
    std::string missing;
    int count = 0;
    for (int n = 1; n <= released; ++n) {
      if (std::binary_search(files.begin(), files.end(), n)) continue;
      if (++count <= 10) missing += (missing.empty() ? "" : ", ") + std::to_string(n);
    }
    if (count > 0)
      engine::Log::Error("build_config.json: releaseStage ", released, " but ", count,
                         " released stage(s) have no stage file (", missing, count > 10 ? ", ..." : "",
                         "); they play the base map");
  }

  // "0012.json" is stage 12; anything else (another extension, no extension, other names) is not
  // a stage file.
  static int StageNumberOfFile(const std::string& file) {
    if (file.size() != 9 || file.compare(4, 5, ".json") != 0) return 0;
    int n = 0;
    for (int i = 0; i < 4; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(file[i]))) return 0;
      n = n * 10 + (file[i] - '0');
    }
    return n;
  }

 private:
  static int& Override() {
    static int n = -1;
    return n;
  }
  static int HighestStageFile() {
    std::vector<int> files = StageFiles();
    return files.empty() ? 0 : files.back();
  }
  static bool Flag(const char* name) {
    auto text = engine::Resources::LoadText("build_config.json");
    if (!text) return false;
    engine::Json config = engine::ParseJson(*text);
    if (!config.is_object() || !config.contains(name)) return false;
    if (!config[name].is_boolean()) {
      engine::Log::Error("build_config.json: \"", name, "\" is not true or false; it counts as false");
      return false;
    }
    return config[name].get<bool>();
  }
  static std::optional<int> ConfiguredReleaseStage() {
    auto text = engine::Resources::LoadText("build_config.json");
    if (!text) return std::nullopt;
    engine::Json config = engine::ParseJson(*text);
    if (!config.is_object() || !config.contains("releaseStage")) return std::nullopt;
    auto n = engine::WholeInRange(config["releaseStage"], 0, kHighestStage);
    return n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
  }
};

}  // namespace services
