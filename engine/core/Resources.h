// The app's text assets, looked up by name below the assets folder ("MapData/0001" finds
// assets/MapData/0001.json). Names are resource names, not paths: anything that could leave the
// assets folder is refused. Also the one safe way to write a file: a temporary beside it, then a
// rename, so a crash never leaves half a file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
 public:
  // The assets root: the folder set by SetRoot (the command line), else GQ_ASSETS, else the
  // checkout's assets folder above the binary.
  static std::string Root();
  static void SetRoot(const std::string& root);
  // Whether the root is a folder the game can list and open files in; else false with what
  // cannot be read in error, for the start to stop on.
  static bool CheckRoot(std::string* error);
  // More folders looked in after the root, in the order added (test boards the game does not
  // ship); a name the root holds is always the root's.
  static void AddFolder(const std::string& folder);
  static void ClearFolders();
  static const std::vector<std::string>& Folders();
  // Text of the asset, trying the name as given and with .json, .txt and .bytes.
  static std::optional<std::string> LoadText(const std::string& name);
  static bool Exists(const std::string& name);
  // Names (without extension) of the assets in a folder of the root and the added folders,
  // sorted, each once.
  static std::vector<std::string> List(const std::string& folder);
  // File names (with extension) in that folder, sorted, each once.
  static std::vector<std::string> ListFiles(const std::string& folder);
  // A resource name is relative, free of "..", backslashes and NUL.
  static bool IsSafeName(const std::string& name);
};

// Creates or overwrites a file atomically through a temporary beside it, which a failure removes.
// Only a regular file is replaced (never a link, device or folder under that name). False, a log
// line and the reason in error on failure.
bool WriteFileAtomic(const std::string& path, const std::string& text, std::string* error = nullptr);

// Far above any file the game ships or writes (the largest, the texts, is a few hundred KB), and
// low enough that a device or a runaway file given in its place cannot exhaust the memory.
inline constexpr size_t kMaxReadBytes = size_t{8} << 20;
// The whole file, or nothing when it cannot be opened or holds more than maxBytes (logged with
// the path: a file that size is no file of ours).
std::optional<std::string> ReadFile(const std::string& path, size_t maxBytes = kMaxReadBytes);

}  // namespace engine
