/*
 * Builds the shared shapes by adding a few enveloped notes to the caller's synth at time t, and
 * wraps a recipe of such calls into a bank entry. Shapes only add to the synth, so a recipe can
 * stack them at overlapping times. Their inner layers are fractions of the given pitch, length and
 * gain, so one argument scales the whole shape. Noise seeds are fixed or passed in, which keeps a
 * clip's noise the same on each rendering.
 */
#include "foundation/sounds/SoundShapes.h"

#include <algorithm>

namespace foundation {

using engine::Note;
using engine::Synth;

float SoundShapes::Pent(int step) {
  static const int kDegrees[5] = {0, 2, 4, 7, 9};
  // Rounds the octave down for negative steps too, as plain division would round toward zero and
  // give a negative index. Step -1 gives octave -1 and degree 4, so note 72 - 12 + 9 = 69 (A4);
  // step 7 gives octave 1 and degree 2, note 88 (E6).
  const int octave = step >= 0 ? step / 5 : -((-step + 4) / 5);
  const int degree = step - octave * 5;
  return Synth::Midi(float(72 + 12 * octave + kDegrees[degree]));
}

void SoundShapes::Click(Synth& s, float t, float hz, float gain) {
  s.Add(Note::Triangle(hz).Sweep(hz * 0.7f).Pluck(0.025f, 0.001f).Gain(gain), t);
  s.Add(Note::Noise().Hp(3000).Pluck(0.008f, 0.0005f).Gain(gain * 0.5f).Seed(91), t);
}

void SoundShapes::Pop(Synth& s, float t, float hz, float gain, float decay) {
  // The rise ends at 0.6 of the decay, 0.054 s for the default 0.09, so the top pitch is reached
  // before the note has faded.
  s.Add(Note::Sine(hz).Sweep(hz * 2.0f, decay * 0.6f).Pluck(decay, 0.002f).Gain(gain), t);
  s.Add(Note::Triangle(hz * 2.0f).Sweep(hz * 3.0f).Pluck(decay * 0.5f).Gain(gain * 0.25f), t);
  s.Add(Note::Noise().Hp(2500).Lp(8000).Pluck(0.012f, 0.0005f).Gain(gain * 0.3f).Seed(17), t);
}

void SoundShapes::Chime(Synth& s, float t, float hz, float decay, float gain) {
  s.Add(Note::Sine(hz).Pluck(decay, 0.002f).Gain(gain), t);
  s.Add(Note::Sine(hz * 2.0f).Pluck(decay * 0.6f, 0.002f).Gain(gain * 0.35f), t);
  s.Add(Note::Sine(hz * 3.01f).Pluck(decay * 0.35f, 0.002f).Gain(gain * 0.15f), t);
}

void SoundShapes::Whoosh(Synth& s, float t, float len, float fromHz, float toHz, float gain,
                         uint32_t seed) {
  // Attack and decay fill 0.7 of len, the value given to Len, and the release takes the other 0.3,
  // so the parts add up to len. Change them together.
  s.Add(Note::Noise()
            .Lp(fromHz, toHz)
            .Hp(150)
            .Adsr(len * 0.4f, len * 0.3f, 0.5f, len * 0.3f)
            .Len(len * 0.7f)
            .Gain(gain)
            .Seed(seed),
        t);
}

void SoundShapes::Boom(Synth& s, float t, float len, float gain, uint32_t seed) {
  s.Add(Note::Noise().Lp(2400, 180).Adsr(0.003f, len * 0.3f, 0.35f, len * 0.6f).Len(len * 0.4f)
            .Gain(gain).Seed(seed),
        t);
  // A second rumble layer takes seed + 1 so it does not repeat the first layer's noise.
  s.Add(Note::Noise(900).Lp(600).Pluck(len * 0.8f, 0.004f).Gain(gain * 0.6f).Seed(seed + 1), t);
  s.Add(Note::Sine(130).Sweep(38, len * 0.5f).Pluck(len * 0.7f, 0.003f).Gain(gain * 0.9f), t);
}

void SoundShapes::Zap(Synth& s, float t, float fromHz, float toHz, float len, float gain) {
  s.Add(Note::Saw(fromHz).Sweep(toHz).Lp(6000, 1500).Pluck(len, 0.002f).Gain(gain), t);
  // Both ends of the sweep are halved, so the square stays an octave below the saw all the way.
  s.Add(Note::Square(fromHz * 0.5f).Sweep(toHz * 0.5f).Lp(3000).Pluck(len * 0.8f).Gain(gain * 0.4f),
        t);
  s.Add(Note::Noise().Hp(4000, 1200).Pluck(len * 0.6f).Gain(gain * 0.3f).Seed(23), t);
}

void SoundShapes::Sparkle(Synth& s, float t, float len, int count, float gain, uint32_t seed) {
  // The multiplier spreads neighbouring seeds apart, and the + 1 keeps seed 0 from giving a zero
  // state, which the shifts below could never leave.
  uint32_t x = seed * 2654435761u + 1;
  for (int i = 0; i < count; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // Even spacing plus up to 0.02 s of jitter: with len 0.3 and count 4 the base times are 0,
    // 0.075, 0.15 and 0.225 s.
    const float at = t + len * float(i) / float(std::max(count, 1)) + float(x % 1000) * 0.00002f;
    Chime(s, at, Pent(8 + int(x % 7)), 0.12f, gain);
  }
}

void SoundShapes::Knock(Synth& s, float t, float hz, float gain, uint32_t seed) {
  s.Add(Note::Triangle(hz).Sweep(hz * 0.6f, 0.05f).Pluck(0.08f, 0.001f).Gain(gain), t);
  s.Add(Note::Noise().Lp(2500).Hp(400).Pluck(0.03f, 0.001f).Gain(gain * 0.5f).Seed(seed), t);
}

void SoundShapes::Clank(Synth& s, float t, float hz, float decay, float gain) {
  static const float kRatios[4] = {1.0f, 2.76f, 5.40f, 8.93f};
  for (int i = 0; i < 4; ++i) {
    // Partial i has its decay and gain divided by i + 1, so a 0.3 s clank has partials of 0.3,
    // 0.15, 0.1 and 0.075 s and loses its brightness first.
    s.Add(Note::Sine(hz * kRatios[i]).Pluck(decay / float(i + 1), 0.001f).Gain(gain / float(i + 1)), t);
  }
  s.Add(Note::Noise().Hp(2000).Pluck(0.02f, 0.0005f).Gain(gain * 0.6f).Seed(29), t);
}

void SoundShapes::Crack(Synth& s, float t, float len, float lowPass, float highPass, float gain,
                        uint32_t seed) {
  // The upper edge of the band comes first in the arguments: 3000, 500 keeps roughly 500 to 3000
  // Hz, and swapping them would leave little sound.
  s.Add(Note::Noise().Lp(lowPass).Hp(highPass).Pluck(len, 0.001f).Gain(gain).Seed(seed), t);
}

void SoundShapes::Register(engine::SoundBank& bank, const std::string& name, float level,
                           Recipe recipe) {
  // Name, level and recipe are captured by value because the bank may call this after Register has
  // returned. Each call starts a new synth, and Recipe is a plain function pointer, so a recipe
  // lambda cannot capture anything.
  bank.Register(name, [name, level, recipe](engine::ClipDetail detail) {
    Synth s(1, Synth::kSampleRate, detail);
    recipe(s);
    return s.Finish(name, level);
  });
}

}  // namespace foundation
