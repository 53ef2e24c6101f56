#include "foundation/GameDataObject.h"

#include "engine/art/SpriteCatalogue.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/DataContainer.h"
#include "foundation/DontDestroy.h"
#include "foundation/LanguageManager.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "foundation/SpriteContainer.h"
#include "foundation/TabletContainer.h"
#include "foundation/pictures/BoardPictures.h"
#include "foundation/pictures/GamePictures.h"

namespace foundation {
namespace {

constexpr const char* kObjectName = "GameData";

// Sound and language read the player's switches at each call; before the player state exists
// the defaults (everything on, no language chosen) apply.
void PlugPlayerSettings() {
  SoundManager::SetSettingsSource([] {
    SoundManager::Settings s;
    if (PlayerData* p = PlayerData::GetInstance()) {
      s.playBGM = p->IsPlayBGM();
      s.playSFX = p->IsPlaySFX();
      s.vibOn = p->IsVibOn();
    }
    return s;
  });
  LanguageManager::SetNumberStore(
      [] {
        PlayerData* p = PlayerData::GetInstance();
        return p ? p->NumLanguage() : 0;
      },
      [](int n) {
        if (PlayerData* p = PlayerData::GetInstance()) p->SetNumLanguage(n);
        else engine::Log::Warning("language ", n, " chosen before the player state exists; not stored");
      });
}

}  // namespace

engine::art::SpriteCatalogue& GamePictureCatalogue() {
  // Registered in place: some painters keep a reference to their catalogue.
  static engine::art::SpriteCatalogue catalogue([](const std::string& line) { engine::Log::Warning(line); });
  static const bool registered = (RegisterGamePictures(catalogue), true);
  (void)registered;
  return catalogue;
}

engine::GameObject* CreateGameDataObject(std::unique_ptr<engine::AudioBackend> audio) {
  if (DataContainer* existing = DataContainer::GetInstance()) return &existing->gameObject();
  PlugPlayerSettings();
  engine::GameObject* go = engine::GameObject::Create(kObjectName);
  go->AddComponent<DontDestroy>();
  DataContainer* data = go->AddComponent<DataContainer>();
  go->AddComponent<SoundManager>(std::move(audio));
  go->AddComponent<LanguageManager>();
  SpriteContainer* sprites = go->AddComponent<SpriteContainer>();
  sprites->FillFromCatalogue(GamePictureCatalogue().Names());
  // Stage files name a tablet by its index; the catalogue sits here so every scene can size one.
  std::vector<TabletSize> tabletSizes;
  for (int i = 0; i < pictures::kTabletCount; ++i) {
    const pictures::TabletCells cells = pictures::TabletSize(i);
    tabletSizes.push_back({cells.width, cells.height});
  }
  go->AddComponent<TabletContainer>()->Fill(tabletSizes);
  data->InitData();
  return go;
}

}  // namespace foundation
