/*
 * One shared state holds the table, the current language as both name and column, and a change
 * counter. Lookups load the table on demand. A switch by number goes through the switch by name,
 * and listeners are called only after the new language and counter are stored.
 */
#include "engine/ui/Localize.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine::ui {
namespace {

struct State {
  bool loaded = false;
  bool hooked = false;
  LocalizationTable table;
  std::string language = "English";
  int index = 0;
  int version = 0;
  UIEvent<const std::string&> changed;
};

State& S() {
  static State s;
  // Set before registering, so the hook, which calls S() itself, is added only once.
  if (!s.hooked) {
    s.hooked = true;
    // A fresh runtime starts in English with the table read again, as a fresh app would.
    Runtime::AddResetHook([] {
      auto& st = S();
      st.loaded = false;
      st.language = "English";
      st.index = 0;
      // Counts on instead of returning to 0, so a number remembered before the reset does not
      // match again.
      ++st.version;
      st.changed.RemoveAllListeners();
    });
  }
  return s;
}

void EnsureLoaded() {
  auto& s = S();
  if (s.loaded) return;
  // Marked before the read, so a failed load is not retried on every lookup; terms then show as
  // themselves.
  s.loaded = true;
  s.table.LoadResource("texts/terms");
  s.index = s.table.IndexOf(s.language).value_or(0);
}

void Changed() {
  auto& s = S();
  ++s.version;
  s.changed.Invoke(s.language);
}

}  // namespace

LocalizationTable& Localize::Table() {
  EnsureLoaded();
  return S().table;
}

void Localize::SetTable(LocalizationTable table) {
  auto& s = S();
  s.table = std::move(table);
  s.loaded = true;
  s.index = s.table.IndexOf(s.language).value_or(0);
  Changed();
}

std::string Localize::Get(const std::string& term) {
  EnsureLoaded();
  return S().table.Get(term, S().index);
}

const std::string& Localize::CurrentLanguage() { return S().language; }
int Localize::CurrentLanguageNumber() {
  EnsureLoaded();
  return S().index + 1;
}

bool Localize::SetLanguage(const std::string& name) {
  EnsureLoaded();
  auto& s = S();
  auto idx = s.table.IndexOf(name);
  if (!idx) {
    Log::Warning("language '", name, "' is not in the localisation table; using English");
    idx = 0;
  }
  std::string chosen = s.table.languages().empty() ? "English" : s.table.languages()[size_t(*idx)];
  bool changed = chosen != s.language || *idx != s.index;
  s.language = chosen;
  s.index = *idx;
  if (changed) Changed();
  // An unknown name still switches to the first column, yet answers false.
  return s.table.IndexOf(name).has_value();
}

void Localize::SetLanguageNumber(int number) {
  EnsureLoaded();
  auto& langs = S().table.languages();
  // In a table of 16 languages, 0 and 17 both become 1, which is column 0.
  if (number < 1 || size_t(number) > langs.size()) number = 1;
  SetLanguage(langs.empty() ? "English" : langs[size_t(number - 1)]);
}

UIEvent<const std::string&>& Localize::onLanguageChanged() { return S().changed; }
int Localize::version() { return S().version; }

}  // namespace engine::ui
