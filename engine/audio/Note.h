// One synthesised note: an oscillator with a pitch sweep, an ADSR envelope and its own one-pole
// filters. Recipes for sound effects are written as short chains ("a sine from 600 Hz to 1200 Hz,
// plucked over 90 ms, low-passed at 3 kHz"), so every setter returns the note.
#pragma once

#include <cstdint>

namespace engine {

enum class Waveform { Sine, Square, Triangle, Saw, Noise };

// Attack/decay/sustain/release in seconds (sustain is a level 0..1). The level is 0 at the
// first sample and back to 0 at the end of the release, so a note never clicks on its own.
struct Envelope {
  float attack = 0.004f;
  float decay = 0.06f;
  float sustain = 0.6f;
  float release = 0.06f;

  // Level at time t of a note held for `hold` seconds (its release starts there).
  float At(float t, float hold) const;
  // Length including the release.
  float Total(float hold) const;
};

struct Note {
  Waveform wave = Waveform::Sine;
  float freq = 440.0f;      // start frequency; for noise, the rate of new random values
  float freqEnd = 0.0f;     // 0: no sweep
  float sweepTime = 0.0f;   // 0: sweep over the whole note
  float length = 0.1f;      // held time; the release follows
  Envelope env;
  float gain = 0.5f;
  float duty = 0.5f;        // square only
  float lowPass = 0.0f, lowPassEnd = 0.0f;    // Hz, 0: off; the end value sweeps the cutoff
  float highPass = 0.0f, highPassEnd = 0.0f;  // Hz, 0: off
  float vibratoHz = 0.0f, vibratoSemitones = 0.0f;
  float pan = 0.0f;         // -1 left .. 1 right, for stereo buffers
  uint32_t seed = 1;        // noise stream; the same seed gives the same noise

  static Note Sine(float hz) { return Make(Waveform::Sine, hz); }
  static Note Square(float hz) { return Make(Waveform::Square, hz); }
  static Note Triangle(float hz) { return Make(Waveform::Triangle, hz); }
  static Note Saw(float hz) { return Make(Waveform::Saw, hz); }
  // Value noise: `hz` new random values per second, linearly joined (44100 or more is white).
  static Note Noise(float hz = 44100.0f) { return Make(Waveform::Noise, hz); }

  Note& Hz(float hz) { freq = hz; return *this; }
  Note& Sweep(float toHz, float seconds = 0.0f) { freqEnd = toHz; sweepTime = seconds; return *this; }
  Note& Len(float seconds) { length = seconds; return *this; }
  Note& Adsr(float a, float d, float s, float r) { env = {a, d, s, r}; return *this; }
  // Percussive shape: a fast attack, then a fall to silence over `seconds`.
  Note& Pluck(float seconds, float attack = 0.002f) {
    env = {attack, seconds, 0.0f, 0.01f};
    length = attack + seconds;
    return *this;
  }
  Note& Gain(float g) { gain = g; return *this; }
  Note& Duty(float d) { duty = d; return *this; }
  Note& Lp(float hz, float toHz = 0.0f) { lowPass = hz; lowPassEnd = toHz; return *this; }
  Note& Hp(float hz, float toHz = 0.0f) { highPass = hz; highPassEnd = toHz; return *this; }
  Note& Vibrato(float hz, float semitones) { vibratoHz = hz; vibratoSemitones = semitones; return *this; }
  Note& Pan(float p) { pan = p; return *this; }
  Note& Seed(uint32_t s) { seed = s; return *this; }

  float Duration() const { return env.Total(length); }

 private:
  static Note Make(Waveform w, float hz) {
    Note n;
    n.wave = w;
    n.freq = hz;
    return n;
  }
};

}  // namespace engine
