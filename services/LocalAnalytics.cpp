/*
 * Records events, crash lines and messaging calls in the journal and imitates an upload queue with
 * two counters. LogEvent adds to queued_, and each Upload moves one event to uploaded_, provided
 * the service is online. Events logged offline wait until ApplySetting sees the connection return.
 * The same method turns a "push" setting into a message for the handler set earlier.
 */
#include "services/LocalAnalytics.h"

namespace services {

LocalAnalytics::LocalAnalytics(const std::string& logPath) { journal().AppendTo(logPath); }

void LocalAnalytics::LogEvent(const std::string& name, const Params& params) {
  engine::Json args = engine::Json::object();
  // A parameter name given twice keeps its last value, as args is an object.
  for (const auto& [k, v] : params) args[k] = v;
  Journal("LogEvent", {{"name", name}, {"params", std::move(args)}}, "queued");
  // Counted whether online or not; offline, no upload is scheduled and the event stays in this
  // count.
  ++queued_;
  if (online_) Later([this] { Upload(); });
}

void LocalAnalytics::CrashLogLine(const std::string& line) { Journal("CrashLog", {{"line", line}}, "kept"); }

void LocalAnalytics::CheckDependencies(std::function<void(bool available, const std::string& status)> done) {
  const bool ok = dependencies_;
  Journal("CheckDependencies", engine::Json::object(), ok ? "available" : "missing");
  Later([ok, done = std::move(done)] {
    if (done) done(ok, ok ? "Available" : "UnavailableMissing");
  });
}

void LocalAnalytics::SetMessagingHandlers(std::function<void(const std::string& token)> onToken,
                                          std::function<void(const PushMessage&)> onMessage) {
  // Kept for all later pushes, and replaced by the next call; onToken is used once and not stored.
  onMessage_ = std::move(onMessage);
  Journal("SetMessagingHandlers", engine::Json::object(), "token issued");
  Later([onToken = std::move(onToken)] {
    if (onToken) onToken("local-registration-token");
  });
}

void LocalAnalytics::Upload() {
  // An upload may find nothing to do: the service went offline during the wait, or going offline
  // and back scheduled extra uploads. With 3 events waiting on 3 pending uploads, such a switch
  // adds 3 more; the first three empty the queue and the rest return here.
  if (!online_ || queued_ == 0) return;
  --queued_;
  ++uploaded_;
}

// Checks a push down to its nested texts, because ApplySetting reads them as strings without
// looking at their type.
void LocalAnalytics::CheckSetting(const std::string& key, const engine::Json& value) const {
  if (key == "online") {
    RequireBool(key, value);
  } else if (key == "dependencies") {
    RequireChoice(key, value, {"available", "missing"});
  } else if (key == "push") {
    if (!value.is_object()) throw SettingError("'push' is a message: {\"from\", \"title\", \"body\", \"data\"}");
    for (auto& [k, v] : value.items()) {
      if (k == "data") {
        if (!v.is_object()) throw SettingError("'push.data' is an object of texts");
        for (auto& [dk, dv] : v.items())
          if (!dv.is_string()) throw SettingError("'push.data." + dk + "' is not a text");
      } else if (k == "from" || k == "title" || k == "body") {
        if (!v.is_string()) throw SettingError("'push." + k + "' is not a text");
      } else {
        throw SettingError("'push' has no field '" + k + "' (from, title, body, data)");
      }
    }
  } else {
    throw SettingError("analytics has no setting '" + key + "' (online, dependencies, push, latency)");
  }
}

void LocalAnalytics::ApplySetting(const std::string& key, const engine::Json& value) {
  if (key == "dependencies") {
    dependencies_ = value.get<std::string>() == "available";
    return;
  }
  if (key == "push") {
    PushMessage m;
    m.from = value.value("from", std::string());
    // Either field makes it a notification, even with an empty text; a push with only "from" and
    // "data" is not one.
    m.hasNotification = value.contains("title") || value.contains("body");
    m.title = value.value("title", std::string());
    m.body = value.value("body", std::string());
    if (value.contains("data"))
      for (auto& [k, v] : value["data"].items()) m.data.emplace_back(k, v.get<std::string>());
    // With no handler set the message is journaled and dropped, not kept for a handler set later,
    // and messages_ does not count it.
    const bool heard = static_cast<bool>(onMessage_);
    Journal("PushMessage", {{"from", m.from}}, heard ? "delivered" : "no handler");
    if (heard) {
      ++messages_;
      Later([this, m = std::move(m)] {
        // Looked up again on delivery, so a handler replaced during the wait gets the message in
        // place of the old one.
        if (onMessage_) onMessage_(m);
      });
    }
    return;
  }
  if (key != "online") return;
  const bool wasOnline = online_;
  online_ = value.get<bool>();
  // Only the change from offline to online schedules uploads, one for each waiting event; setting
  // true again while online adds none.
  if (online_ && !wasOnline)
    for (int i = 0; i < queued_; ++i) Later([this] { Upload(); });
}

engine::Json LocalAnalytics::State() const {
  return {{"online", online_},     {"queued", queued_},         {"uploaded", uploaded_},
          {"file", journal().file()}, {"dependencies", dependencies_}, {"messaging", static_cast<bool>(onMessage_)},
          {"messages", messages_}};
}

}  // namespace services
