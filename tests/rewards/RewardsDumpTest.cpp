/*
 * Registers three builders under two keys, asks the driver for a dump and checks that the section
 * keeps the newest builder for a key and turns a thrown exception into an entry.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/driver/Driver.h"
#include "rewards/RewardsDump.h"

namespace {

using engine::Json;

TEST(RewardsDump, EachKeyShowsItsOwnStateAndAFailingOneSpoilsNoOther) {
  rewards::RewardsDump::Register();
  rewards::RewardsDump::Add("dumpTestA", [] { return Json{{"n", 1}}; });
  rewards::RewardsDump::Add("dumpTestB", []() -> Json { throw std::runtime_error("broken model"); });
  rewards::RewardsDump::Add("dumpTestA", [] { return Json{{"n", 2}}; });

  // The throwing builder must not cost the other key its value.
  const Json dump = engine::Driver::Get().ExecuteJson(Json{{"do", "dump"}});
  ASSERT_TRUE(dump.contains("rewards")) << dump.dump();
  const Json& section = dump["rewards"];
  EXPECT_EQ(section["dumpTestA"]["n"], 2);  // the later builder replaces the first
  EXPECT_EQ(section["dumpTestB"]["error"], "broken model");
}

}  // namespace
