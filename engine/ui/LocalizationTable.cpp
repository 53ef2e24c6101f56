#include "engine/ui/LocalizationTable.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine::ui {

bool LocalizationTable::Load(const std::string& text, const std::string& source) {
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
