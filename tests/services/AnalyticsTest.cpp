// Analytics as a device would send it: every event and crash-log line journaled in order to the
// profile's file, the first week's day index, the arrival event of a first clear, and no secret
// in any log or journal.
#include <fstream>
#include <sstream>

#include "ServicesFixture.h"
#include "board/StageManager.h"
#include "services/FirebaseManager.h"
#include "services/WeeklyRetentionIndicator.h"

using engine::Json;
using services::WeeklyRetentionIndicator;

// Plays short sessions under a clock set by hand and checks what analytics records of them.
// Starting the same profile name twice stands for two runs on one device, so the clock must be set
// before each Start. Events are read back from two places, the journal in the Services() snapshot
// and analytics.jsonl in the profile's directory. The last test searches the dump, the files and
// the crash log for keys.
TEST_F(ServicesTest, TheDayIndexCountsTheFirstWeekAfterTheFirstStart) {
  struct Case {
    int daysLater;
    int hour;
    // Calendar dates count, not spans of 24 hours: the first start is at 22:00, and midnight two
    // hours later is already day 1. Day 7 is the last one counted; from day 8 on the index is 0
    // again.
    int today;
  } cases[] = {{0, 23, 0}, {1, 0, 1}, {3, 12, 3}, {7, 23, 7}, {8, 0, 0}, {30, 9, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.daysLater));
    engine::Clock::Set({2026, 3, 15, 22, 0, 0});
    // Every case has a profile name of its own, because a profile has only one first start.
    Start("week" + std::to_string(c.daysLater));
    Frames(1);
    EXPECT_TRUE(WeeklyRetentionIndicator::isYourFirstStart);
    engine::Clock::Set(engine::DateTime{2026, 3, 15, c.hour, 0, 0}.AddDays(c.daysLater));
    Start("week" + std::to_string(c.daysLater));
    Frames(1);
    EXPECT_FALSE(WeeklyRetentionIndicator::isYourFirstStart);
    EXPECT_EQ(WeeklyRetentionIndicator::today, c.today);
  }
}

TEST_F(ServicesTest, AFirstClearOfANewHighestStageSendsItsArrivalDayOnce) {
  engine::Clock::Set({2026, 3, 15, 10, 0, 0});
  Start("arrival");
  Frames(1);
  // Three days after the first start, which gives the D_3 in the expected parameter.
  engine::Clock::Set({2026, 3, 18, 9, 0, 0});
  Start("arrival");
  Frames(1);
  // With level 6 as the highest so far, stage 7 is a new record on the first clear, and no longer
  // one on the replay.
  Player().SetPresentLevel(6);
  board::StageManager::StageNumber = 7;
  auto clear = [] {
    engine::GameObject* obj = engine::GameObject::Create("StageManager");
    obj->AddComponent<board::StageManager>()->ShowClearPopup();
    engine::GameObject::Destroy(obj);
  };
  clear();
  clear();  // a replay of the same stage
  Frames(5);
  std::vector<Json> arrivals;
  const Json s = Services();
  for (const auto& e : s["analytics"]["journal"])
    if (e["args"].value("name", "") == "Arrival_Stage") arrivals.push_back(e["args"]["params"]);
  // Must be an ASSERT, because the next check reads the first element.
  ASSERT_EQ(arrivals.size(), 1u);
  EXPECT_EQ(arrivals[0].dump(), R"({"D_3":"7"})") << "one parameter: the day and the stage";
}

TEST_F(ServicesTest, EventsAndCrashLinesAreJournaledInOrderToTheProfilesFile) {
  Frames(20);  // the start's own login event has gone up
  auto* fm = services::FirebaseManager::GetInstance();
  fm->FirebaseLogEvent("Play_button");
  fm->FirebaseLogEvent("Stage_Start", {{"StageNumber", "4"}});
  // Goes into the same journal as the events, but as a CrashLog call with a line in place of a
  // name.
  fm->DebugLog(": Scene name is GameScene");
  Do({{"do", "service"}, {"name", "analytics"}, {"set", {{"online", false}}}});
  fm->FirebaseLogEvent("Move_reward");
  Frames(10);
  // The three are Play_button, Stage_Start and Move_reward. No frames ran between them, so the two
  // logged while online are still waiting as well; the crash line is not counted.
  EXPECT_EQ(Services()["analytics"]["queued"], 3) << "offline, every event not yet uploaded waits";
  Do({{"do", "service"}, {"name", "analytics"}, {"set", {{"online", true}}}});
  Frames(10);
  EXPECT_EQ(Services()["analytics"]["queued"], 0);

  std::ifstream in(root + "/A/analytics.jsonl");
  std::vector<std::string> seen;
  std::string line;
  while (std::getline(in, line)) {
    Json e = engine::ParseJson(line);
    seen.push_back(e["call"].get<std::string>() + " " + e["args"].value("name", e["args"].value("line", "")));
    if (e["args"].value("name", "") == "Stage_Start") EXPECT_EQ(e["args"]["params"].dump(), R"({"StageNumber":"4"})");
  }
  std::vector<std::string> want = {"LogEvent Play_button", "LogEvent Stage_Start", "CrashLog : Scene name is GameScene",
                                   "LogEvent Move_reward"};
  // The file also holds the login event from the start, so only the last four lines are compared.
  // The min keeps the iterator inside the vector when fewer lines were written.
  std::vector<std::string> tail(seen.end() - std::min(seen.size(), want.size()), seen.end());
  EXPECT_EQ(tail, want);
}

// The purchase, sign-in, ad and save are there to make each service write its journal or file
// before the search.
TEST_F(ServicesTest, NoKeyAppearsInTheLogTheJournalsOrTheFilesOfAPlayedSession) {
  Frames(10);
  Do({{"do", "buy"}, {"item", 0}});
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(10);
  Do({{"do", "show_ad"}, {"kind", "REWARD"}, {"reward", "MAIN"}});
  Do({{"do", "service"}, {"name", "games"}, {"call", "save"}});
  Frames(60);
  // Puts the key into the log on purpose, to see that it comes out masked.
  engine::Log::Info("a careless line with the key ", AdKey());
  std::string everything = engine::Driver::Get().ExecuteJson({{"do", "dump"}}).dump();
  for (const char* file : {"/A/analytics.jsonl", "/A/services/store.json", "/accounts/Player/SaveData.bin"}) {
    std::ifstream in(root + file);
    std::stringstream text;
    text << in.rdbuf();
    // A missing file reads as empty text, and the search for the key would then pass without
    // having looked at anything.
    EXPECT_FALSE(text.str().empty()) << file;
    everything += text.str();
  }
  for (const auto& l : engine::CrashLog::Lines()) everything += l;
  EXPECT_EQ(everything.find(AdKey()), std::string::npos);
  EXPECT_EQ(everything.find("Qm7TzR2wLpX9vKd4NsE6"), std::string::npos) << "the settings store's private text";
  EXPECT_NE(everything.find("***"), std::string::npos) << "the careless line was scrubbed, not dropped";
}
