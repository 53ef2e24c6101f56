#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/FontLibrary.h"

namespace engine {

namespace {

uint8_t To8(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.f)); }

// Copies a TTF surface's coverage (its alpha) into `dst` at (ox, oy), painted in `color`.
void BlendSurface(art::Image& dst, SDL_Surface* surf, int ox, int oy, Color color) {
  if (!surf) return;
  SDL_Surface* s = surf;
  bool converted = false;
  if (surf->format->format != SDL_PIXELFORMAT_ARGB8888) {
    s = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0);
    converted = true;
    if (!s) return;
  }
  SDL_LockSurface(s);
  art::Color c(color.r, color.g, color.b, 1);
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      uint32_t a = row[x] >> 24;
      if (a) dst.BlendPixel(ox + x, oy + y, c, (a / 255.f) * color.a);
    }
  }
  SDL_UnlockSurface(s);
  if (converted) SDL_FreeSurface(s);
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '\n') lines.emplace_back();
    else if (ch != '\r') lines.back() += ch;
  }
  return lines;
}

uint32_t Decode(const std::string& s, size_t& i) { return FontLibrary::NextCodePoint(s, i); }

// Marks drawn on the letter before them; a line never breaks in front of one.
bool IsCombining(uint32_t cp) {
  return (cp >= 0x0300 && cp <= 0x036F) || cp == 0x0E31 || (cp >= 0x0E34 && cp <= 0x0E3A) ||
         (cp >= 0x0E47 && cp <= 0x0E4E) || (cp >= 0x064B && cp <= 0x065F) || cp == 0x0670;
}

// One stretch of a line drawn with one face.
struct Run {
  std::string text;
  FontLibrary::Face face;
};

// Directions of the characters of a right-to-left line, after the bidirectional algorithm's
// weak and neutral rules in their simple form: numbers (with the separators and signs inside and
// around them) read left to right; punctuation and spaces take the direction of the letters on
// both sides when they agree and the line's otherwise. Without this a sentence's full stop or a
// space beside a number lands on the wrong side of a word.
enum class Dir : uint8_t { L, R, EN, N };

bool IsNeutral(uint32_t cp) {
  if (cp < 0x80) return !((cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z'));
  return (cp >= 0x00A0 && cp <= 0x00BF) || cp == 0x00D7 || cp == 0x00F7 || (cp >= 0x2000 && cp <= 0x206F);
}
bool IsNumberSeparator(uint32_t cp) { return cp == ',' || cp == '.' || cp == ':' || cp == '/' || cp == '+' || cp == '-'; }
bool IsNumberSign(uint32_t cp) {
  return cp == '$' || cp == '%' || cp == '#' || cp == 0x00A2 || cp == 0x00A3 || cp == 0x00A5 || cp == 0x00B0 ||
         cp == 0x20AC;
}
uint32_t Mirrored(uint32_t cp) {
  switch (cp) {
    case '(': return ')';
    case ')': return '(';
    case '[': return ']';
    case ']': return '[';
    case '{': return '}';
    case '}': return '{';
    case '<': return '>';
    case '>': return '<';
    case 0x00AB: return 0x00BB;
    case 0x00BB: return 0x00AB;
    default: return cp;
  }
}

std::string Utf8(uint32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

// One character with the marks drawn on it.
struct Letter {
  std::string text;
  uint32_t cp = 0;
  FontLibrary::Face face = FontLibrary::Face::Latin;
  Dir dir = Dir::N;
};

std::vector<Letter> Letters(const std::string& line) {
  std::vector<Letter> out;
  for (size_t i = 0; i < line.size();) {
    const size_t from = i;
    const uint32_t cp = Decode(line, i);
    if (IsCombining(cp) && !out.empty()) {
      out.back().text += line.substr(from, i - from);
      continue;
    }
    Letter l{line.substr(from, i - from), cp, FontLibrary::FaceOf(cp), Dir::N};
    if (cp >= '0' && cp <= '9') l.dir = Dir::EN;
    else if (l.face == FontLibrary::Face::Arabic) l.dir = Dir::R;
    else if (!IsNeutral(cp)) l.dir = Dir::L;
    out.push_back(std::move(l));
  }
  return out;
}

// Whether a line reads right to left: its first letter (digits and signs aside) is Arabic.
bool ReadsRightToLeft(const std::vector<Letter>& letters) {
  for (const Letter& l : letters)
    if (l.dir == Dir::L || l.dir == Dir::R) return l.dir == Dir::R;
  return false;
}

// Every letter of a right-to-left line resolved to L, R or EN.
void Resolve(std::vector<Letter>& ls) {
  const int n = static_cast<int>(ls.size());
  // A single separator between two digits, and signs next to digits, belong to the number.
  for (int i = 1; i + 1 < n; ++i)
    if (ls[i].dir == Dir::N && IsNumberSeparator(ls[i].cp) && ls[i - 1].dir == Dir::EN && ls[i + 1].dir == Dir::EN)
      ls[i].dir = Dir::EN;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < n; ++i) {
      if (ls[i].dir != Dir::N || !IsNumberSign(ls[i].cp)) continue;
      const bool before = i > 0 && ls[i - 1].dir == Dir::EN, after = i + 1 < n && ls[i + 1].dir == Dir::EN;
      if (before || after) ls[i].dir = Dir::EN;
    }
  // A number after a left-to-right word is part of that word's stretch.
  Dir strong = Dir::R;
  for (Letter& l : ls) {
    if (l.dir == Dir::L || l.dir == Dir::R) strong = l.dir;
    else if (l.dir == Dir::EN && strong == Dir::L) l.dir = Dir::L;
  }
  // Neutrals between two stretches of one direction take it; others the line's (right to left).
  for (int i = 0; i < n;) {
    if (ls[i].dir != Dir::N) {
      ++i;
      continue;
    }
    int j = i;
    while (j < n && ls[j].dir == Dir::N) ++j;
    const Dir before = i == 0 ? Dir::R : (ls[i - 1].dir == Dir::L ? Dir::L : Dir::R);
    const Dir after = j == n ? Dir::R : (ls[j].dir == Dir::L ? Dir::L : Dir::R);
    for (int k = i; k < j; ++k) ls[k].dir = before == after ? before : Dir::R;
    i = j;
  }
}

// The runs of a line in the order they are drawn, left to right. A string the CJK face draws
// (or one with no Thai or Arabic letter) is one run, as before. Otherwise each Thai or Arabic
// stretch gets its own face, a space staying with the run it follows. A line whose first letter
// is Arabic reads right to left: its stretches are placed from the right, an Arabic run is
// shaped right to left by its font, a right-to-left run of signs is reversed (brackets turned),
// and numbers and Latin words inside keep reading left to right.
std::vector<Run> Runs(const std::string& line, FontLibrary::Face whole) {
  if (whole == FontLibrary::Face::Latin || whole == FontLibrary::Face::Cjk) return {{line, whole}};
  std::vector<Letter> letters = Letters(line);
  const bool rtl = ReadsRightToLeft(letters);
  auto addTo = [](std::vector<Run>& runs, const Letter& l) {
    if (!runs.empty() && (l.cp == ' ' || runs.back().face == l.face)) runs.back().text += l.text;
    else runs.push_back({l.text, l.cp == ' ' ? FontLibrary::Face::Latin : l.face});
  };
  if (!rtl) {
    std::vector<Run> runs;
    for (const Letter& l : letters) addTo(runs, l);
    return runs;
  }
  Resolve(letters);
  // Stretches of one direction, in reading order; each becomes runs by face.
  std::vector<std::vector<Run>> stretches;
  for (size_t i = 0; i < letters.size();) {
    const bool r = letters[i].dir == Dir::R;
    std::vector<Run> runs;
    for (; i < letters.size() && (letters[i].dir == Dir::R) == r; ++i) addTo(runs, letters[i]);
    if (r) {
      std::reverse(runs.begin(), runs.end());
      for (Run& run : runs) {
        if (run.face == FontLibrary::Face::Arabic) continue;
        std::vector<uint32_t> cps;
        for (size_t k = 0; k < run.text.size();) cps.push_back(Mirrored(Decode(run.text, k)));
        run.text.clear();
        for (auto it = cps.rbegin(); it != cps.rend(); ++it) run.text += Utf8(*it);
      }
    }
    stretches.push_back(std::move(runs));
  }
  std::vector<Run> out;
  for (auto it = stretches.rbegin(); it != stretches.rend(); ++it) out.insert(out.end(), it->begin(), it->end());
  return out;
}

// Says once per face and character when a font lacks a glyph, which would draw as an empty box.
void ReportMissingGlyphs(TTF_Font* font, const Run& run) {
  static std::set<std::pair<int, uint32_t>> reported;
  for (size_t i = 0; i < run.text.size();) {
    const uint32_t cp = Decode(run.text, i);
    if (cp <= ' ' || (cp >= 0x200B && cp <= 0x200F) || TTF_GlyphIsProvided32(font, cp)) continue;
    if (!reported.insert({static_cast<int>(run.face), cp}).second) continue;
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(cp));
    Log::Warning("font ", FontLibrary::Get().PathOf(run.face), " has no glyph for ", code, " in \"", run.text, "\"");
  }
}

struct Measured {
  int width = 0;
  int lineSkip = 0;
  int ascent = 0;
};

Measured Measure(const std::vector<Run>& runs, int size) {
  Measured m;
  for (const Run& r : runs) {
    TTF_Font* f = FontLibrary::Get().FontOf(r.face, size);
    if (!f) continue;
    int w = 0, h = 0;
    if (!r.text.empty()) TTF_SizeUTF8(f, r.text.c_str(), &w, &h);
    m.width += w;
    m.lineSkip = std::max(m.lineSkip, TTF_FontLineSkip(f));
    m.ascent = std::max(m.ascent, TTF_FontAscent(f));
  }
  return m;
}

// Where a line may break: after a space, and around every letter of a script written without
// spaces (Thai, CJK), never in front of a mark.
std::vector<std::string> BreakUnits(const std::string& line) {
  std::vector<std::string> units(1);
  bool prevTight = false, prevSpace = false;
  for (size_t i = 0; i < line.size();) {
    const size_t from = i;
    const uint32_t cp = Decode(line, i);
    const FontLibrary::Face face = FontLibrary::FaceOf(cp);
    const bool tight = face == FontLibrary::Face::Thai || face == FontLibrary::Face::Cjk;
    if (!IsCombining(cp) && !units.back().empty() && cp != ' ' && (prevSpace || tight || prevTight))
      units.emplace_back();
    units.back() += line.substr(from, i - from);
    if (!IsCombining(cp)) {
      prevTight = tight;
      prevSpace = cp == ' ';
    }
  }
  return units;
}

// Greedy wrap by measured width.
std::vector<std::string> Wrap(const std::string& line, FontLibrary::Face whole, int size, int width) {
  std::vector<std::string> out;
  std::string cur;
  auto trimmed = [](std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  };
  for (const std::string& unit : BreakUnits(line)) {
    const std::string trial = cur + unit;
    if (!cur.empty() && Measure(Runs(trimmed(trial), whole), size).width > width) {
      out.push_back(trimmed(cur));
      cur = unit;
    } else {
      cur = trial;
    }
  }
  out.push_back(trimmed(cur));
  return out;
}

// 3x5 blocks for digits and signs.
const char* Glyph(char c) {
  switch (c) {
    case '0': return "111101101101111";
    case '1': return "010110010010111";
    case '2': return "111001111100111";
    case '3': return "111001111001111";
    case '4': return "101101111001001";
    case '5': return "111100111001111";
    case '6': return "111100111101111";
    case '7': return "111001001001001";
    case '8': return "111101111101111";
    case '9': return "111101111001111";
    case '+': return "000010111010000";
    case '-': return "000000111000000";
    case 'x': case 'X': return "000101010101000";
    case '/': return "001001010100100";
    case ':': return "000010000010000";
    case '.': return "000000000000010";
    case ',': return "000000000010100";
    case '%': return "101001010100101";
    default: return nullptr;
  }
}

}  // namespace

std::vector<std::string> TextRasterizer::DrawnRuns(const std::string& line) {
  std::vector<std::string> out;
  for (const Run& r : Runs(line, FontLibrary::FaceFor(line))) out.push_back(r.text);
  return out;
}

art::Image TextRasterizer::BuiltinDigits(const std::string& text, const TextStyle& style) {
  int cell = std::max(1, style.fontSize / 6);
  int n = static_cast<int>(text.size());
  art::Image img(std::max(1, n * 4 * cell), 6 * cell);
  art::Color col(style.color.r, style.color.g, style.color.b, style.color.a);
  for (int i = 0; i < n; ++i) {
    const char* g = Glyph(text[i]);
    if (!g) continue;
    for (int gy = 0; gy < 5; ++gy)
      for (int gx = 0; gx < 3; ++gx)
        if (g[gy * 3 + gx] == '1')
          for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) img.BlendPixel(i * 4 * cell + gx * cell + x, cell / 2 + gy * cell + y, col);
  }
  return img;
}

namespace {

// The lines of a text as drawn, each with its runs and measures.
struct Laid {
  std::vector<std::string> lines;
  std::vector<std::vector<Run>> runs;
  std::vector<Measured> sizes;
  int maxW = 1, lineH = 0, ascent = 0, ow = 0;
};

Laid Lay(const std::string& text, FontLibrary::Face whole, const TextStyle& style, int wrapWidth) {
  Laid l;
  l.ow = std::max(0, style.outlineWidth);
  for (const std::string& line : SplitLines(text)) {
    if (style.wrap && wrapWidth > 0) {
      for (std::string& w : Wrap(line, whole, style.fontSize, std::max(1, wrapWidth - 2 * l.ow))) l.lines.push_back(std::move(w));
    } else {
      l.lines.push_back(line);
    }
  }
  const Measured empty = Measure({{" ", whole}}, style.fontSize);
  l.lineH = empty.lineSkip;
  l.ascent = empty.ascent;
  for (const std::string& line : l.lines) {
    l.runs.push_back(Runs(line, whole));
    l.sizes.push_back(line.empty() ? Measured{} : Measure(l.runs.back(), style.fontSize));
    l.maxW = std::max(l.maxW, l.sizes.back().width);
    l.lineH = std::max(l.lineH, l.sizes.back().lineSkip);
    l.ascent = std::max(l.ascent, l.sizes.back().ascent);
  }
  return l;
}

}  // namespace

TextExtent TextRasterizer::Measure(const std::string& text, const TextStyle& style, int wrapWidth) {
  TextExtent e;
  const FontLibrary::Face whole = FontLibrary::FaceFor(text);
  if (!FontLibrary::Get().FontOf(whole, style.fontSize)) {
    const int cell = std::max(1, style.fontSize / 6);
    e.width = e.inkWidth = std::max(1, static_cast<int>(text.size()) * 4 * cell);
    e.height = e.lineSkip = 6 * cell;
    e.lines = 1;
    return e;
  }
  const Laid l = Lay(text, whole, style, wrapWidth);
  e.inkWidth = l.maxW;
  e.lineSkip = l.lineH;
  e.lines = static_cast<int>(l.lines.size());
  e.width = l.maxW + 2 * l.ow;
  e.height = std::max(1, l.lineH * e.lines) + 2 * l.ow;
  e.measured = true;
  return e;
}

art::Image TextRasterizer::Rasterize(const std::string& text, const TextStyle& style, int wrapWidth) {
  const FontLibrary::Face whole = FontLibrary::FaceFor(text);
  if (!FontLibrary::Get().FontOf(whole, style.fontSize)) return BuiltinDigits(text, style);
  const Laid laid = Lay(text, whole, style, wrapWidth);
  const int ow = laid.ow, maxW = laid.maxW, lineH = laid.lineH, ascent = laid.ascent;
  const auto& lines = laid.lines;
  const auto& runs = laid.runs;
  const auto& sizes = laid.sizes;
  int H = std::max(1, lineH * static_cast<int>(lines.size()));
  art::Image img(maxW + 2 * ow, H + 2 * ow);
  SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    const int w = sizes[i].width;
    int x = style.align == HAlign::Left ? 0 : style.align == HAlign::Center ? (maxW - w) / 2 : maxW - w;
    const int top = static_cast<int>(i) * lineH;
    for (const Run& r : runs[i]) {
      TTF_Font* font = FontLibrary::Get().FontOf(r.face, style.fontSize);
      if (!font || r.text.empty()) continue;
      ReportMissingGlyphs(font, r);
      // Faces of one line share the baseline.
      const int y = top + ascent - TTF_FontAscent(font);
      if (ow > 0) {
        TTF_SetFontOutline(font, ow);
        SDL_Surface* o = TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
        TTF_SetFontOutline(font, 0);
        BlendSurface(img, o, x, y, style.outlineColor);
        SDL_FreeSurface(o);
      }
      SDL_Surface* f = TTF_RenderUTF8_Blended(font, r.text.c_str(), white);
      BlendSurface(img, f, x + ow, y + ow, style.color);
      SDL_FreeSurface(f);
      int rw = 0, rh = 0;
      TTF_SizeUTF8(font, r.text.c_str(), &rw, &rh);
      x += rw;
    }
  }
  return img;
}

Rect TextRasterizer::Place(const Rect& box, int w, int h, const TextStyle& style) {
  float x = style.align == HAlign::Left ? box.x
            : style.align == HAlign::Center ? box.x + (box.width - w) / 2
                                            : box.x + box.width - w;
  float y = style.valign == VAlign::Bottom ? box.y
            : style.valign == VAlign::Middle ? box.y + (box.height - h) / 2
                                             : box.y + box.height - h;
  return {std::round(x), std::round(y), float(w), float(h)};
}

std::string TextRasterizer::Key(const std::string& text, const TextStyle& s, int wrapWidth) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "|%d|%02x%02x%02x%02x|%02x%02x%02x%02x|%d|%d|%d", s.fontSize, To8(s.color.r),
                To8(s.color.g), To8(s.color.b), To8(s.color.a), To8(s.outlineColor.r), To8(s.outlineColor.g),
                To8(s.outlineColor.b), To8(s.outlineColor.a), s.outlineWidth, s.wrap ? wrapWidth : 0,
                static_cast<int>(s.align));
  return text + buf;
}

}  // namespace engine
