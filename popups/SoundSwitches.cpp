/*
 * Each switch writes the stored choice and the live sound separately, so one still works when the
 * other's singleton is absent.
 */
#include "popups/SoundSwitches.h"

#include "engine/audio/AudioSource.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"

namespace popups {

void SoundSwitches::Music(bool on) {
  if (auto* player = foundation::PlayerData::GetInstance()) player->SetIsPlayBGM(on);
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->BGMSetting(on, kMusicVolume);
}

void SoundSwitches::Effects(bool on) {
  // Effects are silenced by volume, so the sources are not stopped; null entries are skipped.
  if (auto* sound = foundation::SoundManager::GetInstance())
    for (engine::AudioSource* source : sound->SFXSource)
      if (source) source->SetVolume(on ? 1.f : 0.f);
  if (auto* player = foundation::PlayerData::GetInstance()) player->SetIsPlaySFX(on);
}

}  // namespace popups
