/*
 * Checks voices, sources and haptic pulses without any sound device. A source looks up a clip by
 * name in the bank and plays it on a recording backend, which writes down each call and ends
 * voices by the game time given to Tick. The tests read that record or ask which voices still run.
 * Nothing depends on real time, so results are the same on a slow machine.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/Haptics.h"
#include "engine/audio/RecordingAudioBackend.h"

namespace engine {
namespace {

// At 1000 Hz mono one sample is one millisecond, so 0.5 s is 500 samples. The content does not
// matter, since the recording backend goes only by length.
AudioClip Silence(const std::string& name, float seconds) {
  return AudioClip(name, std::vector<float>(size_t(seconds * 1000), 0.0f), 1000, 1);
}

// Each test gets a fresh fixture, so the record starts empty and voice numbers start at 1. Sources
// are locals of the tests and are destroyed before the backend and bank they refer to.
class RecorderTest : public ::testing::Test {
 protected:
  RecorderTest() {
    bank.Add(Silence("short", 0.5f));
    bank.Add(Silence("long", 2.0f));
    bank.Add(AudioClip("hollow", {}, 44100, 1));
  }
  RecordingAudioBackend backend;
  SoundBank bank;
  std::vector<std::string> log;
  // Captures this, so the lines land in the log of the fixture that owns it.
  AudioLogger logger = [this](const std::string& line) { log.push_back(line); };
};

TEST_F(RecorderTest, ListsCallsInOrderWithNamesAndVolumes) {
  const VoiceId a = backend.Play(*bank.Get("short"), 0.5f, false);
  const VoiceId b = backend.Play(*bank.Get("long"), 0.4f, true);
  backend.SetVolume(b, 0.0f);
  backend.Pause(b);
  backend.Resume(b);
  backend.Stop(a);
  backend.Stop(a);  // already stopped: nothing more to record
  EXPECT_NE(a, b);
  // Each line shows the voice's state at the time of the call: after SetVolume the pause and
  // resume lines carry 0.00, while voice 1 keeps its 0.50.
  EXPECT_EQ(backend.Dump(), (std::vector<std::string>{
                                "play short vol=0.50 voice=1", "play long vol=0.40 voice=2 loop",
                                "volume long vol=0.00 voice=2 loop", "pause long vol=0.00 voice=2 loop",
                                "resume long vol=0.00 voice=2 loop", "stop short vol=0.50 voice=1"}));
  EXPECT_EQ(backend.PlayedClips(), (std::vector<std::string>{"short", "long"}));
  // Taking the calls also empties the record, so this comes after the checks that read it.
  EXPECT_EQ(backend.TakeCalls().size(), 6u);
  EXPECT_TRUE(backend.Calls().empty());
}

TEST_F(RecorderTest, VoicesEndAfterTheirLengthOfGameTime) {
  const VoiceId once = backend.Play(*bank.Get("short"), 1.0f, false);
  const VoiceId paused = backend.Play(*bank.Get("short"), 1.0f, false);
  const VoiceId loop = backend.Play(*bank.Get("short"), 1.0f, true);
  backend.Pause(paused);
  backend.Tick(0.3f);
  EXPECT_TRUE(backend.IsPlaying(once));
  // 0.3 + 0.25 = 0.55 s, past the clip's 0.5 s.
  backend.Tick(0.25f);
  EXPECT_FALSE(backend.IsPlaying(once));
  // A voice that ended is no one's: asking after it or stopping it touches the later voices not.
  EXPECT_EQ(backend.ClipOf(once), "");
  backend.Stop(once);
  EXPECT_TRUE(backend.IsPlaying(loop));
  // A paused voice does not count as playing, but it still exists and can be resumed.
  EXPECT_FALSE(backend.IsPlaying(paused));
  EXPECT_TRUE(backend.IsPaused(paused));
  backend.Resume(paused);
  // The full 0.5 s is still ahead after the pause: 0.49 s leaves it running, and 0.02 s more ends
  // it.
  backend.Tick(0.49f);
  EXPECT_TRUE(backend.IsPlaying(paused)) << "paused time does not count";
  backend.Tick(0.02f);
  EXPECT_FALSE(backend.IsPlaying(paused));
  backend.Tick(10.0f);
  EXPECT_TRUE(backend.IsPlaying(loop));
  EXPECT_EQ(backend.ActiveVoices(), 1);

  // An empty clip is recorded but never plays.
  const VoiceId hollow = backend.Play(*bank.Get("hollow"), 1.0f, true);
  // This holds even with looping on, so a clip of no length cannot become a voice that lasts
  // forever.
  EXPECT_FALSE(backend.IsPlaying(hollow));
}

TEST_F(RecorderTest, SourceOneShotsOverlapAndFollowTheSourceVolume) {
  AudioSource sfx(backend, bank, logger);
  sfx.SetVolume(0.5f);
  ASSERT_TRUE(sfx.PlayOneShot("short", 0.8f));
  ASSERT_TRUE(sfx.PlayOneShot("long"));
  ASSERT_EQ(backend.Calls().size(), 2u);
  // The source's volume times the shot's own: 0.5 * 0.8 = 0.4. The second shot gives no scale and
  // gets 0.5.
  EXPECT_FLOAT_EQ(backend.Calls()[0].volume, 0.4f);
  EXPECT_FLOAT_EQ(backend.Calls()[1].volume, 0.5f);
  EXPECT_EQ(backend.ActiveVoices(), 2) << "one-shots overlap";

  // Clears the record but not the voices, so the loop below sees only the volume changes caused by
  // muting.
  backend.ClearCalls();
  sfx.SetMute(true);
  EXPECT_TRUE(sfx.IsPlaying()) << "muted sources keep running";
  for (const auto& c : backend.Calls()) EXPECT_EQ(c.volume, 0.0f);
  sfx.SetMute(false);
  // The last call belongs to "long", which gets back its former 0.5.
  EXPECT_FLOAT_EQ(backend.Calls().back().volume, 0.5f);

  // Ends the 0.5 s clip only. The next tick brings the total to 2.1 s and ends the 2 s clip too.
  backend.Tick(0.6f);
  EXPECT_TRUE(sfx.IsPlaying());
  backend.Tick(1.5f);
  EXPECT_FALSE(sfx.IsPlaying());
}

TEST_F(RecorderTest, SourcePlayRestartsItsClipAndPauses) {
  AudioSource music(backend, bank, logger);
  music.SetLoop(true);
  music.SetVolume(0.4f);
  ASSERT_TRUE(music.Play("long"));
  ASSERT_TRUE(music.Play("short"));
  // The old voice is stopped before the new one starts, so Play never overlaps itself as one-shots
  // do.
  EXPECT_EQ(backend.Dump(), (std::vector<std::string>{"play long vol=0.40 voice=1 loop",
                                                      "stop long vol=0.40 voice=1 loop",
                                                      "play short vol=0.40 voice=2 loop"}));
  music.Pause();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_TRUE(music.IsPaused());
  // Far longer than the clip, yet the voice is still there to be resumed.
  backend.Tick(5.0f);
  music.UnPause();
  EXPECT_TRUE(music.IsPlaying());
  music.SetVolume(0.0f);
  EXPECT_TRUE(music.IsPlaying()) << "volume 0 is not stopped";
  music.Stop();
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_EQ(backend.ActiveVoices(), 0);
}

TEST_F(RecorderTest, UnknownOrEmptyClipsAreLoggedAndSkipped) {
  AudioSource sfx(backend, bank, logger);
  EXPECT_FALSE(sfx.PlayOneShot("nope"));
  EXPECT_FALSE(sfx.Play("hollow"));
  EXPECT_FALSE(sfx.IsPlaying());
  // Both names are turned down in the source, before the backend hears of them.
  EXPECT_TRUE(backend.Calls().empty());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("nope"), std::string::npos);
  EXPECT_NE(log[1].find("hollow"), std::string::npos);
}

TEST_F(RecorderTest, SourceStopsItsSoundsWhenDestroyed) {
  {
    AudioSource sfx(backend, bank);
    sfx.PlayOneShot("long");
  }
  EXPECT_EQ(backend.ActiveVoices(), 0);
}

TEST_F(RecorderTest, ARecordNobodyTakesKeepsItsNewestCallsOnly) {
  // A long headless run plays thousands of sounds and never reads the record.
  const size_t plays = 10 * RecordingAudioBackend::kKeptCalls + 3;
  // Each round adds a Play and a Stop for the same voice, so the record is offered 20 times
  // kKeptCalls plus 6 calls.
  for (size_t i = 0; i < plays; ++i) backend.Stop(backend.Play(*bank.Get("short"), 0.5f, false));
  const auto& calls = backend.Calls();
  EXPECT_GE(calls.size(), RecordingAudioBackend::kKeptCalls);
  // The upper bound leaves room to trim in batches instead of on each call.
  EXPECT_LE(calls.size(), 2 * RecordingAudioBackend::kKeptCalls);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().call, AudioCall::Stop);
  EXPECT_EQ(calls.back().voice, VoiceId(plays)) << "the newest call is kept";
  // A Play has the number after the previous call's and a Stop repeats it, as in 7, 7, 8, 8. The
  // check starts at index 1 because the oldest kept call may be of either kind.
  for (size_t i = 1; i < calls.size(); ++i)
    ASSERT_EQ(calls[i].voice, calls[i].call == AudioCall::Play ? calls[i - 1].voice + 1 : calls[i - 1].voice)
        << "kept calls are consecutive at " << i;
}

TEST(HapticsTest, ManyPulsesAreCountedWhileOnlyTheNewestAreKept) {
  Haptics haptics;
  // Only the last pulse is light, so finding it at the back shows that the older ones were
  // dropped.
  for (int i = 0; i < 5000; ++i) haptics.Pulse(i == 4999 ? HapticStrength::Light : HapticStrength::Heavy);
  EXPECT_EQ(haptics.Count(), 5000);
  EXPECT_LE(haptics.Pulses().size(), 2 * Haptics::kKeptPulses);
  EXPECT_EQ(haptics.Pulses().back().strength, HapticStrength::Light);
}

TEST(HapticsTest, PulsesAreRecordedAndForwarded) {
  Haptics haptics;
  haptics.Pulse();
  int felt = 0;
  haptics.SetDevice([&felt](const HapticPulse& p) { felt += p.strength == HapticStrength::Light ? 1 : 10; });
  haptics.Pulse(HapticStrength::Light);
  EXPECT_EQ(haptics.Count(), 2);
  EXPECT_EQ(haptics.Pulses()[0].strength, HapticStrength::Heavy);
  // The heavy pulse came before the device was set and is not replayed to it; otherwise this would
  // be 11.
  EXPECT_EQ(felt, 1);
  haptics.Clear();
  EXPECT_EQ(haptics.Count(), 0);
}

}  // namespace
}  // namespace engine
