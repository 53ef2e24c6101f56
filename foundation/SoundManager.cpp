/*
 * Plays the game's music, effects and vibration through a fixed set of audio sources created in
 * the constructor. Music has one looping source, general effects share a pool, and obstacle,
 * mission and block sounds each have a source of their own that drops a new sound while busy. The
 * player's settings are asked for anew at each call through a callback, so a change applies from
 * the next sound on. Update must run each frame to move the backend's clock forward.
 */
#include "foundation/SoundManager.h"

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "foundation/sounds/GameSounds.h"

namespace foundation {
namespace {

std::function<SoundManager::Settings()>& SettingsSource() {
  static std::function<SoundManager::Settings()> f;
  return f;
}

}  // namespace

void SoundManager::SetSettingsSource(std::function<Settings()> source) { SettingsSource() = std::move(source); }

// With no source set, the default Settings apply.
SoundManager::Settings SoundManager::CurrentSettings() { return SettingsSource() ? SettingsSource()() : Settings{}; }

// A null backend is replaced by one that records, so the rest of the class can use backend_
// unchecked. The order matters: the detail level is set before the sounds are registered, and both
// backend and bank exist before MakeSource hands out references to them.
SoundManager::SoundManager(std::unique_ptr<engine::AudioBackend> backend, int generalSources)
    : backend_(backend ? std::move(backend) : std::make_unique<engine::RecordingAudioBackend>()),
      bank_(std::make_unique<engine::SoundBank>()) {
  // Without speakers only the clips' lengths matter (a source stays busy that long), and
  // synthesising the samples would be most of a headless run's start.
  bank_->SetDetail(backend_->PlaysSamples() ? engine::ClipDetail::Samples : engine::ClipDetail::LengthOnly);
  RegisterGameSounds(*bank_);
  sceneBGM = GameMusicNames();
  BGMSource = MakeSource();
  BGMSource->SetLoop(true);
  // At least one source is made even when 0 or less is asked for, because Play takes the front of
  // the pool unchecked.
  for (int i = 0; i < std::max(1, generalSources); ++i) SFXSource.push_back(MakeSource());
  obstacle_Source = MakeSource();
  collecting_Mission_Source = MakeSource();
  general_Block_Source = MakeSource();
}

// The sources stop their sounds on the backend, so they go before it.
SoundManager::~SoundManager() { sources_.clear(); }

// sources_ owns the source; the returned pointer is a plain view that stays good as the vector
// grows, since each source is allocated separately.
engine::AudioSource* SoundManager::MakeSource() {
  sources_.push_back(std::make_unique<engine::AudioSource>(
      *backend_, *bank_, [](const std::string& line) { engine::Log::Warning("audio: ", line); }));
  return sources_.back().get();
}

bool SoundManager::IsSet(const AudioClip& clip) const { return !clip.empty() && bank_->Has(clip); }

// played_ gets the clip when the source accepts it, so a sound that was refused leaves no trace
// there.
void SoundManager::PlayOnce(engine::AudioSource& source, const AudioClip& clip, float volume) {
  if (source.PlayOneShot(clip, volume)) played_.push_back(clip);
}

// An id outside the list leaves the current music running, while a valid id whose clip is not in
// the bank stops it and starts nothing.
void SoundManager::PlayBGM(int id, float def) {
  if (id < 0 || id >= static_cast<int>(sceneBGM.size())) return;
  BGMSource->Stop();
  const AudioClip& track = sceneBGM[id];
  if (!IsSet(track)) return;
  // A muted player still gets the track running, silently, so switching music on needs no restart.
  BGMSource->SetVolume(CurrentSettings().playBGM ? def : 0.0f);
  if (BGMSource->Play(track)) played_.push_back(track);
}

// Changes the volume alone; the track keeps its place and does not restart.
void SoundManager::BGMSetting(bool isOn, float def) { BGMSource->SetVolume(isOn ? def : 0.0f); }

void SoundManager::PauseBGM() { BGMSource->Pause(); }

// Three cases: music already playing is left alone, paused music goes on from where it was, and
// stopped music starts again if its clip is known. Just the last counts as a new play in played_.
void SoundManager::ResumeRGM() {
  if (BGMSource->IsPlaying()) return;
  if (BGMSource->IsPaused()) BGMSource->UnPause();
  else if (IsSet(BGMSource->Clip()) && BGMSource->Play()) played_.push_back(BGMSource->Clip());
}

// Takes the first idle source of the pool; when all are busy the first one is used anyway, so the
// sound is not dropped.
void SoundManager::Play(const AudioClip& audioClip, float def) {
  if (!CurrentSettings().playSFX || !IsSet(audioClip)) return;
  engine::AudioSource* free = SFXSource.front();
  for (engine::AudioSource* s : SFXSource)
    if (!s->IsPlaying()) {
      free = s;
      break;
    }
  PlayOnce(*free, audioClip, def);
}

// Dropped, not queued, while the last such sound still runs, so many pieces collected at once do
// not pile up the same effect.
void SoundManager::PlayCollectingMissionSfx(const AudioClip& audioClip, float def) {
  if (!CurrentSettings().playSFX || !IsSet(audioClip) || collecting_Mission_Source->IsPlaying()) return;
  PlayOnce(*collecting_Mission_Source, audioClip, def);
}

void SoundManager::PlayGeneralBlockSfx(const AudioClip& audioClip, float def) {
  if (!CurrentSettings().playSFX || !IsSet(audioClip) || general_Block_Source->IsPlaying()) return;
  PlayOnce(*general_Block_Source, audioClip, def);
}

// volume is set to def before the choice, so it is valid for every id. An id without a sound gives
// an empty clip, which IsSet turns down.
SoundManager::AudioClip SoundManager::ObstacleClip(blocks::EID id, float def, float& volume) const {
  using blocks::EID;
  volume = def;
  switch (id) {
    case EID::BOX:
    case EID::SHIELD:
    case EID::METAL_OAK: return Box;
    case EID::OAK: return Oak;
    // A fixed level that replaces the caller's def, whatever it was.
    case EID::GOLD: volume = 0.3f; return GoldMine;
    case EID::ICE: return Ice;
    case EID::BOX_COLOR: return ColorBox;
    case EID::GLASS_COLOR: return ColorCup;
    case EID::LAVA: return Lava;
    case EID::JAIL: return Prison;
    case EID::BANDAGE: return Band;
    case EID::GIFTBOX: return GiftBox;
    case EID::TABLET_FLOOR: return Sand;
    case EID::RELIC_IN_INVISIBLE_BOX:
    case EID::INVISIBLE_BOX: return poolHit;
    case EID::ACTINIARIA: return Lamp;
    case EID::METAL_BOX: return MetalDestroy;
    case EID::TURN_BOX: return TurnDestroy;
    case EID::DOUBLE: return PumpKin;
    default: return {};
  }
}

// One source serves all obstacle kinds, so breaking ice while a box sound still runs is silent.
void SoundManager::PlayObstacleSfx(blocks::EID _id, float def) {
  if (!CurrentSettings().playSFX || obstacle_Source->IsPlaying()) return;
  float volume = def;
  AudioClip clip = ObstacleClip(_id, def, volume);
  if (!IsSet(clip)) return;
  PlayOnce(*obstacle_Source, clip, volume);
}

// Follows its own setting, so muting the effects does not stop vibration.
void SoundManager::Vibration() {
  if (CurrentSettings().vibOn) haptics_.Pulse(engine::HapticStrength::Heavy);
}

void SoundManager::Update() {
  backend_->Tick(engine::Runtime::Get().deltaTime);
  // Repeated each frame while the flag is set, so a volume set by PlayBGM or BGMSetting in the
  // meantime is silenced again at the next Update.
  if (IsAdsTime) BGMSource->SetVolume(0.0f);
}

}  // namespace foundation
