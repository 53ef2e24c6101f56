// The scripted driver as players and checkers reach it: the real executable with a script on
// standard input, and the same driver as a C++ API.
#include <gtest/gtest.h>

#include "engine/core/Json.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "tests/app/GameProcess.h"

TEST(GameExecutable, HelpListsTheModes) {
  // The match is by bare substring, so the help's wording and layout may change freely as long as
  // each flag's spelling stays in it.
  std::string out = RunGame("--help", "");
  for (const char* mode : {"--headless", "--script", "--autoplay", "--stage", "--seed"})
    EXPECT_NE(out.find(mode), std::string::npos) << mode;
}

TEST(GameExecutable, AnswersEveryLineWithOneJsonLineAndNeverCrashesOnBadInput) {
  // Seven bad lines stand between two good ones: text that is no JSON, JSON that is no object, a
  // missing and a mistyped count, unknown names, and a day February lacks.
  std::string out = RunGame("--headless --script -",
                            "{\"do\":\"dump\"}\n"
                            "not json at all\n"
                            "[1,2]\n"
                            "{\"do\":\"frames\"}\n"
                            "{\"do\":\"frames\",\"n\":\"many\"}\n"
                            "{\"do\":\"load\",\"scene\":\"NoSuchScene\"}\n"
                            "{\"do\":\"tap\",\"name\":\"Nothing\"}\n"
                            "{\"do\":\"clock\",\"iso\":\"2026-02-30\"}\n"
                            "{\"do\":\"frames\",\"n\":2}\n");
  auto lines = Lines(out);
  // A stray print on standard output would also break this count; stopping here keeps the indexing
  // up to 8 in range.
  ASSERT_EQ(lines.size(), 9u) << out;
  EXPECT_TRUE(lines[0]["ok"].get<bool>());
  EXPECT_TRUE(lines[0].contains("objects"));
  EXPECT_TRUE(lines[0].contains("log"));
  for (size_t i = 1; i < 8; ++i) {
    EXPECT_FALSE(lines[i]["ok"].get<bool>()) << i;
    EXPECT_TRUE(lines[i]["error"].is_string()) << i;
  }
  // The last good line shows that the process outlived the bad ones and still obeys.
  EXPECT_TRUE(lines[8]["ok"].get<bool>());
}

TEST(DriverApi, ClockSeedAndFramesAnswerWhatTheyDid) {
  engine::Runtime::Reset();
  auto& d = engine::Driver::Get();
  auto a = engine::ParseJson(d.Execute(R"({"do":"clock","iso":"2026-12-26T10:00:00","utc_offset_minutes":0})"));
  EXPECT_EQ(a["now"], "2026-12-26T10:00:00");
  auto f = engine::ParseJson(d.Execute(R"({"do":"seconds","s":1})"));
  EXPECT_TRUE(f["ok"].get<bool>());
  // One second steps 60 frames counted from the reset above, and moves the game's clock from
  // 10:00:00 to 10:00:01.
  EXPECT_EQ(f["frame"], 60);
  // Without "iso" the command only reports the time.
  auto b = engine::ParseJson(d.Execute(R"({"do":"clock"})"));
  EXPECT_EQ(b["now"], "2026-12-26T10:00:01");
  EXPECT_TRUE(engine::ParseJson(d.Execute(R"({"do":"seed","value":3})"))["ok"].get<bool>());
  EXPECT_FALSE(engine::ParseJson(d.Execute(R"({"do":"seed","value":"x"})"))["ok"].get<bool>());
  engine::Runtime::Reset();
}
