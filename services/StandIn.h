// The part every local stand-in of a phone service shares: answers are never given inside the
// call that asked but a set number of frames later, on the main thread, as a real service's
// callbacks arrive; every call and answer goes to the journal; and a few settings can be changed
// while the game runs (from the driver or the --services file). A setting that is unknown or of
// the wrong type is refused with a reason, never half applied.
#pragma once

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "services/ServiceJournal.h"

namespace services {

// A refused setting: the message names the field and what it accepts.
struct SettingError : std::invalid_argument {
  using std::invalid_argument::invalid_argument;
};

class StandIn {
 public:
  virtual ~StandIn() = default;

  // Runs every answer that has come due; the service hub calls it once a frame, and nearly every
  // frame has none waiting.
  void Tick() {
    if (!answers_.empty()) RunDue();
  }
  // Applies a settings object; throws SettingError before changing anything when a field is bad.
  void Apply(const engine::Json& settings);
  // The settings and state the dump shows, with the journal.
  engine::Json Dump() const;

  int latencyFrames() const { return latencyFrames_; }
  size_t pendingAnswers() const { return answers_.size(); }
  ServiceJournal& journal() { return journal_; }
  const ServiceJournal& journal() const { return journal_; }

  static constexpr int kDefaultLatency = 3;
  static constexpr int kMaxLatency = 600;

 protected:
  // Queues an answer for latencyFrames() frames from now (never this frame).
  void Later(std::function<void()> answer) { After(latencyFrames_, std::move(answer)); }
  // Queues it for that many frames from now (at least one).
  void After(int frames, std::function<void()> answer);
  void Journal(const std::string& call, engine::Json args, engine::Json answer) {
    journal_.Add(call, std::move(args), std::move(answer));
  }
  // The stand-in's own fields: checked first (throw SettingError), then applied.
  virtual void CheckSetting(const std::string& key, const engine::Json& value) const = 0;
  virtual void ApplySetting(const std::string& key, const engine::Json& value) = 0;
  virtual engine::Json State() const = 0;

  // Helpers for CheckSetting.
  static void RequireBool(const std::string& key, const engine::Json& v);
  static void RequireChoice(const std::string& key, const engine::Json& v, const std::vector<std::string>& choices);
  static void RequireInt(const std::string& key, const engine::Json& v, int lo, int hi);
  static void RequireNumber(const std::string& key, const engine::Json& v, double lo, double hi);

 private:
  void RunDue();

  struct Answer {
    uint64_t due;
    std::function<void()> fn;
  };
  std::vector<Answer> answers_;
  int latencyFrames_ = kDefaultLatency;
  ServiceJournal journal_;
};

}  // namespace services
