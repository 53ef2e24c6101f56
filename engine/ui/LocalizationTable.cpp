#include "engine/ui/LocalizationTable.h"

#include <array>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::ui {
namespace {

// The table's own shape read straight from the text: an object of "languages" (a list of texts)
// then "terms" (texts or lists of texts), as the shipped file is. A general JSON read costs
// several times more for this, and the table is read while the first scene is built. Anything
// else (other keys or values, \u escapes, duplicate keys, a flaw of any kind) answers false and
// the general read takes the text, so both give the same table and the same log lines.
class TableReader {
 public:
  explicit TableReader(const std::string& text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool Read(std::vector<std::string>& languages, std::map<std::string, std::vector<std::string>>& terms) {
    bool haveLanguages = false, haveTerms = false;
    std::string key;
    if (!Take('{')) return false;
    do {
      if (!String(key) || !Take(':')) return false;
      if (key == "languages" && !haveLanguages) {
        haveLanguages = true;
        if (!Texts(languages) || languages.empty()) return false;
      } else if (key == "terms" && haveLanguages && !haveTerms) {
        haveTerms = true;
        if (!Terms(languages.size(), terms)) return false;
      } else {
        return false;
      }
    } while (Take(','));
    if (!Take('}')) return false;
    Space();
    return p_ == end_;
  }

 private:
  void Space() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool Take(char c) {
    Space();
    if (p_ == end_ || *p_ != c) return false;
    ++p_;
    return true;
  }
  bool Peek(char c) {
    Space();
    return p_ != end_ && *p_ == c;
  }
  // A list of texts; an empty list is fine.
  bool Texts(std::vector<std::string>& out) {
    if (!Take('[')) return false;
    if (Take(']')) return true;
    do {
      if (!String(out.emplace_back())) return false;
    } while (Take(','));
    return Take(']');
  }
  // Each row takes the languages' length: a missing cell is empty, one past the last is dropped.
  bool Terms(size_t width, std::map<std::string, std::vector<std::string>>& terms) {
    if (!Take('{')) return false;
    if (Take('}')) return true;
    std::string key;
    std::vector<std::string> row;
    do {
      row.clear();
      if (!String(key) || !Take(':')) return false;
      if (Peek('[')) {
        if (!Texts(row)) return false;
      } else if (!String(row.emplace_back())) {
        return false;
      }
      row.resize(width);
      if (!terms.emplace(std::move(key), std::move(row)).second) return false;
      row = {};
    } while (Take(','));
    return Take('}');
  }
  // A JSON string without \u escapes, its UTF-8 checked as strictly as a JSON reader does.
  bool String(std::string& out) {
    out.clear();
    if (!Take('"')) return false;
    for (;;) {
      const char* run = p_;
      for (;;) {
        while (p_ != end_ && Plain(*p_)) ++p_;
        if (p_ == end_ || static_cast<unsigned char>(*p_) < 0x80) break;
        if (!Utf8()) return false;
      }
      out.append(run, p_);
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        if (++p_ == end_) return false;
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
        continue;
      }
      return false;  // a control character
    }
  }
  // ASCII that stands for itself inside a string.
  static bool Plain(char ch) {
    static constexpr auto kPlain = [] {
      std::array<bool, 256> plain{};
      for (int c = 0x20; c < 0x80; ++c) plain[static_cast<size_t>(c)] = c != '"' && c != '\\';
      return plain;
    }();
    return kPlain[static_cast<unsigned char>(ch)];
  }
  // One multi-byte UTF-8 character: no overlong forms, no surrogates, nothing past U+10FFFF.
  bool Utf8() {
    const auto lead = static_cast<unsigned char>(*p_++);
    int more = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
      more = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      more = 2;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      more = 3;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    for (int i = 0; i < more; ++i, lo = 0x80, hi = 0xBF) {
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_++);
      if (c < lo || c > hi) return false;
    }
    return true;
  }

  const char* p_;
  const char* end_;
};

}  // namespace

bool LocalizationTable::Load(const std::string& text, const std::string& source) {
  languages_.clear();
  terms_.clear();
  if (TableReader(text).Read(languages_, terms_)) return true;
  languages_.clear();
  terms_.clear();
  Json j = ParseJson(text);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("localisation '", source, "' is not valid JSON; texts show their terms");
    return false;
  }
  auto langs = j.find("languages");
  if (langs == j.end() || !langs->is_array() || langs->empty()) {
    Log::Error("localisation '", source, "' has no \"languages\" list; texts show their terms");
    return false;
  }
  for (auto& l : *langs) languages_.push_back(l.is_string() ? l.get<std::string>() : std::string());
  int bad = 0;
  if (auto terms = j.find("terms"); terms != j.end() && terms->is_object()) {
    for (auto& [key, cells] : terms->items()) {
      std::vector<std::string> row(languages_.size());
      if (cells.is_array()) {
        for (size_t i = 0; i < cells.size() && i < row.size(); ++i)
          if (cells[i].is_string()) row[i] = cells[i].get<std::string>();
      } else if (cells.is_string()) {
        row[0] = cells.get<std::string>();
      } else {
        ++bad;
        continue;
      }
      terms_[key] = std::move(row);
    }
  }
  if (bad) Log::Warning("localisation '", source, "': ", bad, " terms are neither a list nor a text and were skipped");
  return true;
}

bool LocalizationTable::LoadResource(const std::string& name) {
  auto text = Resources::LoadText(name);
  if (!text) {
    Log::Error("localisation resource '", name, "' is missing; texts show their terms");
    languages_.clear();
    terms_.clear();
    return false;
  }
  return Load(*text, name);
}

std::optional<int> LocalizationTable::IndexOf(const std::string& language) const {
  for (size_t i = 0; i < languages_.size(); ++i)
    if (languages_[i] == language) return int(i);
  return std::nullopt;
}

std::string LocalizationTable::Get(const std::string& term, int index) const {
  auto it = terms_.find(term);
  if (it == terms_.end()) return term;
  const auto& row = it->second;
  if (index >= 0 && size_t(index) < row.size() && !row[size_t(index)].empty()) return row[size_t(index)];
  return row.empty() ? term : row[0];
}

void LocalizationTable::Set(const std::string& term, int index, const std::string& text) {
  if (index < 0 || size_t(index) >= languages_.size()) return;
  auto& row = terms_[term];
  row.resize(languages_.size());
  row[size_t(index)] = text;
}

}  // namespace engine::ui
