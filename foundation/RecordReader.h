// Reads a game data record out of JSON, field by field, and writes down every field it could not
// take (with its path, e.g. "tiles[12]"), so that a broken file gets one log line naming the
// file and the field. Stricter than a plain conversion: a number outside the int range, a
// fraction where an int belongs or a string where a number belongs is refused rather than
// truncated, because these values index boards and arrays. A missing key keeps the record's value;
// a reader that wants every field (the game's own data files, which are written whole) also
// writes down each missing one, as "field (missing)".
#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Json.h"

namespace foundation {

// Which keys a text must hold: by default none (a missing key keeps the record's value); for the
// game's own data files every declared field but the optional ones named here.
struct FieldsWanted {
  bool every = false;
  std::vector<std::string> optional;
  static FieldsWanted All(std::vector<std::string> optional = {}) { return {true, std::move(optional)}; }
};

class RecordReader {
 public:
  RecordReader(const engine::Json& object, std::string path, std::vector<std::string>* issues,
               const FieldsWanted* wanted = nullptr);

  // False (and an issue) when the value is not a JSON object.
  bool IsObject() const { return object_.is_object(); }

  void Field(const char* key, int& out);
  void Field(const char* key, bool& out);
  void Field(const char* key, std::string& out);
  void Field(const char* key, std::vector<int>& out);
  void Field(const char* key, std::vector<std::string>& out);
  // A list of nested records; each element is read with ReadRecordFields(RecordReader&, T&).
  template <class T>
  void Field(const char* key, std::vector<T>& out) {
    const engine::Json* v = Find(key);
    if (!v) return;
    if (!v->is_array()) {
      Issue(key, "");
      return;
    }
    std::vector<T> read;
    read.reserve(v->size());
    for (size_t i = 0; i < v->size(); ++i) {
      std::string sub = Path(key) + "[" + std::to_string(i) + "]";
      RecordReader nested((*v)[i], sub, issues_, wanted_);
      T item{};
      if (nested.IsObject()) ReadRecordFields(nested, item);
      else issues_->push_back(sub);
      read.push_back(std::move(item));
    }
    out = std::move(read);
  }

  static bool ToInt(const engine::Json& v, int& out);
  // Whether any issue lies at or below path ("products[2]" finds "products[2].price").
  static bool HasIssueAt(const std::vector<std::string>& issues, const std::string& path);

 private:
  // The value of key; null (written down when every field is wanted) when it is absent.
  const engine::Json* Find(const char* key);
  std::string Path(const char* key) const;
  void Issue(const char* key, const std::string& suffix);

  const engine::Json& object_;
  std::string path_;
  std::vector<std::string>* issues_;
  const FieldsWanted* wanted_ = nullptr;
};

}  // namespace foundation

// Declares a record's fields once: compact JSON output in declaration order, and the strict
// reading above.
#define GQ_DATA_FIELD_READ(f) in.Field(#f, r.f);
#define GQ_DATA_RECORD(Type, ...)                                                  \
  GQ_RECORD(Type, __VA_ARGS__)                                                     \
  inline void ReadRecordFields(::foundation::RecordReader& in, Type& r) {          \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(GQ_DATA_FIELD_READ, __VA_ARGS__))     \
  }
