// What a stand-in service was asked and what it answered, in order: one entry per call with the
// wall-clock time, the frame, the call's name, its arguments and its answer. The driver's dump
// shows it, and a stand-in that a real service would keep a record of on the device (analytics)
// also appends every entry to a file as one JSON line. Arguments never carry secrets: callers
// hand in what may be seen.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Json.h"

namespace services {

class ServiceJournal {
 public:
  void Add(const std::string& call, engine::Json args, engine::Json answer);
  // The newest entries (at most kKept), oldest first.
  engine::Json ToJson() const;
  size_t size() const { return entries_.size(); }
  // Every entry ever added, also those no longer kept: a reader finds what came since it looked.
  uint64_t added() const { return added_; }
  // The kept entry that was added as number n (0 first); null when it is no longer kept.
  const engine::Json* Added(uint64_t n) const;
  // Appends every later entry to this file; an empty path stops it.
  void AppendTo(const std::string& path) { file_ = path; }
  const std::string& file() const { return file_; }
  void Clear() { entries_.clear(); }

  static constexpr size_t kKept = 400;

 private:
  std::deque<engine::Json> entries_;
  uint64_t added_ = 0;
  std::string file_;
};

}  // namespace services
