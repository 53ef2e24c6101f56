// The fonts text is drawn with, found on the system at first use: DejaVu Sans for Latin, Greek
// and Cyrillic, Noto Sans CJK (or Nanum Gothic) for Korean, Japanese and Chinese, Noto Sans Thai
// and Noto Sans Arabic for those scripts. A string with CJK characters is drawn whole in the CJK
// face (it covers Latin too); otherwise Thai and Arabic stretches get their own face, shaped by
// SDL_ttf's HarfBuzz with the script set, Arabic right to left. Fonts are searched under the usual
// font folders (and GQ_FONT_DIR), never one fixed path; a missing face falls back to the Latin
// one with a log line; without any font texts fall back to the built-in digits, so scores and
// counters still show.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  enum class Face { Latin, Cjk, Thai, Arabic };

  static FontLibrary& Get();

  // Which face a string needs: any Hangul, kana or CJK ideograph picks the CJK face; else the
  // first Thai or Arabic character picks its face.
  static Face FaceFor(const std::string& utf8);
  // The face of one character when drawn in runs: Thai and Arabic letters their own, CJK the
  // CJK face, everything else Latin.
  static Face FaceOf(char32_t cp);
  // Decodes the UTF-8 code point at i and moves i past it; invalid bytes count as one U+FFFD.
  static uint32_t NextCodePoint(const std::string& utf8, size_t& i);
  // True for faces whose script runs right to left.
  static bool RightToLeft(Face face) { return face == Face::Arabic; }
  // A face's font at a pixel size with its shaping script and direction set; null without fonts.
  TTF_Font* FontOf(Face face, int pixelSize);
  // The font for a string at a pixel size; null when no font file was found (or TTF failed).
  TTF_Font* FontFor(const std::string& utf8, int pixelSize);
  const std::string& PathOf(Face face);
  // Advance of one code point in pixels at a font size, from the face that would draw it; a
  // rough em-based guess when there is no font. The interface's text layout plugs this in.
  static float GlyphAdvance(char32_t cp, float fontSize);
  bool HasAnyFont();
  // Forgets found files and open fonts.
  void Reset();
  // Searches only these folders from now on (empty: the usual ones).
  void SetSearchRoots(std::vector<std::string> roots);
  ~FontLibrary();

 private:
  FontLibrary() = default;
  void Discover();
  bool discovered_ = false;
  bool ttfReady_ = false;
  std::string latin_, cjk_, thai_, arabic_;
  std::vector<std::string> roots_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace engine
