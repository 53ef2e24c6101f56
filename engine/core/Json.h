// JSON for plain records: keys are field names, unknown keys are ignored, a missing key keeps
// the record's current value, a value of the wrong type keeps it too and is reported, and output
// is compact with the fields in declaration order. Declare a record's fields once with
// GQ_RECORD(Type, field, ...) next to the type.
#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

using Json = nlohmann::ordered_json;

// Collects the fields that could not be read, for one log line naming file and field.
struct JsonReadIssues {
  std::vector<std::string> fields;
  void Add(const std::string& path) { fields.push_back(path); }
  bool Empty() const { return fields.empty(); }
  std::string Joined() const {
    std::string s;
    for (auto& f : fields) s += (s.empty() ? "" : ", ") + f;
    return s;
  }
};

// Reads j[key] into out when present and convertible; records the key otherwise.
template <class T>
void ReadField(const Json& j, const char* key, T& out, JsonReadIssues* issues) {
  auto it = j.find(key);
  if (it == j.end()) return;
  try {
    T v = it->template get<T>();
    out = std::move(v);
  } catch (const std::exception&) {
    if (issues) issues->Add(key);
  }
}

// The whole number a value holds, read as what it is (a 64-bit integer, or a float with no
// fraction), when it lies in [lo, hi]; nothing otherwise, so that no large value wraps.
inline std::optional<int64_t> WholeInRange(const Json& v, int64_t lo, int64_t hi) {
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    if (hi < 0 || u > static_cast<uint64_t>(hi)) return std::nullopt;
    const auto i = static_cast<int64_t>(u);
    return i < lo ? std::nullopt : std::optional<int64_t>(i);
  }
  if (v.is_number_integer()) {
    const int64_t i = v.get<int64_t>();
    return i < lo || i > hi ? std::nullopt : std::optional<int64_t>(i);
  }
  if (v.is_number_float()) {
    const double d = v.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > 9e18 || d != std::floor(d) || d < static_cast<double>(lo) || d > static_cast<double>(hi))
      return std::nullopt;
    return static_cast<int64_t>(d);
  }
  return std::nullopt;
}

// Parses text; answers a discarded value (is_discarded()) on malformed input, never throws.
Json ParseJson(const std::string& text);

}  // namespace engine

#define GQ_RECORD_TO(f) j[#f] = r.f;
#define GQ_RECORD_FROM(f) ::engine::ReadField(j, #f, r.f, issues);
// Defines to_json / from_json and a tolerant ReadRecord for a record type.
#define GQ_RECORD(Type, ...)                                                                      \
  inline void to_json(::engine::Json& j, const Type& r) {                                        \
    j = ::engine::Json::object();                                                                 \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GQ_RECORD_TO, __VA_ARGS__))                         \
  }                                                                                               \
  inline void ReadRecord(const ::engine::Json& j, Type& r, ::engine::JsonReadIssues* issues) {   \
    if (!j.is_object()) {                                                                         \
      if (issues) issues->Add("(not an object)");                                                 \
      return;                                                                                     \
    }                                                                                             \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GQ_RECORD_FROM, __VA_ARGS__))                       \
  }                                                                                               \
  inline void from_json(const ::engine::Json& j, Type& r) {                                      \
    ::engine::JsonReadIssues ignored;                                                             \
    ReadRecord(j, r, &ignored);                                                                   \
    if (!ignored.Empty()) throw std::runtime_error("bad fields: " + ignored.Joined());           \
  }
