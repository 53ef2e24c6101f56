// The interface language, one of sixteen, numbered 1 to 16 (0: not chosen yet) as the player
// state stores it. The manager turns the number into the name the localisation layer knows and
// applies it; on the first run it picks the device's language, and it switches when the player
// chooses another. Where the number is kept and how a name is applied are plugged in, so the
// manager works the same in the game, in tests and in the driver.
#pragma once

#include <functional>
#include <string>

#include "foundation/Singleton.h"

namespace foundation {

class LanguageManager : public Singleton<LanguageManager> {
 public:
  static constexpr int kLanguageCount = 16;

  // Applies through the interface's localisation unless another setter is plugged in.
  LanguageManager();

  // The localisation layer's language setter: a language name and an apply operation that
  // switches every localised label to it.
  struct LanguageSetter {
    std::string languageName;
    std::function<void(const std::string&)> apply;
    void Apply() const {
      if (apply) apply(languageName);
    }
  };
  LanguageSetter Language;

  // Where the stored number lives (the player state's "Language"); in memory until set.
  static void SetNumberStore(std::function<int()> load, std::function<void(int)> store);
  static int StoredNumber();

  // Applies the stored language, or picks one from the device language, stores and applies it.
  void Init();
  // Stores and applies a language; a number outside 1..16 stores and applies English (1).
  void SetLanguage(int LanguageNumber);
  // The stored language's name, or null outside 1..16.
  const char* GetLanguages() const;
  // The stored language's column in the localisation data's language list; 0 outside 1..16.
  int GetLanguagesForNotification() const;

  // The name of language n ("English" ...), or null.
  static const char* LanguageName(int n);
  // Language n's position in the localisation data's list, 0 outside 1..16.
  static int LanguagePosition(int n);
  // The number chosen for a device language name (as the device reports it); 1 when unlisted.
  static int FromSystemLanguage(const std::string& systemLanguage);

  bool WantsUpdate() const override { return false; }

 private:
  void Apply(int n);
};

}  // namespace foundation
