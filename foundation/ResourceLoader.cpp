/*
 * Holds the type-independent half of loading and saving: building resource and file names, writing
 * below one output folder, and sorting and logging what a read could not take. The template in the
 * header calls these in a fixed order: text is loaded and parsed, the record is read, SplitMissing
 * separates absent fields from bad ones, and then each group is logged. The output folder is the
 * one piece of shared state, and it applies to the loaders of all record types.
 */
#include "foundation/ResourceLoader.h"

#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace foundation {
namespace {

// A static inside the function is built on first use, so the folder can be set even while other
// globals are still being initialised.
std::string& OutputFolderOverride() {
  static std::string folder;
  return folder;
}

}  // namespace

void ResourceLoaderBase::SetOutputFolder(const std::string& folder) { OutputFolderOverride() = folder; }

std::string ResourceLoaderBase::OutputFolder() {
  return OutputFolderOverride().empty() ? std::string(".") : OutputFolderOverride();
}

// Stricter than a single path part needs: two dots in a row are refused anywhere, so "a..b" fails
// as well as "..". An empty name fails too, which is why WriteOutputFile tests for an empty folder
// separately.
bool ResourceLoaderBase::IsPlainName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return name.find("..") == std::string::npos;
}

// Names are checked before any path is built, because joining an absolute part with /= would
// replace the output folder instead of extending it.
bool ResourceLoaderBase::WriteOutputFile(const std::string& folder, const std::string& fileName,
                                         const std::string& contents) {
  if ((!folder.empty() && !IsPlainName(folder)) || !IsPlainName(fileName)) {
    engine::Log::Error("editor file refused (names must stay inside the output folder): folder '", folder,
                       "' file '", fileName, "'");
    return false;
  }
  std::filesystem::path p(OutputFolder());
  if (!folder.empty()) p /= folder;
  p /= fileName;
  bool ok = engine::WriteFileAtomic(p.string(), contents);
  if (ok) engine::Log::Info("wrote ", p.string());
  return ok;
}

std::string ResourceLoaderBase::Pad(int number, int width) {
  // Widened first, because the lowest int has no positive counterpart as an int. The sign is not
  // counted in width: -1 with width 4 gives five characters, and 12345 with width 4 stays whole.
  long long n = number;
  bool negative = n < 0;
  std::string digits = std::to_string(negative ? -n : n);
  if (static_cast<int>(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string ResourceLoaderBase::StageFileName(int stageNum) { return "MapData/" + Pad(stageNum, 4); }

std::string ResourceLoaderBase::PageFileName(int theme, int number) { return Pad(theme, 2) + "_" + Pad(number, 2); }

engine::Json ResourceLoaderBase::ParseText(const std::string& text) { return engine::ParseJson(text); }

std::optional<std::string> ResourceLoaderBase::LoadText(const std::string& name) {
  return engine::Resources::LoadText(name);
}

// Names at most eight fields to keep the log line short; with ten problems the line ends in ", ...
// (10 in all)".
void ResourceLoaderBase::LogMalformed(const std::string& source, const std::vector<std::string>& problems) {
  std::string fields;
  for (size_t i = 0; i < problems.size() && i < 8; ++i) fields += (i ? ", " : "") + problems[i];
  if (problems.size() > 8) fields += ", ... (" + std::to_string(problems.size()) + " in all)";
  engine::Log::Error(source, ": malformed field ", fields);
}

// A warning where LogMalformed gives an error, since a file that merely lacks fields still loads.
void ResourceLoaderBase::LogMissing(const std::string& source, const std::vector<std::string>& missing) {
  std::string fields;
  for (size_t i = 0; i < missing.size() && i < 8; ++i) fields += (i ? ", " : "") + missing[i];
  if (missing.size() > 8) fields += ", ... (" + std::to_string(missing.size()) + " in all)";
  engine::Log::Warning(source, ": missing field ", fields, "; the default stands in");
}

// Must run before the status is decided from problems, or a file with just a missing field would
// count as malformed. "tiles (missing)" goes to missing as "tiles"; other entries stay in problems
// in their old order.
void ResourceLoaderBase::SplitMissing(std::vector<std::string>& problems, std::vector<std::string>& missing) {
  static const std::string kMark = " (missing)";
  std::vector<std::string> rest;
  for (std::string& p : problems) {
    if (p.size() > kMark.size() && p.compare(p.size() - kMark.size(), kMark.size(), kMark) == 0)
      missing.push_back(p.substr(0, p.size() - kMark.size()));
    else
      rest.push_back(std::move(p));
  }
  problems = std::move(rest);
}

// Bytes that are not valid UTF-8 are written as the replacement character; the library's default
// would throw here.
std::string ResourceLoaderBase::Dump(const engine::Json& j) {
  return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace foundation
