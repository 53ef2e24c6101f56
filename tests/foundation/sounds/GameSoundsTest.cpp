/*
 * Fills one sound bank with the game's recipes, synthesizes it once for the suite, and measures
 * the clips: length, level, ends, loop seams and distinctness. Two tests register the same recipes
 * in a second bank and compare it with the shared one clip by clip. The last test plays clips by
 * name through audio sources into a recording backend. Since the tests share the first bank, none
 * of them may alter its clips.
 */
#include "foundation/sounds/GameSounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <set>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace foundation {
namespace {

class GameSoundsTest : public ::testing::Test {
 protected:
  // The bank is allocated once here and freed in TearDownTestSuite, so clip pointers and sample
  // references taken from it hold for the length of a test. Registration has to come before
  // SynthesizeAll, which works on what the bank already holds.
  static void SetUpTestSuite() {
    bank_ = new engine::SoundBank();
    RegisterGameSounds(*bank_);
    bank_->SynthesizeAll();
  }
  static void TearDownTestSuite() {
    delete bank_;
    bank_ = nullptr;
  }
  static engine::SoundBank* bank_;
};
engine::SoundBank* GameSoundsTest::bank_ = nullptr;

TEST_F(GameSoundsTest, EveryEffectIsShortCleanAndNotSilent) {
  const std::vector<std::string> names = GameSoundNames();
  // A set drops repeats, so the two sizes agree only when no name occurs twice.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "duplicate name";
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const engine::AudioClip* clip = bank_->Get(name);
    ASSERT_NE(clip, nullptr);
    ASSERT_FALSE(clip->Empty());
    EXPECT_EQ(clip->Name(), name);
    EXPECT_EQ(clip->SampleRate(), 44100);
    EXPECT_LT(clip->LengthSeconds(), 3.0f);
    EXPECT_GT(clip->LengthSeconds(), 0.02f);
    EXPECT_LE(clip->Peak(), 1.0f);
    EXPECT_GT(clip->Peak(), 0.3f);
    // No click at either end.
    EXPECT_LT(std::fabs(clip->Samples().front()), 0.01f);
    EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f);
  }
  // The two lists together must account for the whole bank: a clip registered but missing from
  // both makes the bank larger than their sum.
  EXPECT_EQ(bank_->Size(), names.size() + GameMusicNames().size()) << "a clip nobody lists";
}

TEST_F(GameSoundsTest, MusicLoopsAreLongStereoAndSeamless) {
  for (const std::string& name : GameMusicNames()) {
    SCOPED_TRACE(name);
    const engine::AudioClip* clip = bank_->Get(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_GE(clip->LengthSeconds(), 8.0f);
    EXPECT_LE(clip->LengthSeconds(), 16.5f);
    EXPECT_LE(clip->Peak(), 1.0f);
    const auto& x = clip->Samples();
    // Samples are interleaved by channel, so the last frame starts at size - 2. Comparing it with
    // the first frame, channel by channel, bounds the jump heard when the loop wraps.
    for (size_t c = 0; c < 2; ++c) {
      EXPECT_LT(std::fabs(x[x.size() - 2 + c] - x[c]), 0.02f) << "seam in channel " << c;
    }
    // Heard all the way through: no second of the loop is silent.
    const size_t second = size_t(clip->SampleRate()) * 2;
    // The window covers one second of both channels, 88200 floats at 44100 Hz. A remainder shorter
    // than a second is not measured: a loop of 8.5 s gets eight windows.
    for (size_t at = 0; at + second <= x.size(); at += second) {
      float peak = 0;
      for (size_t i = at; i < at + second; ++i) peak = std::max(peak, std::fabs(x[i]));
      EXPECT_GT(peak, 0.05f) << "silent at " << at / second << " s";
    }
  }
  EXPECT_EQ(MusicTrackName(0), kMainMapMusic);
  EXPECT_EQ(MusicTrackName(1), kStageMusic);
  EXPECT_EQ(MusicTrackName(2), "");
  EXPECT_EQ(MusicTrackName(-1), "");
}

TEST_F(GameSoundsTest, SynthesisIsDeterministic) {
  engine::SoundBank again;
  RegisterGameSounds(again);
  for (const std::string& name : bank_->Names()) {
    SCOPED_TRACE(name);
    const auto& a = bank_->Get(name)->Samples();
    // SynthesizeAll is not called on this second bank, so Get has to hand out finished samples
    // without it.
    const auto& b = again.Get(name)->Samples();
    ASSERT_EQ(a.size(), b.size());
    // Comparing bytes is stricter than comparing floats, as it tells 0.0 from -0.0. The sizes are
    // asserted first because memcmp reads a.size() floats from both buffers.
    EXPECT_EQ(0, std::memcmp(a.data(), b.data(), a.size() * sizeof(float)));
  }
}

TEST_F(GameSoundsTest, LengthOnlyClipsLastExactlyAsLongAsTheSynthesisedOnes) {
  // A headless play keeps each sound's voice for its length: a different length would change
  // which source is free and so which sounds a play makes.
  engine::SoundBank lengths;
  lengths.SetDetail(engine::ClipDetail::LengthOnly);
  RegisterGameSounds(lengths);
  for (const std::string& name : bank_->Names()) {
    SCOPED_TRACE(name);
    const engine::AudioClip* full = bank_->Get(name);
    const engine::AudioClip* measured = lengths.Get(name);
    ASSERT_NE(measured, nullptr);
    // Without this check the equal lengths below could come from two full syntheses and would
    // prove nothing about measuring.
    EXPECT_FALSE(measured->HasSamples());
    EXPECT_EQ(measured->Frames(), full->Frames());
    EXPECT_EQ(measured->Channels(), full->Channels());
    EXPECT_EQ(measured->SampleRate(), full->SampleRate());
  }
}

TEST_F(GameSoundsTest, ClipsThatShouldDifferDo) {
  // Recipes copied by mistake would give two names one sound.
  const std::vector<std::string> names = GameSoundNames();
  for (size_t i = 0; i < names.size(); ++i) {
    // Starting after i compares each pair once and no clip with itself: four names give six
    // comparisons.
    for (size_t j = i + 1; j < names.size(); ++j) {
      EXPECT_NE(bank_->Get(names[i])->Samples(), bank_->Get(names[j])->Samples())
          << names[i] << " and " << names[j];
    }
  }
}

TEST_F(GameSoundsTest, SourcesPlayGameClipsByName) {
  engine::RecordingAudioBackend backend;
  engine::AudioSource music(backend, *bank_);
  engine::AudioSource sfx(backend, *bank_);
  music.SetLoop(true);
  music.SetVolume(0.4f);
  ASSERT_TRUE(music.Play(MusicTrackName(1)));
  ASSERT_TRUE(sfx.PlayOneShot("BlockSwap", 0.5f));
  ASSERT_TRUE(sfx.PlayOneShot("block_Match", 0.5f));
  EXPECT_EQ(backend.PlayedClips(), (std::vector<std::string>{kStageMusic, "BlockSwap", "block_Match"}));
  // Half a second must outlast both one-shots, while the looping music clip, at least 8 s long, is
  // still on its first pass.
  backend.Tick(0.5f);
  EXPECT_FALSE(sfx.IsPlaying()) << "both effects are shorter than half a second";
  EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
}  // namespace foundation
