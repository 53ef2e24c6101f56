// Plays the music and every sound effect of the game, and gives the phone its haptic pulse. It
// obeys the player's music, effect and vibration switches at the moment of each call, picks a
// free effect source, drops a burst's extra sounds on the dedicated mission, plain-block and
// obstacle sources (one of each kind at a time), and knows which clip each obstacle makes.
// Callers name a clip by one of the clip fields below; a clip that is not set (empty, or absent
// from the sound bank) plays nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "blocks/EID.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Haptics.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/RecentList.h"
#include "foundation/Singleton.h"

// The clip fields, in declaration order; each field holds the clip of its own name.
#define GQ_SOUND_MANAGER_CLIPS(X)                                                                           \
  X(block_Generate_Item) X(block_Match) X(BlockTouch) X(BlockSwap) X(BlockDrop) X(DailyBonus) X(GetCoin)    \
  X(Popup) X(PopupShop) X(ButtonPush) X(MissionPopupOpen) X(MissionPopupClose) X(SeasonPass_UnlockOpen)     \
  X(SeasonPass_GetItem) X(SeasonPass_NewItemOpen) X(Oak) X(Box) X(Sand) X(Floor) X(StoneFloor) X(ColorCup)  \
  X(Bubble) X(Prison) X(Ice) X(Lamp) X(Nelumbo) X(GiftBox) X(Band) X(BigGoldBox) X(ChangeChameleon)        \
  X(ColorBox) X(Lava) X(TimeBombNoTime) X(TimeBomb) X(GoldMine) X(WaterWave) X(RelicDrop) X(RouletteSpin)  \
  X(RouletteItem) X(Lemon) X(poolHit) X(MetalDestroy) X(TurnSwitch) X(TurnDestroy) X(GearActive)           \
  X(GearPush) X(GiftBoxOpen) X(CashBlockSelect) X(RailActive) X(CameraFalsh) X(DuckPond) X(BandageCreate)  \
  X(Shield) X(PumpKin) X(savingCoin) X(Snap) X(ShowStar) X(mission_Stone) X(IntroSFX) X(StarBoxComing)     \
  X(StarBoxClose) X(StarBoxGetItem) X(PlayButtonPush) X(StageButtonPush) X(BombDirect) X(BombX)            \
  X(BombCircle) X(BombCross) X(BombBigCross) X(BombBigX) X(BombDoubleCircle) X(BombRainbow)                \
  X(DoubleRainbowReady) X(BombDoubleRainbow) X(Combo_Nice) X(Combo_Perfect) X(Combo_Fantastic)             \
  X(GetStarInPlay) X(UseHammer) X(UseShuffle) X(ClearFirework) X(RemainMoveFireworkShoot) X(ClearBravo)    \
  X(ClearStar) X(ClearPopup) X(FailPopup) X(CollectRelic)

namespace foundation {

class SoundManager : public Singleton<SoundManager> {
 public:
  // A clip by its name in the sound bank; empty means not set.
  using AudioClip = std::string;

  // The player's switches, read at every call.
  struct Settings {
    bool playBGM = true;
    bool playSFX = true;
    bool vibOn = true;
  };
  static void SetSettingsSource(std::function<Settings()> source);
  static Settings CurrentSettings();

  // Plays through backend (a recording one, playing nothing, when null) from a bank holding the
  // game's sound set, with generalSources effect sources.
  explicit SoundManager(std::unique_ptr<engine::AudioBackend> backend = nullptr, int generalSources = 8);
  ~SoundManager() override;

  // While true the music is held silent every frame (nothing in the game sets it).
  bool IsAdsTime = false;
  // The music tracks by index.
  std::vector<AudioClip> sceneBGM;

#define GQ_SOUND_CLIP_FIELD(name) AudioClip name = #name;
  GQ_SOUND_MANAGER_CLIPS(GQ_SOUND_CLIP_FIELD)
#undef GQ_SOUND_CLIP_FIELD

  engine::AudioSource* BGMSource = nullptr;
  std::vector<engine::AudioSource*> SFXSource;
  engine::AudioSource* obstacle_Source = nullptr;
  engine::AudioSource* collecting_Mission_Source = nullptr;
  engine::AudioSource* general_Block_Source = nullptr;

  void PlayBGM(int id, float def);
  void BGMSetting(bool isOn, float def);
  void PauseBGM();
  void ResumeRGM();
  void Play(const AudioClip& audioClip, float def);
  void PlayCollectingMissionSfx(const AudioClip& audioClip, float def);
  void PlayGeneralBlockSfx(const AudioClip& audioClip, float def);
  void PlayObstacleSfx(blocks::EID _id, float def);
  void Vibration();

  // The obstacle clip of an id and its volume (GoldMine always 0.3); empty for ids without one.
  AudioClip ObstacleClip(blocks::EID id, float def, float& volume) const;

  // Names of the clips started since the last call, oldest first (music included; the newest
  // kKeptClips at least).
  std::vector<std::string> TakePlayedClips() { return played_.take(); }
  static constexpr size_t kKeptClips = 1024;

  engine::SoundBank& bank() { return *bank_; }
  engine::AudioBackend& backend() { return *backend_; }
  engine::Haptics& haptics() { return haptics_; }

  void Update() override;

 private:
  bool IsSet(const AudioClip& clip) const;
  engine::AudioSource* MakeSource();
  void PlayOnce(engine::AudioSource& source, const AudioClip& clip, float volume);

  std::unique_ptr<engine::AudioBackend> backend_;
  std::unique_ptr<engine::SoundBank> bank_;
  engine::Haptics haptics_;
  std::vector<std::unique_ptr<engine::AudioSource>> sources_;
  engine::RecentList<std::string, kKeptClips> played_;
};

}  // namespace foundation
