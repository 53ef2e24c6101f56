/*
 * Named clips are looked up in the bank and played on the backend, as one main voice that Play
 * replaces and a list of one-shots that may overlap. Only voice ids are kept, so the backend is
 * asked what is still sounding. Volume and mute changes reach running voices through ApplyVolumes.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace engine {

AudioSource::AudioSource(AudioBackend& backend, SoundBank& bank, AudioLogger logger)
    : backend_(backend), bank_(bank), logger_(std::move(logger)) {}

// The backend is called here, so it must outlive the source.
AudioSource::~AudioSource() { Stop(); }

const AudioClip* AudioSource::Find(const std::string& name) const {
  const AudioClip* clip = bank_.Get(name);
  if (clip && !clip->Empty()) return clip;
  if (logger_) {
    logger_(clip ? "audio: clip \"" + name + "\" is empty; not played"
                 : "audio: no clip named \"" + name + "\"; not played");
  }
  return nullptr;
}

void AudioSource::Prune() {
  // A paused voice also counts as not playing, but Pause stops and clears the one-shots, so none
  // is dropped here while on hold.
  std::erase_if(oneShots_, [this](const OneShot& s) { return !backend_.IsPlaying(s.voice); });
}

bool AudioSource::Play() { return Play(clip_); }

bool AudioSource::Play(const std::string& name) {
  // The name is kept even if the lookup fails, so a later Play() tries it again. The old voice is
  // stopped before the lookup, so an unknown name leaves the main voice silent.
  clip_ = name;
  if (main_ != kNoVoice) {
    backend_.Stop(main_);
    main_ = kNoVoice;
  }
  const AudioClip* clip = Find(name);
  if (!clip) return false;
  main_ = backend_.Play(*clip, Effective(1.0f), loop_);
  return main_ != kNoVoice;
}

bool AudioSource::PlayOneShot(const std::string& name, float volumeScale) {
  const AudioClip* clip = Find(name);
  if (!clip) return false;
  Prune();
  const float scale = std::clamp(volumeScale, 0.0f, 1.0f);
  const VoiceId voice = backend_.Play(*clip, Effective(scale), false);
  if (voice == kNoVoice) return false;
  // The scale is stored because ApplyVolumes needs it to work out this voice's volume again.
  oneShots_.push_back({voice, scale});
  return true;
}

void AudioSource::Stop() {
  if (main_ != kNoVoice) backend_.Stop(main_);
  main_ = kNoVoice;
  for (const OneShot& s : oneShots_) backend_.Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::Pause() {
  // One-shots are short; holding them would only replay stale clatter on resume.
  for (const OneShot& s : oneShots_) backend_.Stop(s.voice);
  oneShots_.clear();
  // main_ keeps its id so that UnPause can resume the same voice.
  if (main_ != kNoVoice) backend_.Pause(main_);
}

void AudioSource::UnPause() {
  if (main_ != kNoVoice) backend_.Resume(main_);
}

bool AudioSource::IsPaused() const { return main_ != kNoVoice && backend_.IsPaused(main_); }

bool AudioSource::IsPlaying() const {
  if (main_ != kNoVoice && backend_.IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [this](const OneShot& s) { return backend_.IsPlaying(s.voice); });
}

void AudioSource::ApplyVolumes() {
  Prune();
  // A paused voice is not playing, so it is tested for separately; otherwise it would resume at
  // its old volume.
  if (main_ != kNoVoice && (backend_.IsPlaying(main_) || backend_.IsPaused(main_))) {
    backend_.SetVolume(main_, Effective(1.0f));
  }
  for (const OneShot& s : oneShots_) backend_.SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::SetVolume(float volume) {
  const float v = std::clamp(volume, 0.0f, 1.0f);
  // Compared after clamping, so asking for 1.5 when the volume is already 1 does nothing.
  if (v == volume_) return;
  volume_ = v;
  ApplyVolumes();
}

void AudioSource::SetMute(bool mute) {
  if (mute == mute_) return;
  mute_ = mute;
  ApplyVolumes();
}

}  // namespace engine
