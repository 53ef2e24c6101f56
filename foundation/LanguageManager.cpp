/*
 * Keeps the chosen language as a number and turns it into the name the localisation layer takes.
 * Init and SetLanguage both settle on a number from 1 to 16, store it, then hand it to Apply. The
 * number goes through the plugged load and store functions, shared by the whole process, or to a
 * plain variable when none are plugged.
 */
#include "foundation/LanguageManager.h"

#include <array>
#include <string_view>

#include "engine/core/Device.h"
#include "engine/core/Log.h"
#include "engine/ui/Localize.h"

namespace foundation {
namespace {

struct LanguageRow {
  const char* name;
  int position;
};

// Row n - 1 belongs to language number n, so rows must keep their order or stored numbers would
// mean other languages. The position is separate: German is number 3 at position 5.
constexpr std::array<LanguageRow, LanguageManager::kLanguageCount> kLanguages{{
    {"English", 1},
    {"French", 7},
    {"German", 5},
    {"Spanish", 6},
    {"Italian", 14},
    {"Russian", 8},
    {"Portuguese", 12},
    {"Turkish", 13},
    {"Korean", 0},
    {"Japanese", 4},
    {"Chinese (SW)", 2},
    {"Chinese (TW)", 3},
    {"Indonesian", 9},
    {"Malay", 10},
    {"Thai", 11},
    {"Arabic", 15},
}};

struct Store {
  std::function<int()> load;
  std::function<void(int)> store;
  int memory = 0;
};
Store& NumberStore() {
  static Store s;
  return s;
}

// load and store must be plugged as a pair; with one missing, reads and writes would go to
// different places.
void StoreNumber(int n) {
  if (NumberStore().store) NumberStore().store(n);
  else NumberStore().memory = n;
}

bool InRange(int n) { return n >= 1 && n <= LanguageManager::kLanguageCount; }

}  // namespace

LanguageManager::LanguageManager() {
  Language.apply = [](const std::string& name) {
    if (!engine::ui::Localize::SetLanguage(name)) engine::Log::Warning("language ", name, " is not in the texts table");
  };
}

void LanguageManager::SetNumberStore(std::function<int()> load, std::function<void(int)> store) {
  NumberStore().load = std::move(load);
  NumberStore().store = std::move(store);
  NumberStore().memory = 0;
}

int LanguageManager::StoredNumber() { return NumberStore().load ? NumberStore().load() : NumberStore().memory; }

const char* LanguageManager::LanguageName(int n) { return InRange(n) ? kLanguages[n - 1].name : nullptr; }

int LanguageManager::LanguagePosition(int n) { return InRange(n) ? kLanguages[n - 1].position : 0; }

int LanguageManager::FromSystemLanguage(const std::string& system) {
  // Malay is never chosen from the device; unlisted languages get English.
  static const std::pair<std::string_view, int> kSystem[] = {
      {"Arabic", 16},  {"French", 2},   {"German", 3},  {"Indonesian", 13},         {"Italian", 5},
      {"Japanese", 10}, {"Korean", 9},  {"Portuguese", 7}, {"Russian", 6},          {"Spanish", 4},
      {"Thai", 15},    {"Turkish", 8},  {"ChineseSimplified", 11}, {"ChineseTraditional", 12},
      {"Chinese", 11},
  };
  // The match is exact and case-sensitive.
  for (const auto& [name, number] : kSystem)
    if (system == name) return number;
  return 1;
}

void LanguageManager::Apply(int n) {
  // n must be 1 to 16: outside it LanguageName answers null, which a std::string cannot take.
  Language.languageName = LanguageName(n);
  Language.Apply();
  engine::Log::Info("language: ", Language.languageName);
}

void LanguageManager::Init() {
  int n = StoredNumber();
  if (!InRange(n)) {
    // The pick is stored, so a later change of the device language does not alter it.
    n = FromSystemLanguage(engine::Device::Language());
    StoreNumber(n);
  }
  Apply(n);
}

void LanguageManager::SetLanguage(int LanguageNumber) {
  int n = InRange(LanguageNumber) ? LanguageNumber : 1;
  StoreNumber(n);
  Apply(n);
}

const char* LanguageManager::GetLanguages() const { return LanguageName(StoredNumber()); }

int LanguageManager::GetLanguagesForNotification() const { return LanguagePosition(StoredNumber()); }

}  // namespace foundation
