/*
 * Checks the synthesizer by measuring what it renders: loudness, peak, mean, zero crossings and
 * length. Notes are described by chained settings, mixed into a buffer at a start time and turned
 * into a clip by Finish. Properties are compared with bounds, so the exact sound can change
 * without breaking the tests, while equal recipes must still give equal bytes. Loops have a fixed
 * length and fold late sound back to their start, and a length-only mode must agree with full
 * rendering.
 */
#include "engine/audio/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Root mean square from the given index on, used as a measure of loudness. An empty range gives 0
// and avoids a division by zero. The sum is a double so that long buffers lose little precision.
float Rms(const std::vector<float>& s, size_t from = 0) {
  double sum = 0;
  for (size_t i = from; i < s.size(); ++i) sum += double(s[i]) * s[i];
  return s.size() > from ? float(std::sqrt(sum / double(s.size() - from))) : 0.0f;
}

TEST(EnvelopeTest, RisesHoldsAndFallsToSilence) {
  // Attack 0.01 s, decay 0.1 s, sustain level 0.5, release 0.2 s. The second argument of At is how
  // long the note is held: held for 1 s, it has settled by 0.11 s, is halfway through its release
  // at 1.1 s and is silent at 1.2 s.
  const Envelope e{0.01f, 0.1f, 0.5f, 0.2f};
  EXPECT_EQ(e.At(0.0f, 1.0f), 0.0f);
  EXPECT_NEAR(e.At(0.01f, 1.0f), 1.0f, 1e-3);
  EXPECT_NEAR(e.At(0.5f, 1.0f), 0.5f, 1e-6);
  EXPECT_GT(e.At(1.1f, 1.0f), 0.0f);
  EXPECT_EQ(e.At(1.2f, 1.0f), 0.0f);
  EXPECT_FLOAT_EQ(e.Total(1.0f), 1.2f);
  // Released during the attack: falls from where it got to, never jumps up.
  EXPECT_LE(e.At(0.0051f, 0.005f), e.At(0.005f, 1.0f));
}

TEST(SynthTest, EveryWaveformStartsAndEndsSilent) {
  for (Waveform w : {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw, Waveform::Noise}) {
    Note n;
    n.wave = w;
    n.freq = 440;
    // With no attack and no release, a square wave would start at full level. The quiet edges
    // asked for below must therefore come from the synthesizer itself.
    n.Len(0.1f).Adsr(0.0f, 0.02f, 0.8f, 0.0f).Gain(1.0f);  // as abrupt as the envelope allows
    std::vector<float> out;
    Synth::Render(n, Synth::kSampleRate, out);
    ASSERT_GT(out.size(), 4000u) << int(w);
    EXPECT_LT(std::fabs(out.front()), 0.01f) << int(w);
    EXPECT_LT(std::fabs(out.back()), 0.05f) << int(w);
    // Rules out passing the edge checks by rendering silence.
    EXPECT_GT(Rms(out), 0.2f) << int(w);
  }
}

TEST(SynthTest, NarrowPulseHasNoOffset) {
  std::vector<float> out;
  // A plain pulse that is high 20% of the time averages 0.2 - 0.8 = -0.6, so the mean near 0
  // requires the offset to be removed.
  Synth::Render(Note::Square(300).Duty(0.2f).Len(0.3f).Gain(1.0f), Synth::kSampleRate, out);
  double mean = 0;
  for (float s : out) mean += s;
  EXPECT_NEAR(mean / double(out.size()), 0.0, 0.02);
}

TEST(SynthTest, SameRecipeGivesSameBytes) {
  // Each call builds a new Synth, so equal bytes also show that no noise state carries over from
  // one run to the next.
  auto make = [] {
    Synth s;
    s.Add(Note::Noise(3000).Lp(2000, 300).Pluck(0.3f).Seed(42));
    s.Add(Note::Saw(220).Sweep(880).Vibrato(5, 0.5f).Len(0.2f), 0.05f);
    return s.Finish("x");
  };
  const AudioClip a = make(), b = make();
  ASSERT_EQ(a.Samples().size(), b.Samples().size());
  EXPECT_EQ(0, std::memcmp(a.Samples().data(), b.Samples().data(), a.Samples().size() * sizeof(float)));

  Synth other;
  other.Add(Note::Noise(3000).Lp(2000, 300).Pluck(0.3f).Seed(43));
  other.Add(Note::Saw(220).Sweep(880).Vibrato(5, 0.5f).Len(0.2f), 0.05f);
  EXPECT_NE(other.Finish("x").Samples(), a.Samples()) << "the seed must change the noise";
}

TEST(SynthTest, FinishLeavesHeadroomAndSilentEdges) {
  Synth s;
  // Twenty full-scale square waves summed would clip many times over.
  for (int i = 0; i < 20; ++i) s.Add(Note::Square(200.0f + 30 * i).Len(0.2f).Gain(1.0f).Adsr(0, 0, 1, 0));
  const AudioClip clip = s.Finish("loud", 0.9f);
  EXPECT_LE(clip.Peak(), 0.9f);
  // The lower bound shows that the mix is scaled to the requested peak, not merely kept below it.
  EXPECT_GT(clip.Peak(), 0.85f);
  EXPECT_LT(std::fabs(clip.Samples().front()), 1e-3f);
  EXPECT_LT(std::fabs(clip.Samples().back()), 1e-3f);

  Synth quiet;
  // With no notes there is no peak to scale by, and the result is an empty clip.
  EXPECT_TRUE(quiet.Finish("empty").Empty());
}

TEST(SynthTest, LowPassKeepsLowsAndCutsHighs) {
  // Gives the loudness left after a 500 Hz low pass: 100 Hz lies well below the cutoff and 8000 Hz
  // four octaves above it.
  auto filtered = [](float hz) {
    Synth s;
    s.Add(Note::Sine(hz).Len(0.3f).Gain(0.5f));
    s.LowPass(500);
    return Rms(s.Buffer());
  };
  EXPECT_GT(filtered(100), 4 * filtered(8000));

  std::vector<float> hp;
  Synth::Render(Note::Sine(100).Len(0.3f).Gain(0.5f).Hp(4000), Synth::kSampleRate, hp);
  std::vector<float> plain;
  Synth::Render(Note::Sine(100).Len(0.3f).Gain(0.5f), Synth::kSampleRate, plain);
  EXPECT_LT(Rms(hp), Rms(plain) / 10);
}

TEST(SynthTest, SweepChangesPitch) {
  // Count zero crossings in the first and last fifth of a rising sweep.
  std::vector<float> out;
  Synth::Render(Note::Sine(200).Sweep(1600).Len(0.5f).Adsr(0.001f, 0, 1, 0.001f), Synth::kSampleRate, out);
  auto crossings = [&](size_t from, size_t to) {
    int n = 0;
    // Adds 1 wherever two neighbouring samples differ in sign; a sine does this twice per cycle.
    for (size_t i = from + 1; i < to; ++i) n += (out[i - 1] < 0) != (out[i] < 0);
    return n;
  };
  const size_t fifth = out.size() / 5;
  // Both windows are equally long and skip the 100 samples at the faded edges. The pitch rises
  // eightfold in all, but each window averages over part of the glide, so the bound is only
  // fourfold.
  EXPECT_GT(crossings(out.size() - fifth, out.size() - 100), 4 * crossings(100, fifth));
}

TEST(SynthTest, ArpeggioAndChordPlaceNotesInTime) {
  Synth s;
  s.AddArpeggio(Note::Sine(0).Pluck(0.05f), {440, 550, 660}, 0.1f, 0.1f);
  // 0.1 s of silence before the first note, and the buffer ends with the last note.
  EXPECT_EQ(Rms(std::vector<float>(s.Buffer().begin(), s.Buffer().begin() + 4400)), 0.0f);
  // The three notes start at 0.1, 0.2 and 0.3 s, so the buffer ends one note's duration after 0.3
  // s.
  EXPECT_NEAR(float(s.Frames()) / Synth::kSampleRate, 0.3f + Note::Sine(0).Pluck(0.05f).Duration(), 0.002f);

  Synth chord(2);
  chord.AddChord(Note::Sine(0).Len(0.1f).Pan(-1.0f), {261.6f, 329.6f, 392.0f});
  const auto& b = chord.Buffer();
  float right = 0;
  // Stereo samples are interleaved left then right, so odd indexes are the right channel.
  for (size_t i = 1; i < b.size(); i += 2) right = std::max(right, std::fabs(b[i]));
  EXPECT_LT(right, 1e-4f) << "panned hard left";
}

TEST(SynthTest, LengthOnlyGivesTheLengthOfTheRenderedClip) {
  using Recipe = void (*)(Synth&);
  // One recipe to be run on both a rendering and a measuring Synth. The lambdas in the table
  // capture nothing, which lets them convert to the plain function pointer.
  struct Case {
    const char* name;
    int channels;
    float loopSeconds;  // 0: a one-shot
    Recipe recipe;
  };
  const Case cases[] = {
      {"nothing", 1, 0, [](Synth&) {}},
      {"one note", 1, 0, [](Synth& s) { s.Add(Note::Sine(440).Pluck(0.05f)); }},
      {"late short note after a long one", 1, 0,
       [](Synth& s) {
         s.Add(Note::Saw(220).Len(0.3f), 0.0f);
         // Added last but over long before the first note ends, so the length must follow the
         // latest end and not the latest note.
         s.Add(Note::Noise().Pluck(0.01f), 0.1f);
       }},
      {"note ending last starts last", 2, 0,
       [](Synth& s) {
         s.Add(Note::Sine(300).Len(0.1f), 0.0f);
         // A start time that is not a round figure, so both modes have to round to samples in the
         // same way.
         s.Add(Note::Sine(300).Len(0.1f), 0.2501f);
         s.LowPass(2000);
       }},
      {"arpeggio", 1, 0, [](Synth& s) { s.AddArpeggio(Note::Triangle(0).Pluck(0.1f), {200, 300, 400}, 0.013f, 0.037f); }},
      {"negative start", 1, 0, [](Synth& s) { s.Add(Note::Square(100).Len(0.02f), -1.0f); }},
      {"loop with a tail past its end", 2, 0.5f, [](Synth& s) { s.Add(Note::Sine(110).Len(0.4f), 0.45f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Loop fixes the length up front, whereas a one-shot grows with its notes. In the last case
    // the note runs to at least 0.85 s, but the loop stays at 0.5 s.
    Synth full = c.loopSeconds > 0 ? Synth::Loop(c.loopSeconds, c.channels) : Synth(c.channels);
    Synth measured = c.loopSeconds > 0 ? Synth::Loop(c.loopSeconds, c.channels, Synth::kSampleRate, ClipDetail::LengthOnly)
                                       : Synth(c.channels, Synth::kSampleRate, ClipDetail::LengthOnly);
    c.recipe(full);
    c.recipe(measured);
    EXPECT_EQ(measured.Frames(), full.Frames());
    EXPECT_TRUE(measured.Buffer().empty()) << "nothing is rendered";
    const AudioClip a = full.Finish("x"), b = measured.Finish("x");
    EXPECT_EQ(b.Frames(), a.Frames());
    EXPECT_EQ(b.Channels(), a.Channels());
    // Compared exactly, since equal frame counts at one sample rate give the same float.
    EXPECT_EQ(b.LengthSeconds(), a.LengthSeconds());
    EXPECT_FALSE(b.HasSamples());
  }
}

TEST(SynthTest, LoopWrapsTailsSoItJoinsSeamlessly) {
  Synth s = Synth::Loop(1.0f, 2);
  // The loop has its full length before any note is added.
  ASSERT_EQ(s.Frames(), size_t(Synth::kSampleRate));
  // A long note across the end of the loop: its tail must sound at the start.
  s.Add(Note::Triangle(330).Adsr(0.05f, 0.1f, 0.7f, 0.3f).Len(0.4f).Gain(0.5f), 0.8f);
  s.Add(Note::Sine(110).Len(0.9f).Gain(0.3f), 0.05f);
  s.LowPass(3000);
  const AudioClip clip = s.Finish("loop", 0.8f);
  const auto& x = clip.Samples();
  // These 4000 values are 2000 stereo frames, which end before the sine enters at 0.05 s. The
  // triangle, held from 0.8 to 1.2 s and then released, is what sounds here.
  EXPECT_GT(Rms(std::vector<float>(x.begin(), x.begin() + 4000)), 0.05f) << "tail wrapped to the start";
  for (int c = 0; c < 2; ++c) {
    // Takes the same channel from the last and the first frame. They are neighbours when the loop
    // repeats, so a large step between them would be heard as a click.
    const float last = x[x.size() - 2 + c], first = x[size_t(c)];
    EXPECT_LT(std::fabs(last - first), 0.02f) << "channel " << c;
  }
}

TEST(SynthTest, MidiAndSemitones) {
  EXPECT_FLOAT_EQ(Synth::Midi(69), 440.0f);
  // Note 60 is nine semitones below 69: 440 * 2^(-9/12) is about 261.63.
  EXPECT_NEAR(Synth::Midi(60), 261.63f, 0.01f);
  EXPECT_NEAR(Synth::Semitones(440, 12), 880.0f, 1e-3);
}

}  // namespace
}  // namespace engine
