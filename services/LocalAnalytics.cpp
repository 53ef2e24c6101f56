#include "services/LocalAnalytics.h"

namespace services {

LocalAnalytics::LocalAnalytics(const std::string& logPath) { journal().AppendTo(logPath); }

void LocalAnalytics::LogEvent(const std::string& name, const Params& params) {
  engine::Json args = engine::Json::object();
  for (const auto& [k, v] : params) args[k] = v;
  Journal("LogEvent", {{"name", name}, {"params", std::move(args)}}, "queued");
  ++queued_;
  if (online_) Later([this] { Upload(); });
}

void LocalAnalytics::CrashLogLine(const std::string& line) { Journal("CrashLog", {{"line", line}}, "kept"); }

void LocalAnalytics::Upload() {
  if (!online_ || queued_ == 0) return;
  --queued_;
  ++uploaded_;
}

void LocalAnalytics::CheckSetting(const std::string& key, const engine::Json& value) const {
  if (key == "online") RequireBool(key, value);
  else throw SettingError("analytics has no setting '" + key + "' (online, latency)");
}

void LocalAnalytics::ApplySetting(const std::string& key, const engine::Json& value) {
  if (key != "online") return;
  const bool wasOnline = online_;
  online_ = value.get<bool>();
  if (online_ && !wasOnline)
    for (int i = 0; i < queued_; ++i) Later([this] { Upload(); });
}

engine::Json LocalAnalytics::State() const {
  return {{"online", online_}, {"queued", queued_}, {"uploaded", uploaded_}, {"file", journal().file()}};
}

}  // namespace services
