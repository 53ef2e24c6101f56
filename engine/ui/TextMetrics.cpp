/*
 * Measures and wraps UTF-8 text by decoding it to code points and adding up their advances.
 * Measure prefers the renderer's own result and falls back to Wrap and Width when an advance
 * provider is set, the size is below 1 or the renderer could not measure.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextRasterizer.h"

namespace engine::ui {
namespace {

// A function-local static is built on first use, so it is ready even for calls made during static
// initialization.
TextMetrics::AdvanceFn& Provider() {
  static TextMetrics::AdvanceFn fn;
  return fn;
}

bool IsWide(char32_t cp) {
  return (cp >= 0x1100 && cp <= 0x115F) || (cp >= 0x2E80 && cp <= 0xA4CF) || (cp >= 0xAC00 && cp <= 0xD7A3) ||
         (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFF60);
}

}  // namespace

void TextMetrics::SetAdvanceProvider(AdvanceFn fn) { Provider() = std::move(fn); }

float TextMetrics::Advance(char32_t cp, float fontSize) {
  if (Provider()) return Provider()(cp, fontSize);
  if (cp == U' ') return 0.3f * fontSize;
  if (IsWide(cp)) return fontSize;
  if (cp < 0x80) return 0.55f * fontSize;
  return 0.6f * fontSize;
}

std::u32string TextMetrics::Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xE4 >> 4 is 14, so three bytes. A stray
    // continuation byte gives 0.
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) {  // a broken byte shows as a replacement, never stops the text
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    // Each following byte adds six bits: 0xC3 0xA9 becomes (3 << 6) | 0x29 = 0xE9.
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += n;
  }
  return out;
}

// Reverses Decode, except that a broken byte comes back as the three bytes of U+FFFD.
std::string TextMetrics::Encode(const std::u32string& t) {
  std::string out;
  for (char32_t cp : t) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }
  return out;
}

float TextMetrics::Width(const std::string& utf8, float fontSize) {
  float w = 0, best = 0;
  for (char32_t cp : Decode(utf8)) {
    if (cp == U'\n') {
      best = std::max(best, w);
      w = 0;
      continue;
    }
    w += Advance(cp, fontSize);
  }
  // The last line has no newline to close it, so it is compared here.
  return std::max(best, w);
}

std::vector<std::string> TextMetrics::Wrap(const std::string& utf8, float fontSize, float maxWidth) {
  std::vector<std::string> lines;
  std::u32string text = Decode(utf8), line;
  float lineW = 0;
  size_t breakAt = std::u32string::npos;  // index in line after which a break may go
  auto flush = [&] {
    while (!line.empty() && line.back() == U' ') line.pop_back();
    lines.push_back(Encode(line));
    line.clear();
    lineW = 0;
    breakAt = std::u32string::npos;
  };
  for (char32_t cp : text) {
    if (cp == U'\n') {
      flush();
      continue;
    }
    float a = Advance(cp, fontSize);
    // A space never starts a new line; it may hang over the edge and flush trims it. The
    // empty-line test lets a character wider than maxWidth stand alone instead of producing blank
    // lines.
    if (maxWidth > 0 && !line.empty() && lineW + a > maxWidth && cp != U' ') {
      // The unfinished word moves down whole. At advance 1 and maxWidth 4, "aa bb" overflows at
      // the last b: "aa" is stored and the first b is carried over. With no break point, or one at
      // the very end, the whole line is flushed.
      if (breakAt != std::u32string::npos && breakAt < line.size()) {
        std::u32string rest = line.substr(breakAt);
        line.resize(breakAt);
        flush();
        while (!rest.empty() && rest.front() == U' ') rest.erase(rest.begin());
        line = rest;
        // flush reset the width, so the carried part is measured again.
        for (char32_t r : line) lineW += Advance(r, fontSize);
      } else {
        flush();
      }
    }
    line.push_back(cp);
    lineW += a;
    if (cp == U' ' || IsWide(cp)) breakAt = line.size();
  }
  // Empty text still yields one empty line, while a newline at the very end adds none.
  if (!line.empty() || lines.empty()) flush();
  return lines;
}

Vec2 TextMetrics::Measure(const std::string& utf8, float fontSize, float maxWidth) {
  // With the font at hand the text is measured as it is drawn: its lines broken where the
  // renderer breaks them, as wide as its letters; between lines the font's own line advance,
  // the last line counting the letters' height.
  if (!Provider() && fontSize >= 1) {
    TextStyle st;
    st.fontSize = static_cast<int>(std::lround(fontSize));
    st.outlineWidth = 0;
    st.wrap = maxWidth > 0;
    // Rounding down keeps the renderer's lines within maxWidth.
    const TextExtent e = TextRasterizer::Measure(utf8, st, maxWidth > 0 ? static_cast<int>(std::floor(maxWidth)) : 0);
    // Three lines with a skip of 20 at size 16 give 2 * 20 + 19.2 = 59.2.
    if (e.measured) return {float(e.inkWidth), float(e.lineSkip) * float(e.lines - 1) + LineHeight(fontSize)};
  }
  auto lines = Wrap(utf8, fontSize, maxWidth);
  float w = 0;
  for (auto& l : lines) w = std::max(w, Width(l, fontSize));
  return {w, LineHeight(fontSize) * float(lines.size())};
}

}  // namespace engine::ui
