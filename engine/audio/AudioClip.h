// A named buffer of PCM samples: what the synthesiser makes, the sound bank keeps and the
// backends play. Samples are interleaved floats in [-1, 1] so that mixing and tests need no
// fixed-point care; 16-bit PCM and an in-memory WAV are made on demand for the audio device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // Interleaved: frame i, channel c is Samples()[i * Channels() + c].
  const std::vector<float>& Samples() const { return samples_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  size_t Frames() const;
  float LengthSeconds() const;
  bool Empty() const { return samples_.empty(); }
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
};

}  // namespace engine
