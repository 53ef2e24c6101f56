/*
 * Turns a string or a code point into an open SDL_ttf font in three stages: decoded code points
 * choose a face, the face chooses a file path found by one scan of the font folders, and path plus
 * pixel size choose a handle in a cache. The scan and SDL_ttf itself both start on first need, so
 * callers make no setup call. The handles belong to the library, so a font pointer obtained here
 * is dead after the next Reset or SetSearchRoots.
 */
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

// Covers more than ideographs: Hangul, kana and the full-width forms count too. A full-width
// exclamation mark (0xFF01) therefore picks the CJK face and is taken as one em wide in
// GlyphAdvance's guess.
bool IsCjk(uint32_t cp) {
  return (cp >= 0x1100 && cp <= 0x11FF) || (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xA960 && cp <= 0xA97F) ||
         (cp >= 0xAC00 && cp <= 0xD7FF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
         (cp >= 0x20000 && cp <= 0x2FFFF);
}

bool IsThai(uint32_t cp) { return cp >= 0x0E00 && cp <= 0x0E7F; }

bool IsArabic(uint32_t cp) {
  return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) || (cp >= 0x08A0 && cp <= 0x08FF) ||
         (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
}

}  // namespace

uint32_t FontLibrary::NextCodePoint(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one; 0xED >> 4 is 14,
  // so two; 0xF0 >> 3 is 30, so three. A stray continuation byte such as 0x80 fits none and gives
  // -1.
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  // Also catches a sequence cut off by the end of the string. Moving on by one byte lets decoding
  // resume at the next one and keeps loops such as FaceFor's advancing.
  if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
    ++i;
    return 0xFFFD;
  }
  uint32_t cp = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
  // Six bits come from each following byte: for 0xC3 0xA9 the lead leaves 3, and (3 << 6) | 0x29
  // is 0xE9.
  for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  i += extra + 1;
  return cp;
}

FontLibrary::Face FontLibrary::FaceOf(char32_t c) {
  const auto cp = static_cast<uint32_t>(c);
  return IsCjk(cp) ? Face::Cjk : IsThai(cp) ? Face::Thai : IsArabic(cp) ? Face::Arabic : Face::Latin;
}

FontLibrary::Face FontLibrary::FaceFor(const std::string& utf8) {
  Face other = Face::Latin;
  for (size_t i = 0; i < utf8.size();) {
    const Face f = FaceOf(NextCodePoint(utf8, i));
    // CJK ends the search wherever it stands; a Thai or Arabic face is only remembered, because a
    // later CJK character still overrides it.
    if (f == Face::Cjk) return f;
    if (other == Face::Latin) other = f;
  }
  return other;
}

void FontLibrary::Discover() {
  if (discovered_) return;
  // Set before the search, so that one which finds nothing is not repeated at every lookup; Reset
  // allows another.
  discovered_ = true;
  std::vector<fs::path> roots(roots_.begin(), roots_.end());
  if (roots.empty()) {
    // Order matters: the scan keeps the first path seen for a file name, so a copy under
    // GQ_FONT_DIR hides a system font of the same name. Between different names the lists below
    // decide.
    if (const char* dir = std::getenv("GQ_FONT_DIR")) roots.emplace_back(dir);
    roots.emplace_back("/usr/share/fonts");
    roots.emplace_back("/usr/local/share/fonts");
    if (const char* home = std::getenv("HOME")) roots.emplace_back(fs::path(home) / ".fonts");
  }
  // Preferred file names, best first.
  const std::vector<std::string> latinNames{"DejaVuSans.ttf", "NotoSans-Regular.ttf", "LiberationSans-Regular.ttf"};
  const std::vector<std::string> cjkNames{"NotoSansCJK-Regular.ttc", "NotoSansCJKkr-Regular.otf",
                                          "NotoSansCJK-Medium.ttc", "NanumGothic.ttf", "NanumBarunGothic.ttf"};
  const std::vector<std::string> thaiNames{"NotoSansThai-Regular.ttf", "NotoSansThaiUI-Regular.ttf",
                                           "NotoLoopedThai-Regular.ttf"};
  const std::vector<std::string> arabicNames{"NotoSansArabic-Regular.ttf", "NotoNaskhArabic-Regular.ttf",
                                             "NotoKufiArabic-Regular.ttf"};
  std::map<std::string, std::string> found;
  for (const fs::path& root : roots) {
    // The error_code overloads report a bad folder instead of throwing; a missing root is skipped,
    // and a failed step ends the walk of that root alone.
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
  for (const std::string& n : thaiNames)
    if (found.count(n)) {
      thai_ = found[n];
      break;
    }
  for (const std::string& n : arabicNames)
    if (found.count(n)) {
      arabic_ = found[n];
      break;
    }
  if (!latin_.empty() && (thai_.empty() || arabic_.empty()))
    Log::Warning("no Noto Sans Thai or Noto Sans Arabic font found (Debian: fonts-noto-core); those texts use ",
                 latin_);
  if (latin_.empty() && cjk_.empty())
    Log::Error("no font found under the font folders (DejaVu Sans / Noto Sans CJK / Nanum Gothic); "
               "texts fall back to the built-in digits");
  else if (cjk_.empty())
    Log::Warning("no CJK font found; Korean, Japanese and Chinese texts use ", latin_);
  else if (latin_.empty())
    Log::Warning("no Latin font found; texts use ", cjk_);
  // Filled in after the log lines, which need to see the faces that were really missing. Latin
  // goes first: with a CJK font alone it takes that path and then passes it on to Thai and Arabic.
  if (latin_.empty()) latin_ = cjk_;
  if (cjk_.empty()) cjk_ = latin_;
  if (thai_.empty()) thai_ = latin_;
  if (arabic_.empty()) arabic_ = latin_;
}

float FontLibrary::GlyphAdvance(char32_t cp, float fontSize) {
  const Face face = FaceOf(cp);
  bool wide = face == Face::Cjk;
  // Fonts open at whole pixel sizes, so the advance is measured at the rounded size and scaled
  // back: at 12.4 the font is 12 px, and an advance of 6 becomes 6.2. The minimum of 1 keeps the
  // divisor from being zero.
  int px = std::max(1, static_cast<int>(std::lround(fontSize)));
  TTF_Font* f = Get().FontOf(face, px);
  int minx, maxx, miny, maxy, advance = 0;
  if (f && TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
    return advance * (fontSize / px);
  return fontSize * (wide ? 1.f : 0.55f);
}

const std::string& FontLibrary::PathOf(Face face) {
  Discover();
  switch (face) {
    case Face::Cjk: return cjk_;
    case Face::Thai: return thai_;
    case Face::Arabic: return arabic_;
    case Face::Latin: break;
  }
  return latin_;
}

bool FontLibrary::HasAnyFont() {
  Discover();
  // Testing latin_ is enough for a lone CJK font, whose path it has borrowed by now. It also turns
  // false once FontOf has failed to start SDL_ttf.
  return !latin_.empty();
}

TTF_Font* FontLibrary::FontFor(const std::string& utf8, int pixelSize) { return FontOf(FaceFor(utf8), pixelSize); }

TTF_Font* FontLibrary::FontOf(Face face, int pixelSize) {
  const std::string& path = PathOf(face);
  if (path.empty() || pixelSize <= 0) return nullptr;
  if (!ttfReady_) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      Log::Error("SDL_ttf failed to start: ", TTF_GetError());
      // With the paths empty and discovered_ still true, later calls stop at the path check above,
      // so the failed start is not retried or logged again until a Reset.
      latin_.clear();
      cjk_.clear();
      thai_.clear();
      arabic_.clear();
      return nullptr;
    }
    ttfReady_ = true;
  }
  // Keyed by path rather than face, so faces that fell back to the same file share one handle.
  auto key = std::make_pair(path, pixelSize);
  if (auto it = open_.find(key); it != open_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) Log::Error("cannot open font ", path, ": ", TTF_GetError());
  // The shaping script travels with the font; one path may serve two faces only as a fallback,
  // where the Latin face's plain shaping is the right one.
  if (f && face == Face::Thai && path != latin_) TTF_SetFontScriptName(f, "Thai");
  if (f && face == Face::Arabic && path != latin_) {
    TTF_SetFontScriptName(f, "Arab");
    TTF_SetFontDirection(f, TTF_DIRECTION_RTL);
  }
  // A failed open is stored as null too, so its error is logged once per path and size instead of
  // at every draw.
  open_[key] = f;
  return f;
}

void FontLibrary::SetSearchRoots(std::vector<std::string> roots) {
  Reset();
  roots_ = std::move(roots);
}

// Keeps roots_ and ttfReady_, so the next lookup scans the same folders without starting SDL_ttf
// again.
void FontLibrary::Reset() {
  for (auto& [k, f] : open_)
    if (f) TTF_CloseFont(f);
  open_.clear();
  discovered_ = false;
  latin_.clear();
  cjk_.clear();
  thai_.clear();
  arabic_.clear();
}

}  // namespace engine
