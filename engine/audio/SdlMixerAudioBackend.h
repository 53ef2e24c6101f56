// The real sound output: SDL2_mixer channels fed from our synthesised clips (each clip becomes a
// Mix_Chunk once, through an in-memory WAV so the mixer converts it to the device's format).
// Looping clips (music) get reserved channels, so a burst of effects can never cut the music.
//
// Every call is also written to a RecordingAudioBackend, which keeps the debug dump working and
// stands in entirely, with a log line, when the device cannot be opened.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/RecordingAudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlMixerAudioBackend : public AudioBackend {
 public:
  // Opens the default device (SDL_AUDIODRIVER chooses the driver; "dummy" works headless).
  explicit SdlMixerAudioBackend(AudioLogger logger = {}, int mixChannels = 32);
  ~SdlMixerAudioBackend() override;
  SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
  SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

  // False when the device did not open and the recorder plays in its place.
  bool IsOpen() const { return open_; }
  RecordingAudioBackend& Recorder() { return recorder_; }
  const RecordingAudioBackend& Recorder() const { return recorder_; }

  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void Tick(float seconds) override;
  std::string Name() const override { return open_ ? "sdl_mixer" : "recording"; }
  bool PlaysSamples() const override { return open_; }

  static constexpr int kLoopChannels = 2;

 private:
  struct CachedChunk {
    Mix_Chunk* chunk = nullptr;
    size_t frames = 0;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  int ChannelOf(VoiceId voice) const;
  int FreeChannel(bool loop);
  void Log(const std::string& line) const;

  AudioLogger logger_;
  RecordingAudioBackend recorder_;
  bool open_ = false;
  bool ownsSdlAudio_ = false;
  std::vector<VoiceId> channelVoice_;
  std::map<std::string, CachedChunk> chunks_;
};

}  // namespace engine
