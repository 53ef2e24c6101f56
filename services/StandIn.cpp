/*
 * Holds answers back by the runtime's frame counter and lets settings through only after a full
 * check. After stores a closure with the frame it falls due, and Tick reaches RunDue while any
 * wait. Apply has the derived class check its fields before any change, and Dump adds the shared
 * state to what State returns.
 */
#include "services/StandIn.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace services {

void StandIn::After(int frames, std::function<void()> answer) {
  // At frame 100 a count of 0 or less still gives 101.
  answers_.push_back({engine::Runtime::Get().frameCount() + static_cast<uint64_t>(std::max(1, frames)), std::move(answer)});
}

void StandIn::RunDue() {
  const uint64_t now = engine::Runtime::Get().frameCount();
  // An answer may queue the next one; those wait for their own frame.
  std::vector<std::function<void()>> due;
  // Due answers leave the queue before any runs, since one that calls After would invalidate this
  // iterator.
  for (auto it = answers_.begin(); it != answers_.end();) {
    if (it->due <= now) {
      due.push_back(std::move(it->fn));
      it = answers_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& fn : due) fn();
}

void StandIn::Apply(const engine::Json& settings) {
  if (!settings.is_object()) throw SettingError("settings are an object {field: value, ...}");
  for (auto& [key, value] : settings.items()) {
    if (key == "latency") RequireInt(key, value, 1, kMaxLatency);
    else CheckSetting(key, value);
  }
  for (auto& [key, value] : settings.items()) {
    // Answers already queued keep their due frame.
    if (key == "latency") latencyFrames_ = value.get<int>();
    else ApplySetting(key, value);
  }
}

engine::Json StandIn::Dump() const {
  engine::Json out = State();
  // Written after State(), so these keys replace any of the same name.
  out["latency"] = latencyFrames_;
  out["pendingAnswers"] = answers_.size();
  out["journal"] = journal_.ToJson();
  return out;
}

void StandIn::RequireBool(const std::string& key, const engine::Json& v) {
  if (!v.is_boolean()) throw SettingError("'" + key + "' is true or false");
}

void StandIn::RequireChoice(const std::string& key, const engine::Json& v, const std::vector<std::string>& choices) {
  std::string list;
  for (const auto& c : choices) {
    if (v.is_string() && v.get<std::string>() == c) return;
    list += (list.empty() ? "" : ", ") + c;
  }
  throw SettingError("'" + key + "' is one of " + list);
}

void StandIn::RequireInt(const std::string& key, const engine::Json& v, int lo, int hi) {
  // Reading as long long keeps 4294967297 from wrapping to 1.
  if (!v.is_number_integer() || v.get<long long>() < lo || v.get<long long>() > hi)
    throw SettingError("'" + key + "' is a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

void StandIn::RequireNumber(const std::string& key, const engine::Json& v, double lo, double hi) {
  // The negated test also refuses NaN, which fails every comparison.
  if (!v.is_number() || !(v.get<double>() >= lo) || v.get<double>() > hi)
    throw SettingError("'" + key + "' is a number from " + std::to_string(lo) + " to " + std::to_string(hi));
}

}  // namespace services
