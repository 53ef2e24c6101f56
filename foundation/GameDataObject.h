// The kept object that holds the game data, the sound manager, the language manager and the
// sprite and tablet catalogues for the whole run. The boot scene makes it once; until that scene exists the
// app calls CreateGameDataObject at start.
#pragma once

#include <memory>

#include "engine/art/SpriteCatalogue.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/GameObject.h"

namespace foundation {

// Makes "GameData" (kept across scene loads) with DataContainer, SoundManager, LanguageManager,
// SpriteContainer and TabletContainer, plugs the player's settings into sound and language, and loads the game
// data (DataContainer::InitData). A second call answers the object already made.
// The sound manager plays through `audio` (the desktop's mixer in a window); none records only.
engine::GameObject* CreateGameDataObject(std::unique_ptr<engine::AudioBackend> audio = nullptr);

// The process's catalogue of every game picture, registered on first use (nothing is painted
// until asked for); a picture that cannot be painted is logged as a warning. The sprite catalogue
// and the drawing share it, so the pictures are registered once a process.
engine::art::SpriteCatalogue& GamePictureCatalogue();

}  // namespace foundation
