#include "engine/core/Resources.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string& RootOverride() {
  static std::string r;
  return r;
}

std::string ExeDir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

}  // namespace

std::string Resources::Root() {
  if (const char* env = std::getenv("GQ_ASSETS"); env && *env) return env;
  if (!RootOverride().empty()) return RootOverride();
  // Walk up from the binary (build/<dir>/app/) to the checkout's assets folder.
  fs::path dir = ExeDir();
  for (int i = 0; i < 5 && !dir.empty(); ++i) {
    if (fs::is_directory(dir / "assets")) return (dir / "assets").string();
    dir = dir.parent_path();
  }
  return "assets";
}

void Resources::SetRoot(const std::string& root) { RootOverride() = root; }

bool Resources::IsSafeName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  for (const auto& part : fs::path(name)) {
    if (part == "..") return false;
  }
  return true;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
  if (!IsSafeName(name)) {
    Log::Warning("resource name refused: ", name);
    return std::nullopt;
  }
  fs::path base = fs::path(Root()) / name;
  for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
    fs::path p = base;
    p += ext;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return ReadFile(p.string());
  }
  return std::nullopt;
}

bool Resources::Exists(const std::string& name) {
  if (!IsSafeName(name)) return false;
  fs::path base = fs::path(Root()) / name;
  for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
    fs::path p = base;
    p += ext;
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return true;
  }
  return false;
}

std::vector<std::string> Resources::List(const std::string& folder) {
  std::vector<std::string> out;
  if (!folder.empty() && !IsSafeName(folder)) return out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(Root()) / folder, ec)) {
    if (e.is_regular_file()) out.push_back(e.path().stem().string());
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

bool WriteFileAtomic(const std::string& path, const std::string& text) {
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  std::string tmp = path + ".tmp" + std::to_string(::getpid());
  {
    FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
      Log::Error("cannot write ", path);
      return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    ok = std::fflush(f) == 0 && ok;
    ok = ::fsync(fileno(f)) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
      fs::remove(tmp, ec);
      Log::Error("cannot write ", path);
      return false;
    }
  }
  fs::rename(tmp, target, ec);
  if (ec) {
    fs::remove(tmp, ec);
    Log::Error("cannot replace ", path, ": ", ec.message());
    return false;
  }
  return true;
}

}  // namespace engine
