/*
 * Simulates voices on a clock that only Tick advances and logs the calls that take effect. Play
 * copies the clip's name and length into a voice, so the clip itself is not needed afterwards.
 * Stop, Pause, Resume and SetVolume find the voice by id and do nothing, not even log, once it is
 * gone. A voice that runs out in Tick leaves without a Stop record.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {

const char* AudioCallName(AudioCall call) {
  switch (call) {
    case AudioCall::Play: return "play";
    case AudioCall::Stop: return "stop";
    case AudioCall::Pause: return "pause";
    case AudioCall::Resume: return "resume";
    case AudioCall::Volume: return "volume";
  }
  return "?";
}

void RecordingAudioBackend::Record(AudioCall call, VoiceId id, const Voice& v) {
  calls_.push_back({call, id, v.clip, v.volume, v.loop});
}

VoiceId RecordingAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
  const VoiceId id = nextId_++;
  Voice v;
  v.clip = clip.Name();
  v.length = clip.LengthSeconds();
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.loop = loop;
  Record(AudioCall::Play, id, v);
  // An empty clip is heard for no time at all; a looping one would never end, so it ends too.
  if (v.length > 0.0f) voices_[id] = v;
  // The id is valid to pass around even when no voice was stored: it then reads as neither playing
  // nor paused.
  return id;
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Logged before the erase, because the record is copied from the voice.
  Record(AudioCall::Stop, voice, it->second);
  voices_.erase(it);
}

void RecordingAudioBackend::Pause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.paused) return;
  it->second.paused = true;
  Record(AudioCall::Pause, voice, it->second);
}

void RecordingAudioBackend::Resume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  Record(AudioCall::Resume, voice, it->second);
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  it->second.volume = std::clamp(volume, 0.0f, 1.0f);
  Record(AudioCall::Volume, voice, it->second);
}

bool RecordingAudioBackend::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !it->second.paused;
}

bool RecordingAudioBackend::IsPaused(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && it->second.paused;
}

void RecordingAudioBackend::Tick(float seconds) {
  if (seconds <= 0.0f) return;
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (!v.paused) v.elapsed += seconds;
    // A 0.5 s one-shot ticked twice by 0.3 s ends on the second tick; a 1 s loop at 0.9 s wraps to
    // about 0.2 s instead.
    if (!v.loop && v.elapsed >= v.length) {
      it = voices_.erase(it);
    } else {
      // A loop inside its first pass keeps its time as it is (what the remainder would give).
      if (v.loop && !(std::fabs(v.elapsed) < std::fabs(v.length))) v.elapsed = std::fmod(v.elapsed, v.length);
      ++it;
    }
  }
}

std::vector<std::string> RecordingAudioBackend::PlayedClips() const {
  std::vector<std::string> names;
  for (const auto& c : calls_.items()) {
    if (c.call == AudioCall::Play) names.push_back(c.clip);
  }
  return names;
}

std::vector<std::string> RecordingAudioBackend::Dump() const {
  std::vector<std::string> lines;
  lines.reserve(calls_.size());
  for (const auto& c : calls_.items()) {
    char buf[64];
    // Only the numbers go through the fixed buffer; the clip name is joined as a string, so a long
    // one is not cut.
    std::snprintf(buf, sizeof buf, " vol=%.2f voice=%d%s", c.volume, c.voice, c.loop ? " loop" : "");
    lines.push_back(std::string(AudioCallName(c.call)) + " " + c.clip + buf);
  }
  return lines;
}

std::string RecordingAudioBackend::ClipOf(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? std::string() : it->second.clip;
}

}  // namespace engine
