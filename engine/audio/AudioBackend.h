// What the audio sources need from a sound output: start a clip as a voice, and stop, pause,
// resume and set the volume of that voice later. The game runs the same with a real device
// (SdlMixerAudioBackend) and without one (RecordingAudioBackend, for tests, the scripted driver
// and machines with no sound card), and only this interface separates the two.
#pragma once

#include <functional>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

// Where audio code reports trouble (a device that will not open, a clip name nobody knows);
// the engine plugs its log in, tests plug in a list.
using AudioLogger = std::function<void(const std::string& line)>;

// A playing clip; ids are never reused, so a stale id is harmless.
using VoiceId = int;
constexpr VoiceId kNoVoice = 0;

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts the clip at a volume 0..1, once or looping; kNoVoice when it cannot play.
  virtual VoiceId Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  virtual void Resume(VoiceId voice) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  // True from Play until the clip ends or is stopped; false while paused.
  virtual bool IsPlaying(VoiceId voice) const = 0;
  virtual bool IsPaused(VoiceId voice) const = 0;
  // Advances game time; a device backend plays in real time and may ignore it.
  virtual void Tick(float seconds) = 0;
  virtual std::string Name() const = 0;
  // Whether the clips are heard, so they need their samples; an output that plays nothing only
  // keeps each voice for its clip's length.
  virtual bool PlaysSamples() const = 0;
};

}  // namespace engine
