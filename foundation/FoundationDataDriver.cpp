/*
 * Registers driver callbacks that look up the sound and language managers at the moment they are
 * called, so registration may come before either object exists.
 */
#include "foundation/FoundationDataDriver.h"

#include "engine/driver/Driver.h"
#include "foundation/LanguageManager.h"
#include "foundation/SoundManager.h"

namespace foundation {
namespace {

engine::Json LanguageState() {
  int n = LanguageManager::StoredNumber();
  const char* name = LanguageManager::LanguageName(n);
  // Before the first choice n is 0 and the name becomes JSON null, since a null char pointer
  // cannot be turned into a JSON text.
  return {{"number", n}, {"name", name ? engine::Json(name) : engine::Json(nullptr)}};
}

}  // namespace

void RegisterFoundationDataDriver() {
  auto& driver = engine::Driver::Get();
  driver.AddDumpSection("sounds", [] {
    engine::Json list = engine::Json::array();
    // Without a sound manager the section is an empty list.
    if (SoundManager* sound = SoundManager::GetInstance())
      for (const std::string& clip : sound->TakePlayedClips()) list.push_back(clip);
    return list;
  });
  driver.AddDumpSection("language", [] { return LanguageState(); });
  driver.Register("language", [](const engine::Json& cmd) {
    // Checked here because SetLanguage would quietly turn 17 into English.
    int n = engine::Driver::RequireInt(cmd, "value", 1, LanguageManager::kLanguageCount);
    LanguageManager* manager = LanguageManager::GetInstance();
    if (!manager) throw engine::DriverError("no language manager in the loaded scenes");
    manager->SetLanguage(n);
    return engine::Json{{"language", LanguageState()}};
  });
}

}  // namespace foundation
