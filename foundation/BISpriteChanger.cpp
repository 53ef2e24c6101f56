/*
 * Maps a language number to one of three logos and passes it to the callback at start.
 */
#include "foundation/BISpriteChanger.h"

#include "engine/core/Device.h"
#include "foundation/LanguageManager.h"

namespace foundation {

const Sprite* BISpriteChanger::LogoFor(int languageNumber) const {
  int n = languageNumber != 0 ? languageNumber : LanguageManager::FromSystemLanguage(engine::Device::Language());
  switch (n) {
    case 10: return &_japaneseBI;
    case 11: return &_chineseBI_SW;
    case 12: return &_chineseBI_TW;
    default: return nullptr;
  }
}

void BISpriteChanger::Start() {
  const Sprite* logo = LogoFor(LanguageManager::StoredNumber());
  // A null or empty logo skips the call, so this component leaves the picture as it was.
  if (logo && !logo->empty() && _biImage) _biImage(*logo);
}

}  // namespace foundation
