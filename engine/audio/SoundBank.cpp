/*
 * Makes clips on demand: Get runs an entry's generator once and returns the same address until the
 * clip is dropped or replaced.
 */
#include "engine/audio/SoundBank.h"

namespace engine {

void SoundBank::Register(const std::string& name, ClipGenerator generator) {
  Entry& e = entries_[name];
  e.generator = std::move(generator);
  // The next Get must run the new generator; pointers to the old clip end here.
  e.clip.reset();
}

void SoundBank::Add(AudioClip clip) {
  Entry& e = entries_[clip.Name()];
  // The null generator marks a clip that cannot be made again, which is why Release spares it.
  e.generator = nullptr;
  e.clip = std::make_unique<AudioClip>(std::move(clip));
}

const AudioClip* SoundBank::Get(const std::string& name) {
  auto it = entries_.find(name);
  if (it == entries_.end()) return nullptr;
  Entry& e = it->second;
  if (!e.clip) {
    // A missing generator still yields an (empty) clip, so the name keeps answering.
    e.clip = std::make_unique<AudioClip>(e.generator ? e.generator(detail_) : AudioClip());
    e.clip->SetName(name);
  }
  return e.clip.get();
}

bool SoundBank::Has(const std::string& name) const { return entries_.count(name) != 0; }

bool SoundBank::IsSynthesized(const std::string& name) const {
  auto it = entries_.find(name);
  return it != entries_.end() && it->second.clip != nullptr;
}

void SoundBank::SynthesizeAll() {
  // Get only looks names up and adds no entry, so calling it inside this loop is fine.
  for (auto& [name, e] : entries_) Get(name);
}

void SoundBank::SetDetail(ClipDetail detail) {
  // An unchanged detail keeps the made clips and the pointers to them.
  if (detail == detail_) return;
  detail_ = detail;
  Release();
}

void SoundBank::Release() {
  for (auto& [name, e] : entries_) {
    if (e.generator) e.clip.reset();
  }
}

std::vector<std::string> SoundBank::Names() const {
  std::vector<std::string> names;
  names.reserve(entries_.size());
  for (const auto& [name, e] : entries_) names.push_back(name);
  return names;
}

}  // namespace engine
