// A place sounds come from, as the game thinks of it: "the music", "the obstacle source", one of
// the general effect sources. A source has a current clip (Play restarts it, looping if asked),
// any number of overlapping one-shots, one volume and a mute switch over all of them, and is
// busy while any of its sounds runs. Clips are named and looked up in the sound bank per play,
// so a bank filled later still serves sources made early.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class AudioSource {
 public:
  AudioSource(AudioBackend& backend, SoundBank& bank, AudioLogger logger = {});
  ~AudioSource();  // the source's sounds stop with it
  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // The current clip, played by Play(); changing it does not touch a running sound.
  void SetClip(const std::string& name) { clip_ = name; }
  const std::string& Clip() const { return clip_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }

  // Stops the current clip's sound and starts the clip from its beginning (one-shots go on).
  // False, with a log line, for an unknown or empty clip.
  bool Play();
  bool Play(const std::string& name);
  // Plays the clip once on top of whatever runs, at Volume() * volumeScale.
  bool PlayOneShot(const std::string& name, float volumeScale = 1.0f);

  // Stops every sound of the source.
  void Stop();
  // Pause holds the current clip's sound where it is (one-shots stop); UnPause carries it on.
  void Pause();
  void UnPause();
  bool IsPaused() const;
  // True while the current clip's sound or any one-shot runs; false while paused.
  bool IsPlaying() const;

  // 0..1; applies at once to the running sounds.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  // A muted source keeps playing silently, so unmuting resumes mid-track.
  void SetMute(bool mute);
  bool Mute() const { return mute_; }

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
  const AudioClip* Find(const std::string& name) const;
  void Prune();
  void ApplyVolumes();

  AudioBackend& backend_;
  SoundBank& bank_;
  AudioLogger logger_;
  std::string clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  bool mute_ = false;
  VoiceId main_ = kNoVoice;
  std::vector<OneShot> oneShots_;
};

}  // namespace engine
