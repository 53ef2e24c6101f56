// A quick reader of JSON text, for the game's data files read at start and at a stage's first
// load (animations, stages, obstacles, texts), where the general JSON library spends several
// times longer on its character-by-character lexer. It reads standard JSON into the same values
// the library makes (same number kinds, same order of keys, a repeated key's last value), and it
// gives up on what it does not read exactly as the library would: a \u escape, a number out of
// range, nesting past 256, and every flaw, so that the library then takes the text and answers
// as before. Its pieces (texts, punctuation) also serve readers of one fixed shape.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Json.h"

namespace engine {

class JsonTextReader {
 public:
  explicit JsonTextReader(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  // The whole text as one value, or nothing when the text is not one this reader takes.
  static std::optional<Json> Read(std::string_view text);

  // Skips white space, then takes `c` when it comes next.
  bool Take(char c);
  // Skips white space; true when `c` comes next (not taken).
  bool Peek(char c);
  // A string (quotes, escapes but \u, UTF-8 checked strictly).
  bool String(std::string& out);
  // True when only white space is left.
  bool AtEnd();

 private:
  static constexpr int kDeepest = 256;

  void Space();
  bool Value(Json& out, int depth);
  bool Number(Json& out);
  bool Word(std::string_view word);
  bool Utf8();

  const char* p_;
  const char* end_;
};

}  // namespace engine
