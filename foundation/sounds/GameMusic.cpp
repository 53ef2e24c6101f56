/*
 * Composes the two looping tunes, for the map and for a stage, note by note in code. Each builds a
 * Synth loop a whole number of bars long, then walks its chord list and adds pad, bass, melody and
 * drums for that bar, counting times in beats from the bar's start. The chord list drives
 * everything: its size sets the loop length, and its notes feed both pad and bass. Chords must
 * have their root first and their fifth third, since the bass reads those places directly.
 */
#include "foundation/sounds/GameMusic.h"

#include <vector>

#include "foundation/sounds/GameSounds.h"
#include "engine/audio/Synth.h"

namespace foundation {

using engine::Note;
using engine::Synth;

namespace {
// A chord as MIDI notes, lowest first; the bass plays the first an octave or two down.
using Chord = std::vector<int>;

// Converts MIDI notes to frequencies, moved by shift semitones: 60 with shift 12 becomes note 72.
// An empty chord gives an empty list.
std::vector<float> Hz(const Chord& c, int shift = 0) {
  std::vector<float> out;
  for (int m : c) out.push_back(Synth::Midi(float(m + shift)));
  return out;
}

void Kick(Synth& s, float t, float gain) {
  s.Add(Note::Sine(110).Sweep(45, 0.08f).Pluck(0.18f, 0.002f).Gain(gain), t);
}

void Hat(Synth& s, float t, float gain, uint32_t seed) {
  s.Add(Note::Noise().Hp(7000).Pluck(0.03f, 0.001f).Gain(gain).Seed(seed).Pan(0.25f), t);
}

// Filtered noise makes the rattle and a short falling tone the drum's body. The tone follows gain
// at 0.6, so one value sets the loudness of both.
void Snare(Synth& s, float t, float gain, uint32_t seed) {
  s.Add(Note::Noise().Lp(5000).Hp(900).Pluck(0.12f, 0.001f).Gain(gain).Seed(seed).Pan(-0.1f), t);
  s.Add(Note::Triangle(190).Sweep(150).Pluck(0.06f).Gain(gain * 0.6f), t);
}

void Pad(Synth& s, const Chord& c, float t, float len, float gain) {
  const std::vector<float> hz = Hz(c);
  for (size_t i = 0; i < hz.size(); ++i) {
    // Spreads the tones from left to right: three land at -0.4, 0 and 0.4. A single tone stays in
    // the centre, which also avoids dividing by zero.
    const float pan = hz.size() > 1 ? -0.4f + 0.8f * float(i) / float(hz.size() - 1) : 0.0f;
    s.Add(Note::Triangle(hz[i]).Lp(1600).Vibrato(4.5f, 0.05f).Adsr(0.25f, 0.3f, 0.7f, 0.5f)
              .Len(len - 0.2f).Gain(gain).Pan(pan),
          t);
  }
}
}  // namespace

// At 96 beats a minute a beat is 0.625 s and a bar 2.5 s, so four chords loop in 10 s.
engine::AudioClip GameMusic::MainMap(engine::ClipDetail detail) {
  const float beat = 60.0f / 96.0f;
  const float bar = 4 * beat;
  // C, Am, F, G.
  const std::vector<Chord> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
  Synth s = Synth::Loop(bar * float(chords.size()), 2, Synth::kSampleRate, detail);
  for (size_t b = 0; b < chords.size(); ++b) {
    const float t0 = bar * float(b);
    const Chord& c = chords[b];
    Pad(s, c, t0, bar, 0.08f);
    // Bass: root on one and three, fifth on the and of two.
    const Note bass = Note::Triangle(0).Lp(900).Adsr(0.01f, 0.3f, 0.4f, 0.15f).Len(0.45f).Gain(0.3f);
    // bass is a const template; each note is a copy given its own pitch. For C the root is 60 - 24
    // = 36 and the fifth 67 - 24 = 43.
    s.Add(Note(bass).Hz(Synth::Midi(float(c[0] - 24))), t0);
    s.Add(Note(bass).Hz(Synth::Midi(float(c[2] - 24))), t0 + 1.5f * beat);
    s.Add(Note(bass).Hz(Synth::Midi(float(c[0] - 24))), t0 + 2 * beat);
    // Bell arpeggio in eighths up and down the chord.
    const std::vector<float> tones = Hz({c[0], c[1], c[2], c[0] + 12}, 12);
    // Indexes into tones, where 3 is the root an octave higher. Over C this plays 72, 76, 79, 84,
    // 79, 76, 79, 76.
    const int order[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    for (int i = 0; i < 8; ++i) {
      s.Add(Note::Sine(tones[size_t(order[i])]).Pluck(0.3f, 0.003f).Gain(0.07f).Pan(i % 2 ? 0.35f : -0.35f),
            t0 + beat * 0.5f * i);
    }
    // Light drums: soft kick on one and three, hats on the off-beats.
    Kick(s, t0, 0.22f);
    Kick(s, t0 + 2 * beat, 0.18f);
    // b * 4 + i gives each hat its own seed, 700 to 715, so the noise bursts are not exact copies.
    for (int i = 0; i < 4; ++i) Hat(s, t0 + beat * (i + 0.5f), 0.05f, 700 + uint32_t(b * 4 + i));
  }
  return s.Finish(kMainMapMusic, 0.8f);
}

// Runs at 120 beats a minute: eight bars of 2 s make a 16 s loop. tune needs one row for each
// chord, because the loop reads tune[b] for every bar.
engine::AudioClip GameMusic::Stage(engine::ClipDetail detail) {
  const float beat = 0.5f;
  const float bar = 4 * beat;
  // C, G, Am, F, C, G, F, G.
  const std::vector<Chord> chords = {{60, 64, 67}, {55, 59, 62}, {57, 60, 64}, {53, 57, 60},
                                     {60, 64, 67}, {55, 59, 62}, {53, 57, 60}, {55, 59, 62}};
  // The tune: one pentatonic phrase per bar, in eighths (-1 rests), as MIDI notes.
  const int tune[8][8] = {{72, -1, 76, 79, 81, -1, 79, -1}, {79, -1, 74, -1, 76, 74, 72, -1},
                          {76, -1, 72, 76, 81, -1, 79, 76}, {77, -1, 76, -1, 72, -1, -1, -1},
                          {72, -1, 76, 79, 84, -1, 81, -1}, {79, -1, 81, 79, 74, -1, 76, -1},
                          {72, 74, 76, -1, 81, -1, 79, -1}, {79, -1, 76, -1, 74, -1, -1, -1}};
  Synth s = Synth::Loop(bar * float(chords.size()), 2, Synth::kSampleRate, detail);
  for (size_t b = 0; b < chords.size(); ++b) {
    const float t0 = bar * float(b);
    const Chord& c = chords[b];
    Pad(s, c, t0, bar, 0.06f);
    // Bass: driving eighths on the root, jumping an octave on the off-beats.
    for (int i = 0; i < 8; ++i) {
      // Even eighths sit two octaves below the root and odd ones one octave: 36 and 48 over C.
      const float hz = Synth::Midi(float(c[0] - (i % 2 ? 12 : 24)));
      s.Add(Note::Square(hz).Duty(0.4f).Lp(700).Adsr(0.005f, 0.12f, 0.3f, 0.06f).Len(0.18f).Gain(0.16f),
            t0 + beat * 0.5f * i);
    }
    for (int i = 0; i < 8; ++i) {
      // Rests must be skipped here, or -1 would be turned into a very low note.
      if (tune[b][i] < 0) continue;
      s.Add(Note::Triangle(Synth::Midi(float(tune[b][i]))).Lp(5000).Vibrato(5, 0.08f)
                .Adsr(0.01f, 0.12f, 0.45f, 0.12f).Len(0.2f).Gain(0.12f).Pan(0.15f),
            t0 + beat * 0.5f * i);
    }
    Kick(s, t0, 0.25f);
    Kick(s, t0 + 2 * beat, 0.22f);
    // Snares fall on beats two and four. Their seeds, 900 to 907 and 950 to 957, stay clear of
    // each other and of the hats' 1000 to 1063.
    Snare(s, t0 + beat, 0.12f, 900 + uint32_t(b));
    Snare(s, t0 + 3 * beat, 0.12f, 950 + uint32_t(b));
    for (int i = 0; i < 8; ++i) Hat(s, t0 + beat * 0.5f * i, i % 2 ? 0.05f : 0.03f, 1000 + uint32_t(b * 8 + i));
  }
  return s.Finish(kStageMusic, 0.8f);
}

// Gives the bank a way to build each tune at a requested detail, which is passed on to
// Synth::Loop.
void GameMusic::Register(engine::SoundBank& bank) {
  bank.Register(kMainMapMusic, [](engine::ClipDetail detail) { return MainMap(detail); });
  bank.Register(kStageMusic, [](engine::ClipDetail detail) { return Stage(detail); });
}

}  // namespace foundation
