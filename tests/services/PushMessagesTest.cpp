// Push messaging as a device meets it: the analytics service's libraries are checked when the
// services start, the login event and the messaging handlers follow only when they are present,
// and each arriving message is written to the log line by line while the token never is.
#include "ServicesFixture.h"
#include "services/FirebaseManager.h"

using engine::Json;

namespace {

// Keeps the log from the first line that announces this sender through to its end. Once on is set
// it stays set, so later lines are kept whatever they say, and a sender that was never announced
// gives an empty list. The sender is matched as a prefix: "ops" would also find a line for "ops2",
// so each case must bring its own stretch of log.
std::vector<std::string> Lines(const std::vector<std::string>& log, const std::string& from) {
  std::vector<std::string> out;
  bool on = false;
  for (const auto& l : log) {
    on = on || l.find("Received a new message from: " + from) != std::string::npos;
    if (on) out.push_back(l);
  }
  return out;
}

// Counts whole-name matches among the events the manager holds; each comparison adds 0 or 1.
int Events(const std::string& name) {
  int n = 0;
  for (const auto& e : services::FirebaseManager::GetInstance()->PeekEvents()) n += e == name;
  return n;
}

}  // namespace

TEST_F(ServicesTest, PresentLibrariesBringTheLoginEventAndTheTokenWhoseValueIsNeverLogged) {
  // SetUp has already started profile A; its lines are taken away here so that the checks below
  // read this start alone.
  engine::Log::TakeRecent();
  Start("push");
  Frames(20);
  const auto log = engine::Log::TakeRecent();
  const Json a = Services()["analytics"];
  EXPECT_EQ(Count(a, "CheckDependencies", "available"), 1);
  EXPECT_EQ(Count(a, "SetMessagingHandlers"), 1);
  EXPECT_EQ(Events("login"), 1);
  EXPECT_TRUE(LogHas(log, "Received Registration Token"));
  EXPECT_FALSE(LogHas(log, "local-registration-token"));
  EXPECT_EQ(a.dump().find("local-registration-token"), std::string::npos);
}

TEST_F(ServicesTest, AnArrivingMessageIsLoggedWithItsNotificationSenderAndData) {
  struct Case {
    Json message;
    std::vector<std::string> lines;  // what follows the first line, in order
  } cases[] = {
      {{{"from", "news"}, {"title", "Hot time"}, {"body", "Double coins now"}, {"data", {{"stage", "12"}}}},
       {"title: Hot time", "body: Double coins now", "from: news", "data:", "  stage: 12"}},
      {{{"from", "ops"}}, {"from: ops"}},
      {{{"from", "ops2"}, {"data", {{"a", "1"}, {"b", "2"}}}}, {"from: ops2", "data:", "  a: 1", "  b: 2"}},
  };
  Frames(20);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message.dump());
    engine::Log::TakeRecent();
    Do({{"do", "service"}, {"name", "analytics"}, {"set", {{"push", c.message}}}});
    Frames(10);
    const auto lines = Lines(engine::Log::TakeRecent(), c.message["from"].get<std::string>());
    // The count is exact, so an unexpected extra line fails too: the first message has five
    // expected lines and must log six. Stopping here also keeps lines[i + 1] in range below.
    ASSERT_EQ(lines.size(), c.lines.size() + 1);
    for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_NE(lines[i + 1].find(c.lines[i]), std::string::npos) << lines[i + 1];
  }
}

TEST_F(ServicesTest, MissingLibrariesAreReportedAndNoMessageReachesTheGame) {
  engine::Log::TakeRecent();
  Start("nolibs", {{"analytics", {{"dependencies", "missing"}}}});
  Frames(20);
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "Could not resolve all Firebase dependencies"));
  EXPECT_EQ(Events("login"), 0);
  // The driver must accept this push, since Do fails on a refusal; it is the missing handler that
  // stops it, which the journal's "no handler" answer shows.
  Do({{"do", "service"}, {"name", "analytics"}, {"set", {{"push", {{"from", "x"}}}}}});
  Frames(10);
  const Json a = Services()["analytics"];
  EXPECT_EQ(Count(a, "PushMessage", "no handler"), 1);
  EXPECT_FALSE(LogHas(engine::Log::TakeRecent(), "Received a new message"));
}

TEST_F(ServicesTest, AMalformedPushIsRefusedByTheDriver) {
  Frames(20);
  for (const Json& push : {Json("hello"), Json{{"from", 3}}, Json{{"data", {{"k", 1}}}}, Json{{"data", "x"}},
                           Json{{"sender", "x"}}}) {
    SCOPED_TRACE(push.dump());
    // Sent without Do, which would fail the test on the very refusal wanted here.
    Json answer = engine::Driver::Get().ExecuteJson({{"do", "service"}, {"name", "analytics"}, {"set", {{"push", push}}}});
    EXPECT_FALSE(answer.value("ok", true));
  }
  // No answer is given to Count, so even a "no handler" entry would fail: a refused push must not
  // reach the journal at all.
  EXPECT_EQ(Count(Services()["analytics"], "PushMessage"), 0);
}
