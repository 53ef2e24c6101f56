/*
 * Pulls typed values out of a JSON object by key and collects the path of whatever it had to
 * refuse. Each Field overload asks Find for the value, checks its type and assigns the output at
 * the end, so a refused or absent value leaves the caller's field as it was. Refusals go through
 * Issue into a list that nested readers share with their parent, so one list covers the whole
 * tree. Nothing here logs or throws on a bad type; the caller judges the result by that list.
 */
#include "foundation/RecordReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace foundation {

// The object, the issue list and the wanted set are kept by reference or pointer, so all three
// must outlive the reader. issues must not be null, since Issue writes through it unchecked;
// wanted may be null, which means no key is required.
RecordReader::RecordReader(const engine::Json& object, std::string path, std::vector<std::string>* issues,
                           const FieldsWanted* wanted)
    : object_(object), path_(std::move(path)), issues_(issues), wanted_(wanted) {}

// The pointer returned points into the JSON object and is good while that object lives unchanged.
// A key holding JSON null counts as present, so it is refused by the type check of the caller and
// not reported as missing.
const engine::Json* RecordReader::Find(const char* key) {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  if (it != object_.end()) return &*it;
  // Optional names are compared with the bare key, not the full path: "price" listed once excuses
  // a missing price in every nested record too.
  if (wanted_ && wanted_->every &&
      std::find(wanted_->optional.begin(), wanted_->optional.end(), key) == wanted_->optional.end())
    Issue(key, " (missing)");
  return nullptr;
}

// The character after the prefix must end a path part, so "tile" does not match an issue at
// "tiles[1]", while "tiles" does.
bool RecordReader::HasIssueAt(const std::vector<std::string>& issues, const std::string& path) {
  for (const std::string& i : issues)
    if (i.compare(0, path.size(), path) == 0 &&
        (i.size() == path.size() || i[path.size()] == '.' || i[path.size()] == '[' || i[path.size()] == ' '))
      return true;
  return false;
}

std::string RecordReader::Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void RecordReader::Issue(const char* key, const std::string& suffix) { issues_->push_back(Path(key) + suffix); }

// The range is tested before each cast, so 2147483648 or 1.5 is refused and out keeps its value.
bool RecordReader::ToInt(const engine::Json& v, int& out) {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
  // The JSON library counts unsigned numbers as integers too, hence the second test; they take the
  // next branch, where a large value cannot turn negative.
  if (v.is_number_integer() && !v.is_number_unsigned()) {
    auto n = v.get<int64_t>();
    if (n < lo || n > hi) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (v.is_number_unsigned()) {
    auto n = v.get<uint64_t>();
    if (n > static_cast<uint64_t>(hi)) return false;
    out = static_cast<int>(n);
    return true;
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // The editors write integers; an integral float (1.0) is still the same number.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) return false;
    out = static_cast<int>(d);
    return true;
  }
  return false;
}

void RecordReader::Field(const char* key, int& out) {
  const engine::Json* v = Find(key);
  if (!v) return;
  int n = 0;
  if (ToInt(*v, n)) out = n;
  else Issue(key, "");
}

void RecordReader::Field(const char* key, bool& out) {
  const engine::Json* v = Find(key);
  if (!v) return;
  if (v->is_boolean()) out = v->get<bool>();
  else Issue(key, "");
}

void RecordReader::Field(const char* key, std::string& out) {
  const engine::Json* v = Find(key);
  if (!v) return;
  if (v->is_string()) out = v->get<std::string>();
  else Issue(key, "");
}

// All or nothing: the list is built aside and the first bad element ends the reading. With key
// "tiles" and [1, "x", 3] the issue is "tiles[1]" and out is unchanged.
void RecordReader::Field(const char* key, std::vector<int>& out) {
  const engine::Json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) {
    Issue(key, "");
    return;
  }
  std::vector<int> read;
  read.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    int n = 0;
    if (!ToInt((*v)[i], n)) {
      Issue(key, "[" + std::to_string(i) + "]");
      return;
    }
    read.push_back(n);
  }
  out = std::move(read);
}

// Same rule as the int list: one element that is not a string refuses the whole list, and later
// elements are not looked at.
void RecordReader::Field(const char* key, std::vector<std::string>& out) {
  const engine::Json* v = Find(key);
  if (!v) return;
  if (!v->is_array()) {
    Issue(key, "");
    return;
  }
  std::vector<std::string> read;
  read.reserve(v->size());
  for (size_t i = 0; i < v->size(); ++i) {
    if (!(*v)[i].is_string()) {
      Issue(key, "[" + std::to_string(i) + "]");
      return;
    }
    read.push_back((*v)[i].get<std::string>());
  }
  out = std::move(read);
}

}  // namespace foundation
