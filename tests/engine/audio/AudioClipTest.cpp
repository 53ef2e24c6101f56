/*
 * Checks sound clips as plain data and the bank that makes them on demand. Clips are built from a
 * few hand-picked samples, so frame counts, 16-bit values and WAV bytes can be worked out on
 * paper. The bank tests register small generators that count or note their calls, which shows when
 * a clip is made, kept, dropped or made again.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/SoundBank.h"

namespace engine {
namespace {

// Reads a little-endian number, as WAV stores them. The cast comes before the shift so that a top
// byte of 0x80 or more does not land in the sign bit of an int. The caller makes sure that four
// bytes exist at the offset.
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
  return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}

TEST(AudioClipTest, LengthAndPcm) {
  const AudioClip clip("c", {0.0f, 0.5f, -1.0f, 2.0f, -3.0f, 0.25f}, 44100, 2);
  EXPECT_EQ(clip.Frames(), 3u);
  EXPECT_NEAR(clip.LengthSeconds(), 3.0f / 44100, 1e-9);
  // Peak goes by absolute value and before any clamping, so -3 counts as 3.
  EXPECT_FLOAT_EQ(clip.Peak(), 3.0f);
  const std::vector<int16_t> pcm = clip.ToPcm16();
  // Samples are clamped to -1..1, scaled by 32767 and rounded: 0.5 gives 16383.5, hence 16384, and
  // -3 gives -32767, so -32768 does not occur.
  EXPECT_EQ(pcm, (std::vector<int16_t>{0, 16384, -32767, 32767, -32767, 8192}));
  // A half frame is dropped rather than shifting the channels.
  EXPECT_EQ(AudioClip("odd", {0.1f, 0.2f, 0.3f}, 44100, 2).Frames(), 1u);
}

TEST(AudioClipTest, ALengthOnlyClipLastsItsLengthAndSoundsSilent) {
  const AudioClip clip = AudioClip::OfLength("l", 3, 44100, 2);
  EXPECT_EQ(clip.Frames(), 3u);
  EXPECT_NEAR(clip.LengthSeconds(), 3.0f / 44100, 1e-9);
  // Empty depends on the length and HasSamples on the data, so a clip can be neither empty nor
  // filled with samples.
  EXPECT_FALSE(clip.Empty());
  EXPECT_FALSE(clip.HasSamples());
  EXPECT_EQ(clip.ToPcm16(), std::vector<int16_t>(6, 0)) << "a device handed it plays silence of its length";
  EXPECT_TRUE(AudioClip::OfLength("none", 0, 44100, 1).Empty());
}

TEST(AudioClipTest, WavHeaderDescribesTheData) {
  const AudioClip clip("c", std::vector<float>(100, 0.5f), 22050, 1);
  const std::vector<uint8_t> wav = clip.ToWav();
  // 100 mono samples of 2 bytes follow a 44-byte header. This is an ASSERT because the reads below
  // rely on those bytes.
  ASSERT_EQ(wav.size(), 44u + 200u);
  EXPECT_EQ(0, std::memcmp(wav.data(), "RIFF", 4));
  // The RIFF size leaves out its own tag and size field, 8 bytes, so it is 36 and not 44 plus the
  // data.
  EXPECT_EQ(U32(wav, 4), 36u + 200u);
  EXPECT_EQ(0, std::memcmp(wav.data() + 8, "WAVEfmt ", 8));
  EXPECT_EQ(wav[22], 1);  // mono
  EXPECT_EQ(U32(wav, 24), 22050u);
  // 22050 frames times 1 channel times 2 bytes.
  EXPECT_EQ(U32(wav, 28), 44100u);  // bytes a second
  EXPECT_EQ(0, std::memcmp(wav.data() + 36, "data", 4));
  EXPECT_EQ(U32(wav, 40), 200u);
  EXPECT_EQ(wav[44] | wav[45] << 8, 16384);
}

TEST(SoundBankTest, SynthesisesLazilyOnceAndAnswersNullForUnknown) {
  SoundBank bank;
  int made = 0;
  bank.Register("beep", [&made](ClipDetail) {
    ++made;
    return AudioClip("whatever", {0.1f, 0.2f}, 44100, 1);
  });
  EXPECT_TRUE(bank.Has("beep"));
  EXPECT_FALSE(bank.IsSynthesized("beep"));
  EXPECT_EQ(made, 0);
  const AudioClip* a = bank.Get("beep");
  const AudioClip* b = bank.Get("beep");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, b);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(a->Name(), "beep") << "the registered name wins";
  EXPECT_EQ(bank.Get("boop"), nullptr);
  EXPECT_EQ(bank.Get(""), nullptr);

  // Release drops the made clip but keeps its generator, so SynthesizeAll can run it a second
  // time.
  bank.Release();
  EXPECT_FALSE(bank.IsSynthesized("beep"));
  bank.SynthesizeAll();
  EXPECT_EQ(made, 2);
}

TEST(SoundBankTest, MakesClipsInTheDetailAskedForAndRemakesThemWhenItChanges) {
  SoundBank bank;
  std::vector<ClipDetail> asked;
  bank.Register("beep", [&asked](ClipDetail d) {
    asked.push_back(d);
    return d == ClipDetail::Samples ? AudioClip("", {0.1f, 0.2f}, 44100, 1) : AudioClip::OfLength("", 2, 44100, 1);
  });
  bank.SetDetail(ClipDetail::LengthOnly);
  EXPECT_FALSE(bank.Get("beep")->HasSamples());
  // Setting the detail already in force keeps the clip, so three Get calls lead to only two
  // generator runs.
  bank.SetDetail(ClipDetail::LengthOnly);
  bank.Get("beep");
  bank.SetDetail(ClipDetail::Samples);
  EXPECT_TRUE(bank.Get("beep")->HasSamples()) << "a length-only clip must not serve a device";
  EXPECT_EQ(asked, (std::vector<ClipDetail>{ClipDetail::LengthOnly, ClipDetail::Samples}));
}

TEST(SoundBankTest, RegisterReplacesAndAddKeepsReadyClips) {
  SoundBank bank;
  bank.Register("x", [](ClipDetail) { return AudioClip("", {0.1f}, 44100, 1); });
  // Makes the one-sample clip first, so that the next Register has a finished clip to discard as
  // well as a generator to replace.
  bank.Get("x");
  bank.Register("x", [](ClipDetail) { return AudioClip("", {0.1f, 0.2f, 0.3f}, 44100, 1); });
  EXPECT_EQ(bank.Get("x")->Frames(), 3u);
  bank.Add(AudioClip("ready", {0.5f, 0.5f}, 44100, 1));
  bank.Release();
  EXPECT_TRUE(bank.IsSynthesized("ready")) << "a clip without a generator cannot be remade";
  // "ready" comes first although "x" was registered earlier: the order is by name.
  EXPECT_EQ(bank.Names(), (std::vector<std::string>{"ready", "x"}));
}

}  // namespace
}  // namespace engine
