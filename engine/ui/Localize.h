// The current interface language and the texts in it. The table loads from "texts/terms" on
// first use; the language is set by name ("English", "Korean", ...) or by the game's number
// (1..16, the table's order); a change tells every listener, and localised labels follow it.
#pragma once

#include <string>

#include "engine/ui/LocalizationTable.h"
#include "engine/ui/TextFormat.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Localize {
 public:
  static LocalizationTable& Table();
  // Replaces the table (tests, or a reload); listeners are told as for a language change.
  static void SetTable(LocalizationTable table);

  static std::string Get(const std::string& term);
  template <class... A> static std::string Format(const std::string& term, const A&... args) {
    return FormatText(Get(term), args...);
  }

  static const std::string& CurrentLanguage();
  // 1-based number of the current language in the table's order.
  static int CurrentLanguageNumber();
  // False (English kept or set) for a name the table does not list.
  static bool SetLanguage(const std::string& name);
  // Numbers outside the table fall back to 1 (English).
  static void SetLanguageNumber(int number);
  static UIEvent<const std::string&>& onLanguageChanged();
  // Bumped on every change, so a label can tell it missed one while hidden.
  static int version();
};

}  // namespace engine::ui
