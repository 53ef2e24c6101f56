// The quick JSON reader against the JSON library: every text it takes must come out as the
// library reads it (values, number kinds, key order), and what it gives up on must still parse
// (or fail) as before through ParseJson.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Json.h"
#include "engine/core/JsonTextReader.h"

using namespace engine;

namespace {

// The value with every number's kind spelled out, so 1, 1u and 1.0 differ.
std::string Spelled(const Json& j) {
  // Containers are spelled by recursion in the order they are iterated, so a different key order
  // gives different text. {"a":1,"b":-7} becomes {a:u1,b:i-7,}.
  std::string s;
  switch (j.type()) {
    case Json::value_t::object:
      s = "{";
      for (const auto& [k, v] : j.items()) s += k + ":" + Spelled(v) + ",";
      return s + "}";
    case Json::value_t::array:
      s = "[";
      for (const auto& v : j) s += Spelled(v) + ",";
      return s + "]";
    case Json::value_t::number_unsigned: return "u" + j.dump();
    case Json::value_t::number_integer: return "i" + j.dump();
    case Json::value_t::number_float: return "f" + j.dump();
    // A failed parse has a spelling of its own, so two readers that both reject a text compare
    // equal.
    case Json::value_t::discarded: return "discarded";
    default: return j.dump();
  }
}

// The last argument turns exceptions off, so bad text comes back as a discarded value rather than
// being thrown.
std::string Library(const std::string& text) { return Spelled(Json::parse(text, nullptr, false)); }

}  // namespace

TEST(JsonTextReader, ReadsWhatItTakesAsTheLibraryDoesAndLeavesTheRestToIt) {
  struct Case {
    const char* what;
    std::string text;
    // False means the quick reader must hand the text over, not that the text is bad: a unicode
    // escape is valid JSON and still expected to be left to the library.
    bool taken;
  };
  // Several pairs sit on either side of a limit. 18446744073709551615 is the largest unsigned
  // 64-bit number and is taken, one more is not; likewise -9223372036854775808 and one less.
  const Case cases[] = {
      {"nested values", R"({"a":1,"b":[true,false,null],"c":{"d":"e","f":[]},"g":{}})", true},
      {"number kinds", "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808]", true},
      {"fractions and exponents", "[1.5, -1.5e3, 1E+2, 1e-2, 0.1, 123456789.123456789, 5e-324, 2.5E-3, -0.0]", true},
      {"a key given again", R"({"a":1,"b":2,"a":[3]})", true},
      {"escapes", R"(["\"\\\/\b\f\n\r\t", "x\\y"])", true},
      {"multi-byte text", "[\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"]", true},
      {"white space all round", " \t\r\n{ \"a\" :\n[ 1 ,\t2 ] } \n", true},
      {"a byte order mark", "\xEF\xBB\xBF{\"a\":1}", true},
      {"a bare value", "  42 ", true},
      {"a unicode escape", R"(["caf\u00e9", "\ud83d\ude00"])", false},
      {"a whole number past 64 bits", "[18446744073709551616]", false},
      {"a negative past 64 bits", "[-9223372036854775809]", false},
      {"a float past double", "[1e400]", false},
      {"nesting past the reader's depth", std::string(300, '[') + std::string(300, ']'), false},
      {"a trailing comma", R"({"a":1,})", false},
      {"a leading zero", "[01]", false},
      {"a bare point", "[1.]", false},
      {"a leading point", "[.5]", false},
      {"a plus sign", "[+1]", false},
      {"an empty exponent", "[1e]", false},
      {"a cut word", "[tru]", false},
      {"an unclosed text", R"(["abc)", false},
      {"a missing colon", R"({"a" 1})", false},
      {"text after the value", "[1] x", false},
      {"nothing", "", false},
      {"a raw control character", "[\"a\tb\"]", false},
      {"overlong UTF-8", "[\"\xC0\xAF\"]", false},
      {"an overlong three-byte form", "[\"\xE0\x9F\xBF\"]", false},
      {"an overlong four-byte form", "[\"\xF0\x8F\xBF\xBF\"]", false},
      {"UTF-8 past U+10FFFF", "[\"\xF4\x90\x80\x80\"]", false},
      {"a stray continuation byte", "[\"a\x80\"]", false},
      {"a lead byte that never starts a character", "[\"\xF8\x88\x80\x80\x80\"]", false},
      {"the edges of the ranges", "[\"\xC2\x80 \xDF\xBF \xE0\xA0\x80 \xED\x9F\xBF \xEE\x80\x80 \xF0\x90\x80\x80 \xF4\x8F\xBF\xBF\"]", true},
      {"a UTF-8 surrogate", "[\"\xED\xA0\x80\"]", false},
      {"cut UTF-8", "[\"\xE2\x82\"]", false},
      {"UTF-8 cut by the end of the text", "[\"\xE2\x82", false},
      {"a bad escape", R"(["\q"])", false},
  };
  for (const Case& c : cases) {
    const std::optional<Json> quick = JsonTextReader::Read(c.text);
    // Giving up is checked as strictly as reading, so a reader that starts to take more texts, or
    // fewer, fails here even when its values are right.
    EXPECT_EQ(quick.has_value(), c.taken) << c.what;
    if (quick) {
      EXPECT_EQ(Spelled(*quick), Library(c.text)) << c.what;
    }
    // This runs for every case, taken or not, so it also covers the way through the library after
    // the quick reader gives up.
    EXPECT_EQ(Spelled(ParseJson(c.text)), Library(c.text)) << c.what;
  }
}

TEST(JsonTextReader, TakesEveryShippedDataFileAsTheLibraryReadsIt) {
  int files = 0;
  // The macro must be a string literal, since it is joined to the folder name at compile time. The
  // walk goes down into subfolders.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(GQ_SOURCE_DIR "/assets")) {
    if (entry.path().extension() != ".json") continue;
    // Binary mode keeps the bytes as they are on disk, so both readers get the file's exact text.
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::optional<Json> quick = JsonTextReader::Read(text.str());
    // A file the quick reader gives up on fails the test even if the library could read it. It
    // also stops the test before the empty result is dereferenced.
    ASSERT_TRUE(quick) << entry.path();
    EXPECT_EQ(Spelled(*quick), Library(text.str())) << entry.path();
    ++files;
  }
  // A walk that found few or no files would otherwise pass without checking anything.
  EXPECT_GT(files, 200);
}
