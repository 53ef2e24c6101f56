/*
 * Runs the SDL_mixer backend on SDL's dummy driver, which needs no sound hardware, and then with a
 * driver that does not exist. The driver is picked through an environment variable, which has to
 * be set before the backend is constructed. In both cases calls also reach an inner recorder;
 * without a device that recorder alone decides how long voices last.
 */
#include "engine/audio/SdlMixerAudioBackend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/Synth.h"

namespace engine {
namespace {

AudioClip Tone(const std::string& name, float seconds) {
  Synth s;
  s.Add(Note::Sine(440).Len(seconds).Gain(0.5f));
  return s.Finish(name);
}

TEST(SdlMixerAudioBackendTest, PlaysOnTheDummyDevice) {
  // The setting holds for the whole process, so each test sets it for itself.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::vector<std::string> log;
  {
    SdlMixerAudioBackend backend([&log](const std::string& l) { log.push_back(l); });
    ASSERT_TRUE(backend.IsOpen()) << (log.empty() ? "" : log.back());
    EXPECT_EQ(backend.Name(), "sdl_mixer");

    // Both sounds last over a second, so they are still running when the checks below are made.
    const AudioClip music = Tone("music", 2.0f), pop = Tone("pop", 1.5f);
    const VoiceId m = backend.Play(music, 0.4f, true);
    const VoiceId a = backend.Play(pop, 0.5f, false);
    const VoiceId b = backend.Play(pop, 0.5f, false);  // the cached chunk, on another channel
    EXPECT_TRUE(backend.IsPlaying(m));
    EXPECT_TRUE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));

    backend.Pause(m);
    EXPECT_FALSE(backend.IsPlaying(m));
    EXPECT_TRUE(backend.IsPaused(m));
    backend.Resume(m);
    EXPECT_TRUE(backend.IsPlaying(m));
    backend.SetVolume(a, 0.1f);
    backend.Stop(a);
    EXPECT_FALSE(backend.IsPlaying(a));
    EXPECT_TRUE(backend.IsPlaying(b));
    EXPECT_FALSE(backend.IsPlaying(kNoVoice));

    EXPECT_EQ(backend.Recorder().PlayedClips(), (std::vector<std::string>{"music", "pop", "pop"}));
  }
  // Comes after the inner block, because the backend's destructor has to run first.
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "the backend shuts down the audio it started";
}

TEST(SdlMixerAudioBackendTest, FallsBackToRecordingWhenNoDeviceOpens) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  std::vector<std::string> log;
  SdlMixerAudioBackend backend([&log](const std::string& l) { log.push_back(l); });
  // The failed open has already happened in the constructor, so the working driver can be put back
  // for later tests.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_FALSE(backend.IsOpen());
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("recorded, not played"), std::string::npos) << log[0];

  // The clip is a temporary that is gone after this statement, yet its voice goes on until Tick
  // has used up its length.
  const VoiceId v = backend.Play(Tone("pop", 0.2f), 0.5f, false);
  EXPECT_TRUE(backend.IsPlaying(v));
  backend.Tick(0.5f);
  EXPECT_FALSE(backend.IsPlaying(v)) << "the recorder's game time rules";
  EXPECT_EQ(backend.Recorder().PlayedClips(), std::vector<std::string>{"pop"});
}

}  // namespace
}  // namespace engine
