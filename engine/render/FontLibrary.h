// The fonts text is drawn with, found on the system at first use: DejaVu Sans for Latin, Greek
// and Cyrillic, Noto Sans CJK (or Nanum Gothic) for Korean, Japanese and Chinese, chosen per
// string by its characters. Fonts are searched under the usual font folders (and GQ_FONT_DIR),
// never one fixed path; without any font a clear log line says so and texts fall back to the
// built-in digits, so scores and counters still show.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct _TTF_Font;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary {
 public:
  enum class Face { Latin, Cjk };

  static FontLibrary& Get();

  // Which face a string needs: any Hangul, kana or CJK ideograph picks the CJK face.
  static Face FaceFor(const std::string& utf8);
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
  std::string latin_, cjk_;
  std::vector<std::string> roots_;
  std::map<std::pair<std::string, int>, TTF_Font*> open_;
};

}  // namespace engine
