/*
 * Builds the result in one pass from left to right; inserted arguments are not scanned again, so
 * braces inside them stay literal.
 */
#include "engine/ui/TextFormat.h"

namespace engine::ui {

std::string FormatTextList(const std::string& f, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(f.size() + 16);
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    if (c == '{' && i + 1 < f.size() && f[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') {
      out += '}';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = f.find('}', i);
      // Requires one to three characters between the braces, which also keeps std::stoul within
      // range once they are known to be digits.
      if (close != std::string::npos && close > i + 1 && close - i <= 4) {
        std::string num = f.substr(i + 1, close - i - 1);
        bool digits = num.find_first_not_of("0123456789") == std::string::npos;
        if (digits) {
          size_t n = std::stoul(num);
          if (n < args.size()) {
            out += args[n];
            i = close;
            continue;
          }
        }
      }
    }
    // Anything that was not a valid placeholder lands here and is copied unchanged, one character
    // at a time.
    out += c;
  }
  return out;
}

}  // namespace engine::ui
