// The game's own pictures for tests that draw or read sprites: the catalogue is made once a
// process (making it is slow) and handed to the sprite library, which keeps it across resets.
#pragma once

#include <string>

#include "engine/art/SpriteCatalogue.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "foundation/pictures/GamePictures.h"

class TestPictures {
 public:
  static void Use() {
    static engine::art::SpriteCatalogue pictures([](const std::string& l) { engine::Log::Warning(l); });
    static bool once = [] {
      foundation::RegisterGamePictures(pictures);
      engine::SpriteLibrary::Get().UseCatalogue(&pictures);
      return true;
    }();
    (void)once;
  }
};
