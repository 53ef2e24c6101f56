/*
 * Sound samples are held as interleaved floats and converted to 16-bit PCM or WAV bytes on
 * request. The constructor settles the rate, channels and whole frames, and later lengths are
 * taken from frames_, not from the samples, so that clips made by OfLength work too.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

// A channel count other than 2 becomes 1 and a rate of zero or less becomes 44100, so later
// divisions never meet a zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels == 2 ? 2 : 1) {
  // A stray half frame would shift every later frame between channels.
  samples_.erase(samples_.end() - static_cast<std::ptrdiff_t>(samples_.size() % channels_), samples_.end());
  frames_ = samples_.size() / channels_;
}

AudioClip AudioClip::OfLength(std::string name, size_t frames, int sampleRate, int channels) {
  AudioClip clip(std::move(name), {}, sampleRate, channels);
  // Set afterwards, because the constructor counted 0 frames from the empty samples.
  clip.frames_ = frames;
  return clip;
}

float AudioClip::LengthSeconds() const { return float(Frames()) / float(sampleRate_); }

float AudioClip::Peak() const {
  float peak = 0.0f;
  for (float s : samples_) peak = std::max(peak, std::fabs(s));
  return peak;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
  // A clip made by its length alone is heard as silence of that length.
  std::vector<int16_t> out(frames_ * size_t(channels_), 0);
  for (size_t i = 0; i < samples_.size(); ++i) {
    const float s = std::clamp(samples_[i], -1.0f, 1.0f);
    // Scaling by 32767 keeps both ends in range: -1 gives -32767, and 0.5 gives 16384 after
    // rounding.
    out[i] = int16_t(std::lround(s * 32767.0f));
  }
  return out;
}

namespace {
// Little-endian writes into a sized buffer (a byte-by-byte push_back trips GCC's overflow check).
void PutU32(uint8_t* at, uint32_t v) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(v >> (8 * i));
}
void PutU16(uint8_t* at, uint16_t v) {
  at[0] = uint8_t(v);
  at[1] = uint8_t(v >> 8);
}
void PutTag(uint8_t* at, const char* tag) {
  for (int i = 0; i < 4; ++i) at[i] = uint8_t(tag[i]);
}
}  // namespace

std::vector<uint8_t> AudioClip::ToWav() const {
  const std::vector<int16_t> pcm = ToPcm16();
  const uint32_t dataBytes = uint32_t(pcm.size() * 2);
  std::vector<uint8_t> out(44 + size_t(dataBytes));
  uint8_t* p = out.data();
  PutTag(p, "RIFF");
  // The RIFF size leaves out its own tag and size field, so the 44-byte header counts as 36. With
  // 100 stereo frames the data is 400 bytes and this field 436.
  PutU32(p + 4, 36 + dataBytes);
  PutTag(p + 8, "WAVE");
  PutTag(p + 12, "fmt ");
  PutU32(p + 16, 16);
  PutU16(p + 20, 1);  // integer PCM
  PutU16(p + 22, uint16_t(channels_));
  PutU32(p + 24, uint32_t(sampleRate_));
  // Bytes per second: 44100 Hz stereo gives 176400.
  PutU32(p + 28, uint32_t(sampleRate_ * channels_ * 2));
  PutU16(p + 32, uint16_t(channels_ * 2));
  PutU16(p + 34, 16);
  PutTag(p + 36, "data");
  PutU32(p + 40, dataBytes);
  for (size_t i = 0; i < pcm.size(); ++i) PutU16(p + 44 + 2 * i, uint16_t(pcm[i]));
  return out;
}

}  // namespace engine
