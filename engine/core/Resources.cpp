#include "engine/core/Resources.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

std::string& RootOverride() {
  static std::string r;
  return r;
}

std::vector<std::string>& ExtraFolders() {
  static std::vector<std::string> f;
  return f;
}

// The root first, then the added folders.
std::vector<fs::path> SearchRoots() {
  std::vector<fs::path> roots{fs::path(Resources::Root())};
  for (const auto& f : ExtraFolders()) roots.emplace_back(f);
  return roots;
}

std::optional<fs::path> FindFile(const std::string& name) {
  for (const fs::path& root : SearchRoots()) {
    fs::path base = root / name;
    for (const char* ext : {"", ".json", ".txt", ".bytes"}) {
      fs::path p = base;
      p += ext;
      std::error_code ec;
      if (fs::is_regular_file(p, ec)) return p;
    }
  }
  return std::nullopt;
}

// Read with the system's directory calls: the stage folder is listed at every start, and the
// file system library builds and splits a whole path for each of its entries.
template <class NameOf>
std::vector<std::string> ListWith(const std::string& folder, NameOf nameOf) {
  std::vector<std::string> out;
  if (!folder.empty() && !Resources::IsSafeName(folder)) return out;
  for (const fs::path& root : SearchRoots()) {
    const std::string dir = (root / folder).string();
    DIR* d = ::opendir(dir.c_str());
    if (!d) continue;
    while (const dirent* e = ::readdir(d)) {
      bool file = e->d_type == DT_REG;
      // A link counts as what it points to, as does an entry of a file system that gives no type.
      if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
        struct stat st {};
        file = ::stat((dir + "/" + e->d_name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
      }
      if (file) out.push_back(nameOf(e->d_name));
    }
    ::closedir(d);
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::string ExeDir() {
  std::error_code ec;
  fs::path p = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(".") : p.parent_path().string();
}

}  // namespace

std::string Resources::Root() {
  if (!RootOverride().empty()) return RootOverride();
  if (const char* env = std::getenv("GQ_ASSETS"); env && *env) return env;
  // Walk up from the binary (build/<dir>/app/) to the checkout's assets folder, once: every
  // file looked up asks for the root.
  static const std::string found = [] {
    fs::path dir = ExeDir();
    for (int i = 0; i < 5 && !dir.empty(); ++i) {
      // An assets entry that cannot be looked at (no permission, a link that leads nowhere) is
      // the one meant all the same: CheckRoot then says what cannot be read.
      std::error_code ec;
      const fs::file_status st = fs::status(dir / "assets", ec);
      if (fs::is_directory(st) || (ec && fs::exists(fs::symlink_status(dir / "assets", ec))))
        return (dir / "assets").string();
      dir = dir.parent_path();
    }
    return std::string("assets");
  }();
  return found;
}

bool Resources::CheckRoot(std::string* error) {
  const std::string root = Root();
  auto fail = [&](const std::string& why) {
    if (error) *error = "the game's data folder " + root + " " + why;
    return false;
  };
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
  if (!S_ISDIR(st.st_mode)) return fail("is not a folder");
  DIR* d = ::opendir(root.c_str());
  if (!d) return fail(std::string("cannot be read (") + std::strerror(errno) + ")");
  ::closedir(d);
  // Listing is not reading: a folder one may list but not enter holds nothing the game can open.
  if (::access((root + "/.").c_str(), X_OK) != 0) return fail(std::string("cannot be entered (") + std::strerror(errno) + ")");
  return true;
}

void Resources::SetRoot(const std::string& root) { RootOverride() = root; }

void Resources::AddFolder(const std::string& folder) {
  if (std::find(ExtraFolders().begin(), ExtraFolders().end(), folder) == ExtraFolders().end())
    ExtraFolders().push_back(folder);
}

void Resources::ClearFolders() { ExtraFolders().clear(); }

const std::vector<std::string>& Resources::Folders() { return ExtraFolders(); }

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
  auto p = FindFile(name);
  return p ? ReadFile(p->string()) : std::nullopt;
}

bool Resources::Exists(const std::string& name) { return IsSafeName(name) && FindFile(name).has_value(); }

std::vector<std::string> Resources::List(const std::string& folder) {
  return ListWith(folder, [](const char* name) { return fs::path(name).stem().string(); });
}

std::vector<std::string> Resources::ListFiles(const std::string& folder) {
  return ListWith(folder, [](const char* name) { return std::string(name); });
}

std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // Read in pieces, never past the limit: a device or a pipe has no size to look at first.
  std::string out;
  char buf[64 * 1024];
  while (in) {
    in.read(buf, sizeof buf);
    const auto n = static_cast<size_t>(in.gcount());
    if (out.size() + n > maxBytes) {
      Log::Error("cannot read ", path, ": it holds more than ", maxBytes, " bytes, more than any file of the game");
      return std::nullopt;
    }
    out.append(buf, n);
  }
  if (in.bad()) return std::nullopt;
  return out;
}

bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error) {
  auto fail = [&](const std::string& why) {
    Log::Error("cannot write ", path, ": ", why);
    if (error) *error = why;
    return false;
  };
  std::error_code ec;
  fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  // Only a regular file is replaced: a link, device, folder or pipe under that name is left alone.
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
    return fail(S_ISLNK(st.st_mode) ? "it is a symbolic link" : "it is not a regular file");
  // A fresh temporary of our own beside it (O_EXCL: never a file or link already there).
  std::string tmp = path + ".XXXXXX";
  const int fd = ::mkstemp(tmp.data());
  if (fd < 0) return fail(std::string("no temporary file beside it (") + std::strerror(errno) + ")");
  bool ok = true;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  const int writeErrno = ok ? 0 : errno;
  ok = ok && ::fchmod(fd, 0644) == 0 && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(tmp.c_str());
    return fail(std::strerror(writeErrno ? writeErrno : errno));
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(tmp.c_str());
    return fail(std::string("cannot replace it (") + std::strerror(e) + ")");
  }
  return true;
}

}  // namespace engine
