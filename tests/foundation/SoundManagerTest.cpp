/*
 * Checks which clips reach the audio backend, at what volume, and when a busy source drops a
 * sound. Each test starts from a fixture that gives a SoundManager a recording backend, so a play
 * request leaves a record to read instead of something to hear. The switches live in the fixture
 * and are read through a callback, so a test changes one and the next request sees it. Playback
 * time moves only when a test ticks the backend, so a source stays busy from one call to the next.
 */
#include <gtest/gtest.h>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/Runtime.h"
#include "foundation/SoundManager.h"

namespace foundation {
namespace {

using blocks::EID;

class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The lambda captures this and reads settings_ at each call, so a test may change a switch
    // after SetUp.
    SoundManager::SetSettingsSource([this] { return settings_; });
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The raw pointer has to be taken before the move empties backend; the manager holds the
    // object from then on, so recording_ is usable only while sound_ lives.
    recording_ = backend.get();
    sound_ = std::make_unique<SoundManager>(std::move(backend), 3);
  }
  // The settings source is static and would outlive the fixture its lambda points into, so it is
  // emptied after each test.
  void TearDown() override { SoundManager::SetSettingsSource({}); }

  // The last play call's clip and volume.
  engine::AudioCallRecord LastPlay() const {
    // Searches from the newest record back, so later stop or volume calls are passed over; with no
    // play recorded the result is a default record.
    for (auto it = recording_->Calls().rbegin(); it != recording_->Calls().rend(); ++it)
      if (it->call == engine::AudioCall::Play) return *it;
    return {};
  }

  SoundManager::Settings settings_;
  engine::RecordingAudioBackend* recording_ = nullptr;
  std::unique_ptr<SoundManager> sound_;
};

TEST_F(SoundManagerTest, EffectsSwitchedOffPlayNothingOfAnyKind) {
  settings_.playSFX = false;
  sound_->Play(sound_->BlockSwap, 0.5f);
  sound_->PlayCollectingMissionSfx(sound_->RelicDrop, 0.5f);
  sound_->PlayGeneralBlockSfx(sound_->block_Match, 0.5f);
  sound_->PlayObstacleSfx(EID::BOX, 0.5f);
  EXPECT_TRUE(recording_->PlayedClips().empty());
}

TEST_F(SoundManagerTest, MutedMusicRunsSilentlyAndBecomesAudibleWithoutRestart) {
  settings_.playBGM = false;
  sound_->PlayBGM(0, 0.4f);
  auto play = LastPlay();
  EXPECT_EQ(play.clip, sound_->sceneBGM[0]);
  EXPECT_FLOAT_EQ(play.volume, 0.0f);
  EXPECT_TRUE(play.loop);
  // With the record emptied here, a clip in the list below could only come from BGMSetting
  // starting the track again.
  recording_->ClearCalls();
  sound_->BGMSetting(true, 0.4f);
  EXPECT_TRUE(recording_->PlayedClips().empty()) << "switching music on must not restart the track";
  EXPECT_FLOAT_EQ(sound_->BGMSource->Volume(), 0.4f);
  EXPECT_TRUE(sound_->BGMSource->IsPlaying());
  sound_->PlayBGM(7, 0.4f);  // no such track: nothing changes
  EXPECT_TRUE(sound_->BGMSource->IsPlaying());
}

TEST_F(SoundManagerTest, ObstacleSourceTakesOneSoundAtATimeWithItsTable) {
  struct Case {
    EID id;
    // Empty for an id that must play nothing.
    std::string clip;
    // Each case asks for 0.5, so GOLD's 0.3 shows that the id can change the volume.
    float volume;
  };
  const Case cases[] = {{EID::BOX, "Box", 0.5f},          {EID::SHIELD, "Box", 0.5f}, {EID::METAL_OAK, "Box", 0.5f},
                        {EID::GOLD, "GoldMine", 0.3f},    {EID::ICE, "Ice", 0.5f},    {EID::JAIL, "Prison", 0.5f},
                        {EID::INVISIBLE_BOX, "poolHit", 0.5f}, {EID::DOUBLE, "PumpKin", 0.5f},
                        {EID::NORMAL, "", 0.0f},          {EID::JAM, "", 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(blocks::ToString(c.id)));
    // The clip of the case before still holds the source, and without this stop the play below
    // would be dropped.
    sound_->obstacle_Source->Stop();
    recording_->ClearCalls();
    sound_->PlayObstacleSfx(c.id, 0.5f);
    auto played = recording_->PlayedClips();
    if (c.clip.empty()) {
      EXPECT_TRUE(played.empty());
      continue;
    }
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0], c.clip);
    EXPECT_FLOAT_EQ(LastPlay().volume, c.volume);
    sound_->PlayObstacleSfx(EID::ICE, 0.5f);  // same frame: dropped
    EXPECT_EQ(recording_->PlayedClips().size(), 1u);
  }
}

TEST_F(SoundManagerTest, EffectsTakeAFreeSourceAndTheFirstWhenAllAreBusy) {
  for (int i = 0; i < 3; ++i) sound_->Play(sound_->BlockSwap, 0.5f);
  for (auto* s : sound_->SFXSource) EXPECT_TRUE(s->IsPlaying());
  // With only the middle source free, the fourth play has to find it. The fifth meets three busy
  // sources and is still recorded: 3 + 1 + 1 = 5.
  sound_->SFXSource[1]->Stop();
  sound_->Play(sound_->Popup, 0.5f);
  EXPECT_TRUE(sound_->SFXSource[1]->IsPlaying());
  sound_->Play(sound_->GetCoin, 0.5f);  // all busy: the first source, overlapping
  EXPECT_EQ(recording_->PlayedClips().size(), 5u);
  sound_->Play("", 0.5f);
  sound_->Play("NoSuchClip", 0.5f);
  EXPECT_EQ(recording_->PlayedClips().size(), 5u) << "an unset clip is skipped";
  // Taking the list also empties it, so the second call finds nothing.
  auto played = sound_->TakePlayedClips();
  EXPECT_EQ(played.back(), "GetCoin");
  EXPECT_TRUE(sound_->TakePlayedClips().empty());
}

TEST_F(SoundManagerTest, DedicatedSourcesDropTheRestOfABurst) {
  sound_->PlayGeneralBlockSfx(sound_->block_Match, 0.5f);
  sound_->PlayGeneralBlockSfx(sound_->block_Match, 0.5f);
  sound_->PlayCollectingMissionSfx(sound_->RelicDrop, 0.5f);
  sound_->PlayCollectingMissionSfx(sound_->RelicDrop, 0.5f);
  // Each pair leaves one clip. RelicDrop gets through while block_Match is still playing, so the
  // two kinds do not share a source.
  EXPECT_EQ(recording_->PlayedClips(), (std::vector<std::string>{"block_Match", "RelicDrop"}));
}

TEST_F(SoundManagerTest, VibrationFollowsItsSwitch) {
  sound_->Vibration();
  settings_.vibOn = false;
  sound_->Vibration();
  EXPECT_EQ(sound_->haptics().Count(), 1);
}

TEST_F(SoundManagerTest, WithoutSpeakersClipsAreMadeByLengthAndHoldTheirSourceThatLong) {
  sound_->PlayGeneralBlockSfx(sound_->block_Match, 0.5f);
  const engine::AudioClip* clip = sound_->bank().Get(sound_->block_Match);
  ASSERT_NE(clip, nullptr);
  EXPECT_FALSE(clip->HasSamples()) << "nothing is heard, so nothing is synthesised";
  ASSERT_GT(clip->LengthSeconds(), 0.02f);
  // The two ticks add up to 1.1 clip lengths: the source must still be held at 0.9 and be free
  // after the second.
  recording_->Tick(clip->LengthSeconds() * 0.9f);
  EXPECT_TRUE(sound_->general_Block_Source->IsPlaying());
  recording_->Tick(clip->LengthSeconds() * 0.2f);
  EXPECT_FALSE(sound_->general_Block_Source->IsPlaying());
}

TEST_F(SoundManagerTest, EveryClipFieldIsInTheSoundSet) {
  // Names are collected so that one run reports the number missing. The message may call front()
  // because the streamed part is evaluated only on failure, when the list has an entry.
  std::vector<std::string> missing;
// The clip list macro applies this to each field name; #name turns the field into text for the
// report.
#define GQ_CHECK_CLIP(name) \
  if (!sound_->bank().Has(sound_->name)) missing.push_back(#name);
  GQ_SOUND_MANAGER_CLIPS(GQ_CHECK_CLIP)
#undef GQ_CHECK_CLIP
  EXPECT_TRUE(missing.empty()) << missing.size() << " clips missing, first " << missing.front();
  for (const auto& track : sound_->sceneBGM) EXPECT_TRUE(sound_->bank().Has(track)) << track;
}

}  // namespace
}  // namespace foundation
