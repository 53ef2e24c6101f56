// A sound output that plays nothing and writes down every call: which clip, at which volume, on
// which voice. Tests assert on that list, the debug dump prints it, and machines without a sound
// device fall back to it. Each voice lives for its clip's length in game time (advanced by Tick),
// so "is the source still busy" answers the same as it would with a real device.
#pragma once

#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/RecentList.h"

namespace engine {

enum class AudioCall { Play, Stop, Pause, Resume, Volume };

struct AudioCallRecord {
  AudioCall call = AudioCall::Play;
  VoiceId voice = kNoVoice;
  std::string clip;
  float volume = 0.0f;  // the voice's volume after the call
  bool loop = false;
};

const char* AudioCallName(AudioCall call);

class RecordingAudioBackend : public AudioBackend {
 public:
  VoiceId Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Resume(VoiceId voice) override;
  void SetVolume(VoiceId voice, float volume) override;
  bool IsPlaying(VoiceId voice) const override;
  bool IsPaused(VoiceId voice) const override;
  void Tick(float seconds) override;
  std::string Name() const override { return "recording"; }
  bool PlaysSamples() const override { return false; }

  // The calls since the last take, oldest first (the newest kKeptCalls at least: a run that
  // never takes them keeps its memory).
  const std::vector<AudioCallRecord>& Calls() const { return calls_.items(); }
  std::vector<AudioCallRecord> TakeCalls() { return calls_.take(); }
  void ClearCalls() { calls_.clear(); }
  static constexpr size_t kKeptCalls = 1024;
  // Clip names of the Play calls, in order.
  std::vector<std::string> PlayedClips() const;
  // One line per call: "play BlockSwap vol=0.50 voice=3", "stop BGM_Stage voice=1" ...
  std::vector<std::string> Dump() const;
  // Voices still playing or paused.
  int ActiveVoices() const { return int(voices_.size()); }
  // The clip name of a live voice, empty otherwise.
  std::string ClipOf(VoiceId voice) const;

 private:
  struct Voice {
    std::string clip;
    float length = 0.0f;
    float elapsed = 0.0f;
    float volume = 0.0f;
    bool loop = false;
    bool paused = false;
  };
  void Record(AudioCall call, VoiceId id, const Voice& v);

  // The live voices in the order they started (their ids only grow): a few at a time, stepped
  // every frame, so a plain list walks faster than a tree.
  struct Voices {
    using Entry = std::pair<VoiceId, Voice>;
    std::vector<Entry> items;
    std::vector<Entry>::iterator begin() { return items.begin(); }
    std::vector<Entry>::iterator end() { return items.end(); }
    std::vector<Entry>::const_iterator end() const { return items.end(); }
    template <class List>
    static auto LowerBound(List& list, VoiceId id) {
      return std::lower_bound(list.begin(), list.end(), id, [](const Entry& e, VoiceId v) { return e.first < v; });
    }
    template <class List>
    static auto FindIn(List& list, VoiceId id) {
      auto it = LowerBound(list, id);
      return it != list.end() && it->first == id ? it : list.end();
    }
    std::vector<Entry>::iterator find(VoiceId id) { return FindIn(items, id); }
    std::vector<Entry>::const_iterator find(VoiceId id) const { return FindIn(items, id); }
    std::vector<Entry>::iterator erase(std::vector<Entry>::iterator it) { return items.erase(it); }
    size_t size() const { return items.size(); }
    Voice& operator[](VoiceId id) {
      auto it = LowerBound(items, id);
      if (it == items.end() || it->first != id) it = items.insert(it, Entry{id, Voice{}});
      return it->second;
    }
  };

  VoiceId nextId_ = 1;
  Voices voices_;
  RecentList<AudioCallRecord, kKeptCalls> calls_;
};

}  // namespace engine
