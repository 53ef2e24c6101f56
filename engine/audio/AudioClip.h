// A named buffer of PCM samples: what the synthesiser makes, the sound bank keeps and the
// backends play. Samples are interleaved floats in [-1, 1] so that mixing and tests need no
// fixed-point care; 16-bit PCM and an in-memory WAV are made on demand for the audio device.
// An output that plays nothing only needs to know how long each sound lasts, so a clip can also
// be made by its length alone, without samples (the synthesis is most of a sound's cost).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// What a clip's maker is asked for: the samples, or only the length they would have.
enum class ClipDetail { Samples, LengthOnly };

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);
  // A clip of `frames` frames whose samples were never made: it lasts as long as the rendered
  // clip would, its samples are empty and its PCM is silence.
  static AudioClip OfLength(std::string name, size_t frames, int sampleRate, int channels);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Interleaved: frame i, channel c is Samples()[i * Channels() + c].
  const std::vector<float>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  size_t Frames() const { return frames_; }
  float LengthSeconds() const;
  bool Empty() const { return frames_ == 0; }
  bool HasSamples() const { return !samples_.empty(); }
  // Largest absolute sample value.
  float Peak() const;

  // Samples scaled to 16 bits with rounding and clamping.
  std::vector<int16_t> ToPcm16() const;
  // A complete 16-bit PCM RIFF/WAVE file.
  std::vector<uint8_t> ToWav() const;

 private:
  std::string name_;
  std::vector<float> samples_;
  int sampleRate_ = 44100;
  int channels_ = 1;
  size_t frames_ = 0;
};

}  // namespace engine
