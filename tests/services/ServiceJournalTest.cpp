// The journal a stand-in service keeps: each entry as the dump shows it and as its file holds it,
// with a secret that reached an argument hidden and text that is not UTF-8 made readable, and a
// journal folder removed while the game runs made again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/ServiceJournal.h"

namespace {

namespace fs = std::filesystem;
using engine::Json;

std::vector<Json> FileEntries(const std::string& file) {
  std::vector<Json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(engine::ParseJson(line));
  return out;
}

TEST(ServiceJournalTest, EachEntryIsShownAndWrittenWithSecretsHiddenAndTextMadeReadable) {
  engine::Runtime::Reset();
  const std::string dir = (fs::temp_directory_path() / ("gq_journal_" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  const std::string secret = "s3cr3t-Journal-Key-77";
  engine::Log::AddSecret(secret);
  struct Case {
    const char* what;
    Json args;
    Json shown;  // the entry's arguments as the dump and the file give them
  };
  const Case cases[] = {
      {"plain", {{"name", "Stage_3_Start"}, {"count", 4}, {"ratio", 0.25}}, {{"name", "Stage_3_Start"}, {"count", 4}, {"ratio", 0.25}}},
      {"a secret", {{"name", "key " + secret}}, {{"name", "key ***"}}},
      {"not UTF-8", {{"name", std::string("caf\xC3", 4)}}, {{"name", "caf\xEF\xBF\xBD"}}},
  };
  services::ServiceJournal journal;
  journal.AppendTo(dir + "/A/journal.jsonl");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The folder may go while the game runs; the next entry makes it again.
    fs::remove_all(dir);
    journal.Add("LogEvent", c.args, "queued");
    const Json* entry = journal.Added(journal.added() - 1);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ((*entry)["args"], c.shown);
    EXPECT_EQ((*entry)["call"], "LogEvent");
    EXPECT_EQ((*entry)["answer"], "queued");
    const std::vector<Json> lines = FileEntries(dir + "/A/journal.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].dump(), entry->dump());
    EXPECT_EQ(journal.ToJson().back().dump().find(secret), std::string::npos);
  }
  engine::Log::ClearSecrets();
  fs::remove_all(dir);
}

}  // namespace
