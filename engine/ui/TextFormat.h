// "{0} coins"-style formatting for translated texts: {n} takes the n-th argument, "{{" and "}}"
// give literal braces, and a placeholder without an argument stays as written so a translation
// with too many placeholders shows rather than breaks.
#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace engine::ui {

std::string FormatTextList(const std::string& format, const std::vector<std::string>& args);

template <class T> std::string ToFormatArg(const T& v) {
  std::ostringstream os;
  os << v;
  return os.str();
}
inline std::string ToFormatArg(const std::string& v) { return v; }
inline std::string ToFormatArg(const char* v) { return v ? v : ""; }

template <class... A> std::string FormatText(const std::string& format, const A&... args) {
  return FormatTextList(format, std::vector<std::string>{ToFormatArg(args)...});
}

}  // namespace engine::ui
