// Every clip the game can play, by name. Clips are registered as generators and synthesised on
// first use (or all at once at boot), so registering the whole game's sound set costs nothing
// until a sound is needed. Unknown names answer null: the caller decides whether that is worth
// a log line. A bank behind an output that plays nothing makes its clips by length alone.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

// Makes a clip in the detail asked for; a length-only clip must last exactly as long as the
// full one.
using ClipGenerator = std::function<AudioClip(ClipDetail)>;

class SoundBank {
 public:
  // Adds or replaces a clip; the made clip takes the registered name.
  void Register(const std::string& name, ClipGenerator generator);
  // Adds or replaces a finished clip under its own name.
  void Add(AudioClip clip);

  // The clip, synthesised now if it was not yet; null for an unknown name.
  const AudioClip* Get(const std::string& name);
  bool Has(const std::string& name) const;
  bool IsSynthesized(const std::string& name) const;
  // Synthesises every clip not yet made.
  void SynthesizeAll();
  // What Get makes from now on (samples unless told otherwise); clips made in the other detail
  // are made again when next asked for.
  void SetDetail(ClipDetail detail);
  ClipDetail Detail() const { return detail_; }
  // Drops made clips (their generators stay), e.g. to free memory after a scene.
  void Release();

  std::vector<std::string> Names() const;  // sorted
  size_t Size() const { return entries_.size(); }

 private:
  struct Entry {
    ClipGenerator generator;
    std::unique_ptr<AudioClip> clip;  // owned by pointer so handed-out addresses stay valid
  };
  std::map<std::string, Entry> entries_;
  ClipDetail detail_ = ClipDetail::Samples;
};

}  // namespace engine
