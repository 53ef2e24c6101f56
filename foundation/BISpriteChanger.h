// Swaps the title logo for the Japanese and the two Chinese interfaces. It reads the stored
// language, or the device's language before one was chosen, once when its object starts.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "foundation/Sprite.h"

namespace foundation {

class BISpriteChanger : public engine::Component {
 public:
  // Shows a logo picture (the scene's logo image); unset: nothing is shown.
  std::function<void(const Sprite&)> _biImage;
  Sprite _japaneseBI;
  Sprite _chineseBI_SW;
  Sprite _chineseBI_TW;

  void Start() override;
  // The logo for a language number (0: decide from the device); null keeps the usual logo.
  const Sprite* LogoFor(int languageNumber) const;

  bool WantsUpdate() const override { return false; }
};

}  // namespace foundation
