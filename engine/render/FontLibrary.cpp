#include "engine/render/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

FontLibrary& FontLibrary::Get() {
  static FontLibrary lib;
  return lib;
}

FontLibrary::~FontLibrary() {
  // TTF may already be shut down at process end; close only while it still runs.
  if (TTF_WasInit()) Reset();
}

namespace {

// Decodes the next code point; invalid bytes count as one replacement character.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

bool IsCjk(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
         (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

}  // namespace

FontLibrary::Face FontLibrary::FaceFor(const std::string& utf8) {
  for (size_t i = 0; i < utf8.size();)
    if (IsCjk(NextCodePoint(utf8, i))) return Face::Cjk;
  return Face::Latin;
}

void FontLibrary::Discover() {
  if (discovered_) return;
  discovered_ = true;
  std::vector<fs::path> roots(roots_.begin(), roots_.end());
  if (roots.empty()) {
    if (const char* dir = std::getenv("GQ_FONT_DIR")) roots.emplace_back(dir);
    roots.emplace_back("/usr/share/fonts");
    roots.emplace_back("/usr/local/share/fonts");
    if (const char* home = std::getenv("HOME")) roots.emplace_back(fs::path(home) / ".fonts");
  }
  // Preferred file names, best first.
  const std::vector<std::string> latinNames{"DejaVuSans.ttf", "NotoSans-Regular.ttf", "LiberationSans-Regular.ttf"};
  const std::vector<std::string> cjkNames{"NotoSansCJK-Regular.ttc", "NotoSansCJKkr-Regular.otf",
                                          "NotoSansCJK-Medium.ttc", "NanumGothic.ttf", "NanumBarunGothic.ttf"};
  std::map<std::string, std::string> found;
  for (const fs::path& root : roots) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      std::string name = it->path().filename().string();
      if (!found.count(name)) found[name] = it->path().string();
    }
  }
  for (const std::string& n : latinNames)
    if (found.count(n)) {
      latin_ = found[n];
      break;
    }
  for (const std::string& n : cjkNames)
    if (found.count(n)) {
      cjk_ = found[n];
      break;
    }
  if (latin_.empty() && cjk_.empty())
    Log::Error("no font found under the font folders (DejaVu Sans / Noto Sans CJK / Nanum Gothic); "
               "texts fall back to the built-in digits");
  else if (cjk_.empty())
    Log::Warning("no CJK font found; Korean, Japanese and Chinese texts use ", latin_);
  else if (latin_.empty())
    Log::Warning("no Latin font found; texts use ", cjk_);
  if (latin_.empty()) latin_ = cjk_;
  if (cjk_.empty()) cjk_ = latin_;
}

float FontLibrary::GlyphAdvance(char32_t cp, float fontSize) {
  bool wide = IsCjk(static_cast<uint32_t>(cp));
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  // One representative string per face picks the same font the rasteriser will.
  TTF_Font* f = Get().FontFor(wide ? "\xea\xb0\x80" : "a", px);
  int minx, maxx, miny, maxy, advance = 0;
  if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
    return advance * (fontSize / px);
  return fontSize * (wide ? 1.f : 0.55f);
}

const std::string& FontLibrary::PathOf(Face face) {
  Discover();
  return face == Face::Cjk ? cjk_ : latin_;
}

bool FontLibrary::HasAnyFont() {
  Discover();
  return !latin_.empty();
}

TTF_Font* FontLibrary::FontFor(const std::string& utf8, int pixelSize) {
  const std::string& path = PathOf(FaceFor(utf8));
  if (path.empty() || pixelSize <= 0) return nullptr;
  if (!ttfReady_) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Log::Error("SDL_ttf failed to start: ", TTF_GetError());
      latin_.clear();
      cjk_.clear();
      return nullptr;
    }
    ttfReady_ = true;
  }
  auto key = std::make_pair(path, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) Log::Error("cannot open font ", path, ": ", TTF_GetError());
  open_[key] = f;
  return f;
}

void FontLibrary::SetSearchRoots(std::vector<std::string> roots) {
  Reset();
  roots_ = std::move(roots);
}

void FontLibrary::Reset() {
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
  open_.clear();
  discovered_ = false;
  latin_.clear();
  cjk_.clear();
}

}  // namespace engine
