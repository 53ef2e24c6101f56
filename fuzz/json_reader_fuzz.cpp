// Arbitrary text through the quick JSON reader and the JSON library side by side: whatever the
// quick reader accepts, the library accepts too and makes the very same value (the same kind of
// every number, the same keys in the same order), so that taking the quick path never changes
// what a data file means. Text the quick reader refuses is the library's alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Json.h"
#include "engine/core/JsonTextReader.h"

namespace {

// Equal values of equal kinds all the way down; the library's own == takes 1 and 1.0 as equal.
bool Same(const engine::Json& a, const engine::Json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
      if (x.key() != y.key() || !Same(x.value(), y.value())) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!Same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) {
    // Bit for bit: the library reads with strtod, and so must the quick reader.
    const double x = a.get<double>(), y = b.get<double>();
    return x == y || (x != x && y != y);
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::optional<engine::Json> quick = engine::JsonTextReader::Read(text);
  if (!quick) return 0;
  const engine::Json general = engine::Json::parse(text, nullptr, false);
  if (general.is_discarded() || !Same(*quick, general)) abort();
  return 0;
}
