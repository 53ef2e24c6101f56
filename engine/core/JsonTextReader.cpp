/*
 * Reads JSON by recursive descent, with one cursor moving forward over characters the caller must
 * keep alive. The first character of a value picks its branch in Value, which calls itself for
 * members and items and leaves texts and numbers to String and Number. Values are built in place
 * inside their parent; when the outermost Value fails, Read drops the half-built result.
 */
#include "engine/core/JsonTextReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// ASCII that stands for itself inside a string.
constexpr auto kPlain = [] {
  // Bytes from 0x80 up stay false, so a run of plain characters stops there and Utf8 checks them.
  std::array<bool, 256> plain{};
  for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
  return plain;
}();

bool Digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<Json> JsonTextReader::Read(std::string_view text) {
  // The library skips a byte order mark at the start.
  if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.remove_prefix(3);
  JsonTextReader reader(text);
  Json out;
  // Text left after the value, as in `1 2`, fails the whole read.
  if (!reader.Value(out, 0) || !reader.AtEnd()) return std::nullopt;
  return out;
}

void JsonTextReader::Space() {
  while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
}

bool JsonTextReader::Take(char c) {
  Space();
  if (p_ == end_ || *p_ != c) return false;
  ++p_;
  return true;
}

bool JsonTextReader::Peek(char c) {
  Space();
  return p_ != end_ && *p_ == c;
}

bool JsonTextReader::AtEnd() {
  Space();
  return p_ == end_;
}

bool JsonTextReader::Value(Json& out, int depth) {
  // The outermost value has depth 0, so depth 256 is still read and 257 refused, which bounds the
  // stack the recursion uses.
  if (depth > kDeepest) return false;
  Space();
  if (p_ == end_) return false;
  switch (*p_) {
    case '{': {
      ++p_;
      out = Json::object();
      if (Take('}')) return true;
      auto& members = out.get_ref<Json::object_t&>();
      std::string key;
      do {
        if (!String(key) || !Take(':')) return false;
        // As the library does: a key given again keeps its place and takes the later value.
        Json& member = members[key];
        member = Json();
        // The reference stays good during the call, since nothing joins `members` until it
        // returns. After a comma the loop asks for another key, so `{"a":1,}` fails in String.
        if (!Value(member, depth + 1)) return false;
      } while (Take(','));
      return Take('}');
    }
    case '[': {
      ++p_;
      out = Json::array();
      if (Take(']')) return true;
      auto& items = out.get_ref<Json::array_t&>();
      do {
        // The new item is filled where it stands. In `[1,]` the second item meets `]`, which
        // Number refuses.
        if (!Value(items.emplace_back(), depth + 1)) return false;
      } while (Take(','));
      return Take(']');
    }
    case '"': {
      std::string text;
      if (!String(text)) return false;
      out = std::move(text);
      return true;
    }
    case 't':
      out = true;
      return Word("true");
    case 'f':
      out = false;
      return Word("false");
    case 'n':
      out = nullptr;
      return Word("null");
    default:
      return Number(out);
  }
}

// Checks the length before comparing, so a cut-off `tru` is never read past the end. `truex`
// passes here and fails at the caller's next check.
bool JsonTextReader::Word(std::string_view word) {
  if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
  p_ += word.size();
  return true;
}

bool JsonTextReader::Number(Json& out) {
  const char* start = p_;
  const bool negative = p_ != end_ && *p_ == '-';
  if (negative) ++p_;
  if (p_ == end_ || !Digit(*p_)) return false;
  // A leading zero stands alone: `01` stops after the 0, and the 1 then fails in the caller.
  if (*p_ == '0') {
    ++p_;
  } else {
    while (p_ != end_ && Digit(*p_)) ++p_;
  }
  const char* integerEnd = p_;
  // The spelling decides the kind, not the value: `1.0` and `1e2` become floats.
  bool whole = true;
  if (p_ != end_ && *p_ == '.') {
    whole = false;
    if (++p_ == end_ || !Digit(*p_)) return false;
    while (p_ != end_ && Digit(*p_)) ++p_;
  }
  if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
    whole = false;
    if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
    if (p_ == end_ || !Digit(*p_)) return false;
    while (p_ != end_ && Digit(*p_)) ++p_;
  }
  if (whole) {
    // The library keeps a whole number that fits as an unsigned or signed 64-bit integer.
    uint64_t magnitude = 0;
    for (const char* d = negative ? start + 1 : start; d != integerEnd; ++d) {
      const auto digit = static_cast<uint64_t>(*d - '0');
      // Tests before multiplying, so the sum cannot wrap: at 1844674407370955161 a next digit 5
      // gives exactly UINT64_MAX, while 6 is refused.
      if (magnitude > (UINT64_MAX - digit) / 10) return false;
      magnitude = magnitude * 10 + digit;
    }
    if (!negative) {
      out = static_cast<Json::number_unsigned_t>(magnitude);
      return true;
    }
    if (magnitude > static_cast<uint64_t>(INT64_MAX) + 1) return false;
    // The magnitude 2^63 has no positive int64_t to negate, so INT64_MIN is given directly.
    out = magnitude == static_cast<uint64_t>(INT64_MAX) + 1 ? INT64_MIN : -static_cast<Json::number_integer_t>(magnitude);
    return true;
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(start, p_, value);
  if (ec != std::errc() || end != p_ || !std::isfinite(value)) return false;
  out = static_cast<Json::number_float_t>(value);
  return true;
}

bool JsonTextReader::String(std::string& out) {
  out.clear();
  if (!Take('"')) return false;
  for (;;) {
    // Plain and multi-byte characters gather in one run, appended at once when a quote, a
    // backslash, a control character or the end stops it.
    const char* run = p_;
    for (;;) {
      while (p_ != end_ && kPlain[static_cast<unsigned char>(*p_)]) ++p_;
      if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x80) break;
      if (!Utf8()) return false;
    }
    out.append(run, p_);
    if (p_ == end_) return false;
    if (*p_ == '"') {
      ++p_;
      return true;
    }
    if (*p_ != '\\') return false;  // a control character
    if (++p_ == end_) return false;
    // Steps past the escape letter as it is read, so the next run starts after it.
    switch (*p_++) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      default: return false;
    }
  }
}

// One multi-byte UTF-8 character: no overlong forms, no surrogates, nothing past U+10FFFF.
bool JsonTextReader::Utf8() {
  // Reads without a bounds check; each branch tests `left` before looking at later bytes.
  auto byte = [this](ptrdiff_t i) { return static_cast<unsigned char>(p_[i]); };
  auto follows = [&byte](ptrdiff_t i) { return (byte(i) & 0xC0) == 0x80; };
  const unsigned char lead = byte(0);
  const ptrdiff_t left = end_ - p_;
  // Refuses stray continuation bytes, and 0xC0 and 0xC1, which could only spell ASCII in two
  // bytes.
  if (lead < 0xC2) return false;
  if (lead < 0xE0) {
    if (left < 2 || !follows(1)) return false;
    p_ += 2;
    return true;
  }
  if (lead < 0xF0) {
    if (left < 3 || !follows(1) || !follows(2)) return false;
    // E0 A0 80 is U+0800, the first character needing three bytes; ED A0 80 would be the surrogate
    // U+D800.
    if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F)) return false;
    p_ += 3;
    return true;
  }
  if (lead > 0xF4 || left < 4 || !follows(1) || !follows(2) || !follows(3)) return false;
  // F0 90 80 80 is U+10000 and F4 8F BF BF is U+10FFFF, the two ends of the four-byte range.
  if ((lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) > 0x8F)) return false;
  p_ += 4;
  return true;
}

}  // namespace engine
