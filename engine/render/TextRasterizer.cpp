#include "engine/render/TextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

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

// Greedy word wrap by measured width.
std::vector<std::string> Wrap(TTF_Font* font, const std::string& line, int width) {
  std::vector<std::string> out;
  std::string cur;
  size_t i = 0;
  while (i <= line.size()) {
    size_t sp = line.find(' ', i);
    std::string word = line.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
    std::string trial = cur.empty() ? word : cur + " " + word;
    int w = 0, h = 0;
    TTF_SizeUTF8(font, trial.c_str(), &w, &h);
    if (w > width && !cur.empty()) {
      out.push_back(cur);
      cur = word;
    } else {
      cur = trial;
    }
    if (sp == std::string::npos) break;
    i = sp + 1;
  }
  out.push_back(cur);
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

art::Image TextRasterizer::Rasterize(const std::string& text, const TextStyle& style, int wrapWidth) {
  TTF_Font* font = FontLibrary::Get().FontFor(text, style.fontSize);
  if (!font) return BuiltinDigits(text, style);
  int ow = std::max(0, style.outlineWidth);
  std::vector<std::string> lines;
  for (const std::string& l : SplitLines(text)) {
    if (style.wrap && wrapWidth > 0) {
      for (std::string& w : Wrap(font, l, std::max(1, wrapWidth - 2 * ow))) lines.push_back(std::move(w));
    } else {
      lines.push_back(l);
    }
  }
  int lineH = TTF_FontLineSkip(font);
  std::vector<int> widths;
  int maxW = 1;
  for (const std::string& l : lines) {
    int w = 0, h = 0;
    if (!l.empty()) TTF_SizeUTF8(font, l.c_str(), &w, &h);
    widths.push_back(w);
    maxW = std::max(maxW, w);
  }
  int H = std::max(1, lineH * static_cast<int>(lines.size()));
  art::Image img(maxW + 2 * ow, H + 2 * ow);
  SDL_Color white{255, 255, 255, 255};
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].empty()) continue;
    int x = style.align == HAlign::Left ? 0 : style.align == HAlign::Center ? (maxW - widths[i]) / 2 : maxW - widths[i];
    int y = static_cast<int>(i) * lineH;
    if (ow > 0) {
      TTF_SetFontOutline(font, ow);
      SDL_Surface* o = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
      TTF_SetFontOutline(font, 0);
      BlendSurface(img, o, x, y, style.outlineColor);
      SDL_FreeSurface(o);
    }
    SDL_Surface* f = TTF_RenderUTF8_Blended(font, lines[i].c_str(), white);
    BlendSurface(img, f, x + ow, y + ow, style.color);
    SDL_FreeSurface(f);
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
