// The interface's texts by term and language, read from a JSON text asset:
//   { "languages": ["English", "French", ...], "terms": { "Play": ["Play", "Jouer", ...] } }
// The languages are listed in the order of the game's language numbers (1 English ... 16
// Arabic), and each term's list follows that order. An empty or missing cell falls back to the
// first language (English); an unknown term answers the term itself, so a label never goes blank.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::ui {

class LocalizationTable {
 public:
  // False (with a log line) when the text is not a usable table; the table is then left empty.
  bool Load(const std::string& jsonText, const std::string& sourceName = "terms");
  // Loads a resource (by default "texts/terms").
  bool LoadResource(const std::string& name = "texts/terms");

  const std::vector<std::string>& languages() const { return languages_; }
  // 0-based position of a language by name; nullopt when unknown.
  std::optional<int> IndexOf(const std::string& language) const;
  bool Has(const std::string& term) const { return terms_.count(term) > 0; }
  size_t termCount() const { return terms_.size(); }
  std::string Get(const std::string& term, int languageIndex) const;
  void Set(const std::string& term, int languageIndex, const std::string& text);

 private:
  std::vector<std::string> languages_;
  std::map<std::string, std::vector<std::string>> terms_;
};

}  // namespace engine::ui
