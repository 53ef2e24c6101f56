#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
// Edge fades of a one-shot: short enough to keep a click's attack, long enough to hide a step.
constexpr float kEdgeFade = 0.002f;

// Band-limited step correction, so square and saw waves do not alias into whistles.
double PolyBlep(double t, double dt) {
  if (dt <= 0.0) return 0.0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

uint32_t XorShift(uint32_t& s) {
  s ^= s << 13;
  s ^= s >> 17;
  s ^= s << 5;
  return s;
}

float NoiseValue(uint32_t& s) { return float(XorShift(s) >> 8) * (1.0f / 8388608.0f) - 1.0f; }

// One-pole coefficient for a cutoff; the rational form avoids an exp per sample while sweeping.
float PoleCoefficient(float hz, int rate) {
  const float w = float(kTwoPi) * std::max(hz, 1.0f) / float(rate);
  return w / (1.0f + w);
}

// Per-sample multiplier that takes `from` to `to` over `frames` samples.
double SweepRatio(float from, float to, double frames) {
  if (from <= 0.0f || to <= 0.0f || frames < 1.0) return 1.0;
  return std::pow(double(to) / double(from), 1.0 / frames);
}
}  // namespace

Synth::Synth(int channels, int sampleRate, ClipDetail detail) : Synth(channels, sampleRate, 0, detail) {}

Synth::Synth(int channels, int sampleRate, size_t loopFrames, ClipDetail detail)
    : channels_(channels == 2 ? 2 : 1), rate_(sampleRate > 0 ? sampleRate : kSampleRate), detail_(detail) {
  if (loopFrames > 0) {
    looping_ = true;
    frames_ = loopFrames;
    if (!LengthOnly()) buffer_.assign(loopFrames * channels_, 0.0f);
  }
}

Synth Synth::Loop(float seconds, int channels, int sampleRate, ClipDetail detail) {
  const int rate = sampleRate > 0 ? sampleRate : kSampleRate;
  const size_t frames = std::max<size_t>(1, size_t(std::lround(std::max(seconds, 0.0f) * rate)));
  return Synth(channels, rate, frames, detail);
}

float Synth::Midi(float midiNote) { return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f); }

float Synth::Semitones(float hz, float semitones) { return hz * std::exp2(semitones / 12.0f); }

size_t Synth::NoteFrames(const Note& n, int rate) {
  const double total = n.Duration();
  return size_t(std::ceil(total * rate));
}

void Synth::Render(const Note& n, int rate, std::vector<float>& out) {
  const double total = n.Duration();
  const size_t frames = NoteFrames(n, rate);
  out.assign(frames, 0.0f);
  if (frames == 0 || n.gain == 0.0f) return;

  const float f0 = std::max(n.freq, 0.0f);
  const float f1 = n.freqEnd > 0.0f ? n.freqEnd : f0;
  const double sweepFrames = (n.sweepTime > 0.0f ? n.sweepTime : total) * rate;
  const double freqRatio = SweepRatio(f0, f1, sweepFrames);
  const double lpRatio = SweepRatio(n.lowPass, n.lowPassEnd > 0 ? n.lowPassEnd : n.lowPass, double(frames));
  const double hpRatio = SweepRatio(n.highPass, n.highPassEnd > 0 ? n.highPassEnd : n.highPass, double(frames));
  const double vibratoDepth = n.vibratoHz > 0.0f ? std::exp2(n.vibratoSemitones / 12.0) - 1.0 : 0.0;

  double freq = f0;
  double lpHz = n.lowPass, hpHz = n.highPass;
  double phase = 0.0;
  uint32_t rng = n.seed != 0 ? n.seed : 0x9e3779b9u;
  // Value noise holds two random points and slides between them.
  float noiseA = 0.0f, noiseB = NoiseValue(rng);
  double noisePhase = 0.0;
  float lpState = 0.0f, hpState = 0.0f;
  float lpCoef = PoleCoefficient(float(lpHz), rate), hpCoef = PoleCoefficient(float(hpHz), rate);
  double vibrato = 1.0;
  const float duty = std::clamp(n.duty, 0.05f, 0.95f);

  for (size_t i = 0; i < frames; ++i) {
    const float t = float(i) / float(rate);
    // Vibrato and filter sweeps are slow next to the sample rate; refreshing them every 16
    // samples keeps the synthesis of the whole sound set fast.
    const bool refresh = (i & 15) == 0;
    if (refresh && vibratoDepth != 0.0) vibrato = 1.0 + vibratoDepth * std::sin(kTwoPi * n.vibratoHz * t);
    const double f = freq * vibrato;
    const double dt = std::min(f / rate, 0.5);

    float s = 0.0f;
    switch (n.wave) {
      case Waveform::Sine:
        s = float(std::sin(kTwoPi * phase));
        break;
      case Waveform::Square: {
        double v = phase < duty ? 1.0 : -1.0;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 1.0 - duty, 1.0), dt);
        v -= 2.0 * duty - 1.0;  // a narrow pulse is lopsided; centre it so mixes keep headroom
        s = float(v);
        break;
      }
      case Waveform::Triangle:
        // Offset a quarter turn so the wave starts at zero like the sine.
        {
          const double p = phase < 0.75 ? phase + 0.25 : phase - 0.75;
          s = float(1.0 - 4.0 * std::fabs(p - 0.5));
        }
        break;
      case Waveform::Saw:
        s = float(2.0 * phase - 1.0 - PolyBlep(phase, dt));
        break;
      case Waveform::Noise:
        if (f >= rate) {
          s = NoiseValue(rng);
        } else {
          noisePhase += f / rate;
          while (noisePhase >= 1.0) {
            noisePhase -= 1.0;
            noiseA = noiseB;
            noiseB = NoiseValue(rng);
          }
          s = noiseA + (noiseB - noiseA) * float(noisePhase);
        }
        break;
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    if (i < sweepFrames) freq *= freqRatio;

    if (n.lowPass > 0.0f) {
      lpState += lpCoef * (s - lpState);
      s = lpState;
      if (lpRatio != 1.0) {
        lpHz *= lpRatio;
        if (refresh) lpCoef = PoleCoefficient(float(lpHz), rate);
      }
    }
    if (n.highPass > 0.0f) {
      hpState += hpCoef * (s - hpState);
      s -= hpState;
      if (hpRatio != 1.0) {
        hpHz *= hpRatio;
        if (refresh) hpCoef = PoleCoefficient(float(hpHz), rate);
      }
    }
    out[i] = s * n.gain * n.env.At(t, n.length);
  }
}

void Synth::Add(const Note& note, float start) {
  const size_t noteFrames = NoteFrames(note, rate_);
  if (noteFrames == 0) return;
  const long long startFrame = std::llround(std::max(start, 0.0f) * rate_);
  if (!looping_) frames_ = std::max(frames_, size_t(startFrame) + noteFrames);
  if (LengthOnly()) return;
  Render(note, rate_, scratch_);
  const size_t frames = frames_;
  if (buffer_.size() < frames * channels_) buffer_.resize(frames * channels_, 0.0f);
  float left = 1.0f, right = 1.0f;
  if (channels_ == 2) {
    // Equal-power pan, scaled so that a centred note keeps its level in each channel.
    const float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * float(kTwoPi) / 8.0f;
    left = std::cos(angle) * 1.41421356f;
    right = std::sin(angle) * 1.41421356f;
  }
  size_t frame = size_t(startFrame) % frames;
  for (float s : scratch_) {
    if (channels_ == 1) {
      buffer_[frame] += s;
    } else {
      buffer_[frame * 2] += s * left;
      buffer_[frame * 2 + 1] += s * right;
    }
    if (++frame == frames) frame = 0;  // only a loop reaches its end here
  }
}

void Synth::AddChord(const Note& note, const std::vector<float>& freqs, float start) {
  for (float hz : freqs) {
    Note n = note;
    n.freqEnd = note.freqEnd > 0.0f ? note.freqEnd * hz / std::max(note.freq, 1.0f) : 0.0f;
    n.freq = hz;
    Add(n, start);
  }
}

void Synth::AddArpeggio(const Note& note, const std::vector<float>& freqs, float start, float step) {
  float t = start;
  uint32_t seed = note.seed;
  for (float hz : freqs) {
    Note n = note;
    n.freqEnd = note.freqEnd > 0.0f ? note.freqEnd * hz / std::max(note.freq, 1.0f) : 0.0f;
    n.freq = hz;
    n.seed = seed++;
    Add(n, t);
    t += step;
  }
}

void Synth::OnePole(float hz, bool highPass) {
  const size_t frames = Frames();
  if (frames == 0 || hz <= 0.0f || LengthOnly()) return;
  const float a = PoleCoefficient(hz, rate_);
  for (int c = 0; c < channels_; ++c) {
    float state = 0.0f;
    // A loop's filter starts in the state its own end leaves, so the seam stays smooth.
    if (looping_) {
      for (size_t i = 0; i < frames; ++i) state += a * (buffer_[i * channels_ + c] - state);
    }
    for (size_t i = 0; i < frames; ++i) {
      float& s = buffer_[i * channels_ + c];
      state += a * (s - state);
      s = highPass ? s - state : state;
    }
  }
}

void Synth::LowPass(float hz) { OnePole(hz, false); }

void Synth::HighPass(float hz) { OnePole(hz, true); }

void Synth::Scale(float gain) {
  for (float& s : buffer_) s *= gain;
}

AudioClip Synth::Finish(const std::string& name, float level) {
  const size_t frames = Frames();
  if (LengthOnly()) {
    frames_ = 0;
    return AudioClip::OfLength(name, frames, rate_, channels_);
  }
  if (!looping_ && frames > 0) {
    const size_t fade = std::min(frames / 2, size_t(kEdgeFade * rate_));
    for (size_t i = 0; i < fade; ++i) {
      const float g = float(i) / float(fade);
      for (int c = 0; c < channels_; ++c) {
        buffer_[i * channels_ + c] *= g;
        buffer_[(frames - 1 - i) * channels_ + c] *= g;
      }
    }
  }
  float peak = 0.0f;
  for (float s : buffer_) peak = std::max(peak, std::fabs(s));
  if (peak > 0.0f) {
    const float target = std::clamp(level, 0.0f, 1.0f);
    Scale(target / peak);
    // Rounding in the scale must not lift a sample past the promised peak.
    for (float& s : buffer_) s = std::clamp(s, -target, target);
  }
  AudioClip clip(name, std::move(buffer_), rate_, channels_);
  buffer_.clear();
  frames_ = 0;
  return clip;
}

}  // namespace engine
