#include "engine/ui/LocalizationTable.h"

#include "engine/core/Json.h"
#include "engine/core/JsonTextReader.h"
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
  explicit TableReader(const std::string& text) : in_(text) {}

  bool Read(std::vector<std::string>& languages, std::map<std::string, std::vector<std::string>>& terms) {
    bool haveLanguages = false, haveTerms = false;
    std::string key;
    if (!in_.Take('{')) return false;
    do {
      if (!in_.String(key) || !in_.Take(':')) return false;
      if (key == "languages" && !haveLanguages) {
        haveLanguages = true;
        if (!Texts(languages) || languages.empty()) return false;
      } else if (key == "terms" && haveLanguages && !haveTerms) {
        haveTerms = true;
        if (!Terms(languages.size(), terms)) return false;
      } else {
        return false;
      }
    } while (in_.Take(','));
    // A table without terms is a flaw the general read names.
    return haveTerms && !terms.empty() && in_.Take('}') && in_.AtEnd();
  }

 private:
  // A list of texts; an empty list is fine.
  bool Texts(std::vector<std::string>& out) {
    if (!in_.Take('[')) return false;
    if (in_.Take(']')) return true;
    do {
      if (!in_.String(out.emplace_back())) return false;
    } while (in_.Take(','));
    return in_.Take(']');
  }
  // Each row takes the languages' length: a missing cell is empty, one past the last is dropped.
  bool Terms(size_t width, std::map<std::string, std::vector<std::string>>& terms) {
    if (!in_.Take('{')) return false;
    if (in_.Take('}')) return true;
    std::string key;
    std::vector<std::string> row;
    do {
      row.clear();
      if (!in_.String(key) || !in_.Take(':')) return false;
      if (in_.Peek('[')) {
        // A row of other than one text a language, or with an empty text, is a flaw the general
        // read names.
        if (!Texts(row) || row.size() != width) return false;
        for (const std::string& cell : row)
          if (cell.empty()) return false;
      } else if (!in_.String(row.emplace_back())) {
        return false;
      }
      row.resize(width);
      if (!terms.emplace(std::move(key), std::move(row)).second) return false;
      row = {};
    } while (in_.Take(','));
    return in_.Take('}');
  }

  JsonTextReader in_;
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
  // Flaws are named, up to a few a kind, in one line each.
  std::vector<std::string> flawed;
  auto flaw = [&](std::string what) { flawed.push_back(std::move(what)); };
  for (size_t i = 0; i < langs->size(); ++i) {
    const Json& l = (*langs)[i];
    languages_.push_back(l.is_string() ? l.get<std::string>() : std::string());
    if (!l.is_string() || l.get<std::string>().empty()) flaw("languages[" + std::to_string(i) + "] is not a name");
  }
  int bad = 0;
  std::string badNames;
  auto terms = j.find("terms");
  if (terms == j.end() || !terms->is_object() || terms->empty())
    flaw("field 'terms' is missing, empty or not an object; texts show their terms");
  if (terms != j.end() && terms->is_object()) {
    for (auto& [key, cells] : terms->items()) {
      std::vector<std::string> row(languages_.size());
      if (cells.is_array()) {
        if (cells.size() != row.size())
          flaw("term '" + key + "' has " + std::to_string(cells.size()) + " texts for " + std::to_string(row.size()) +
               " languages; the missing ones show the first language's");
        for (size_t i = 0; i < cells.size() && i < row.size(); ++i) {
          if (cells[i].is_string()) row[i] = cells[i].get<std::string>();
          if (row[i].empty()) flaw("term '" + key + "'[" + std::to_string(i) + "] is no text; it shows the first language's");
        }
      } else if (cells.is_string()) {
        row[0] = cells.get<std::string>();
      } else {
        if (++bad <= 8) badNames += (badNames.empty() ? "'" : ", '") + key + "'";
        continue;
      }
      terms_[key] = std::move(row);
    }
  }
  if (bad)
    Log::Warning("localisation '", source, "': ", bad, " terms (", badNames,
                 ") are neither a list nor a text and were skipped");
  for (size_t i = 0; i < flawed.size() && i < 8; ++i)
    Log::Warning("localisation '", source, "': ", flawed[i]);
  if (flawed.size() > 8) Log::Warning("localisation '", source, "': ", flawed.size() - 8, " more flaws of that kind");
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
