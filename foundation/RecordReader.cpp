#include "foundation/RecordReader.h"

#include <cmath>
#include <limits>

namespace foundation {

RecordReader::RecordReader(const engine::Json& object, std::string path, std::vector<std::string>* issues)
    : object_(object), path_(std::move(path)), issues_(issues) {}

const engine::Json* RecordReader::Find(const char* key) const {
  if (!object_.is_object()) return nullptr;
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

std::string RecordReader::Path(const char* key) const { return path_.empty() ? key : path_ + "." + key; }

void RecordReader::Issue(const char* key, const std::string& suffix) { issues_->push_back(Path(key) + suffix); }

bool RecordReader::ToInt(const engine::Json& v, int& out) {
  constexpr double lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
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
