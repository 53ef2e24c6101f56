// Test assets for the game data tests: the shipped assets folder, or a scratch folder of
// hand-written files that the resource loader reads instead for the length of one test.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Resources.h"

namespace foundation::testing {

inline std::string ShippedAssets() {
  if (const char* env = std::getenv("GQ_ASSETS"); env && *env) return env;
  return GQ_SOURCE_DIR "/assets";
}

// Points the resource loader at a fresh folder; files are added with Write.
class ScratchAssets {
 public:
  ScratchAssets() {
    if (const char* env = std::getenv("GQ_ASSETS")) saved_ = env, hadEnv_ = true;
    // The process id too: test processes run side by side and may place this object at the same address.
    root_ = std::filesystem::temp_directory_path() /
            ("gq_data_" + std::to_string(::getpid()) + "_" +
             std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "assets");
    ::setenv("GQ_ASSETS", (root_ / "assets").c_str(), 1);
    // Alone: no root set earlier in the process and no added folder of test boards.
    engine::Resources::SetRoot((root_ / "assets").string());
    folders_ = engine::Resources::Folders();
    engine::Resources::ClearFolders();
  }
  ~ScratchAssets() {
    engine::Resources::SetRoot("");
    for (const std::string& f : folders_) engine::Resources::AddFolder(f);
    if (hadEnv_) ::setenv("GQ_ASSETS", saved_.c_str(), 1);
    else ::unsetenv("GQ_ASSETS");
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    auto p = root_ / "assets" / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  // A copy of a shipped asset.
  void CopyShipped(const std::string& relative) const {
    auto p = root_ / "assets" / relative;
    std::filesystem::create_directories(p.parent_path());
    std::filesystem::copy_file(std::filesystem::path(hadEnv_ ? saved_ : std::string(GQ_SOURCE_DIR "/assets")) / relative, p,
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::filesystem::path Root() const { return root_; }
  std::filesystem::path Output() const {
    auto p = root_ / "out";
    std::filesystem::create_directories(p);
    return p;
  }

 private:
  std::filesystem::path root_;
  std::vector<std::string> folders_;
  std::string saved_;
  bool hadEnv_ = false;
};

}  // namespace foundation::testing
