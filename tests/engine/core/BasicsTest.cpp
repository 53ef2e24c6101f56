// Loop times, random mapping, dates and the clock, JSON records, MD5, resource names and atomic writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Md5.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

using namespace engine;

TEST(LoopTime, IsExactlyTheRemainderEvenBesideAWholeNumberOfPasses) {
  // Times one step either side of a whole number of passes are where a rounded quotient goes wrong.
  const double lengths[] = {0.1, 0.7, 1.0 / 3, 2.5, 1.0 / 60, static_cast<double>(0.7f)};
  // Six lengths, six pass counts and five times each make the 180 checks counted at the end.
  const int passes[] = {1, 3, 7, 10, 1000, 123457};
  int checked = 0;
  for (double length : lengths)
    for (int k : passes) {
      const double at = k * length;
      // The neighbouring doubles on both sides of the product are tried, as well as the product
      // itself. For length 2.5 and k = 3, at is 7.5: one step below it the remainder is just under
      // 2.5, while a quotient rounded up to 3 would leave about 0.
      for (double t : {std::nextafter(at, 0.0), at, std::nextafter(at, 1e9), at + length / 3, length / 2}) {
        // The comparison is exact, with no tolerance, because fmod itself gives the remainder
        // without rounding.
        ASSERT_EQ(LoopTime(t, length), std::fmod(t, length)) << t << " in passes of " << length;
        ++checked;
      }
    }
  EXPECT_EQ(checked, 180);
}

TEST(Random, ASeedGivesTheSameSequenceEverywhere) {
  RandomStream r(42);
  std::vector<int> ints;
  // The upper end is left out, so Range(0, 6) yields 0 to 5.
  for (int i = 0; i < 8; ++i) ints.push_back(r.Range(0, 6));
  // Pinned: a change here changes every seeded game and every recorded auto-play.
  EXPECT_EQ(ints, (std::vector<int>{3, 2, 3, 1, 5, 2, 2, 5}));
  RandomStream a(7), b(7);
  // Drawing from the two streams in turn also shows that each keeps its own state: a shared one
  // would give b the draw after a's.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
}

TEST(Random, RangesKeepTheirBounds) {
  RandomStream r(1);
  bool sawLo = false, sawHi = false;
  for (int i = 0; i < 20000; ++i) {
    // The integer range is half open, so -2 to 2 are the values allowed and 2 is the top one
    // looked for. The float range further down may return its upper end as well.
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    sawLo |= v == -2;
    sawHi |= v == 2;
    float f = r.Range(0.5f, 1.5f);
    ASSERT_GE(f, 0.5f);
    ASSERT_LE(f, 1.5f);
  }
  // Bounds alone would also hold for a stream stuck in the middle, so both end values must turn up
  // among the 20000 draws.
  EXPECT_TRUE(sawLo && sawHi);
  // An empty range, and a reversed one, answers its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 1), 5);
}

TEST(Random, VisualStreamNeverShiftsThePlayStream) {
  Random::Seed(9);
  // The first draw after seeding is the reference. The second seeding puts the play stream back to
  // the same place, so only the visual draws in between could change the next result.
  int a = Random::Range(0, 1000);
  Random::Seed(9);
  for (int i = 0; i < 50; ++i) Random::Visual().Value();
  EXPECT_EQ(Random::Range(0, 1000), a);
}

TEST(DateTime, IsoRoundTripAndCalendarFacts) {
  // A failed parse gives an empty result, so the assertion must stop the test before the value is
  // dereferenced.
  auto t = DateTime::ParseIso("2026-12-26T10:00:00");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->ToIso(), "2026-12-26T10:00:00");
  EXPECT_EQ(t->DayOfWeek(), 6);  // a Saturday
  // December 26 plus 6 days is day 32 of a 31-day month, so both month and year must carry.
  EXPECT_EQ(t->AddDays(6).ToIso(), "2027-01-01T10:00:00");
  // A date without a time is accepted too. January's 31 days and 29 in a leap February make 60.
  EXPECT_EQ(DateTime::ParseIso("2024-02-29")->DayOfYear(), 60);
  // These cover a day its month lacks, a month and an hour out of range, fields that are too
  // short, no text at all, and text left over after a valid date.
  for (const char* bad : {"2026-02-30", "2026-13-01T00:00:00", "26-1-1", "", "2026-12-26T25:00:00", "2026-12-26junk"})
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
  EXPECT_EQ(DateTime::FromEpochSeconds(0).ToIso(), "1970-01-01T00:00:00");
  // Times before the epoch must round down to the previous day: second -1 is the last second of
  // December 31, not a negative time on January 1.
  EXPECT_EQ(DateTime::FromEpochSeconds(-1).ToIso(), "1969-12-31T23:59:59");
}

TEST(Clock, ASetClockRunsOnWithGameTimeAndKeepsLocalTimeAcrossZones) {
  // With no offset, local time and UTC start out equal, so the later difference comes from the
  // zone change alone.
  Clock::SetUtcOffsetMinutes(0);
  Clock::Set(*DateTime::ParseIso("2026-12-31T23:59:50"));
  Clock::Advance(15);
  EXPECT_EQ(Clock::Now().ToIso(), "2027-01-01T00:00:05");
  // The zone change leaves the local reading alone and moves UTC instead: 00:00:05 less 9 hours is
  // 15:00:05 on the day before.
  Clock::SetUtcOffsetMinutes(9 * 60);
  EXPECT_EQ(Clock::Now().ToIso(), "2027-01-01T00:00:05");
  EXPECT_EQ(Clock::UtcNow().ToIso(), "2026-12-31T15:00:05");
  // The clock is shared by the whole process, so a test that sets it must hand it back, or later
  // tests would run on the set time.
  Clock::UseSystemClock();
  Clock::SetUtcOffsetMinutes(0);
}

namespace {
struct Sample {
  int count = 3;
  std::string name = "x";
  std::vector<int> list;
  float rate = 0.5f;
};
// The fields are named in the order the struct declares them, which is the order expected in the
// written text.
GQ_RECORD(Sample, count, name, list, rate)
}  // namespace

TEST(JsonRecord, WritesInDeclarationOrderAndReadsTolerantly) {
  Sample s;
  s.list = {1, 2};
  // Sorted keys would put list before name, so this text also pins that the order is kept. Fields
  // never assigned are written with their defaults.
  EXPECT_EQ(Json(s).dump(), R"({"count":3,"name":"x","list":[1,2],"rate":0.5})");
  Sample r;
  // 9 differs from the default 3, so a kept value can be told from one reset to the default.
  r.count = 9;
  JsonReadIssues issues;
  // The three keys take three paths: name is read, list has the wrong type and is reported while
  // its field stays empty, and unknown is ignored without a report.
  ReadRecord(ParseJson(R"({"name":"y","list":"oops","unknown":1})"), r, &issues);
  EXPECT_EQ(r.count, 9) << "a missing key keeps the value";
  EXPECT_EQ(r.name, "y");
  EXPECT_TRUE(r.list.empty());
  ASSERT_EQ(issues.fields.size(), 1u);
  EXPECT_EQ(issues.fields[0], "list");
  EXPECT_TRUE(ParseJson("{broken").is_discarded());
}

TEST(Md5, KnownDigests) {
  struct Case {
    std::string text, digest;
  };
  // The published test suite, then lengths around the padding's block edges (55/56, 64, 119/120).
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
      {std::string(119, 'a'), "8a7bd0732ed6a28ce75f6dabc90e1613"},
      {std::string(120, 'a'), "5f61c0ccad4cac44c75ff505e1f1e537"},
  };
  // Padding adds at least 9 bytes, a marker and an 8-byte length, to blocks of 64. So 55 bytes
  // just fit one block and 56 need a second; 119 fit two and 120 need a third.
  for (const Case& c : cases) EXPECT_EQ(Md5Hex(c.text), c.digest) << c.text.size() << " bytes: " << c.text;
}

TEST(Resources, NamesThatCouldLeaveTheAssetsFolderAreRefused) {
  // A parent step is refused at the front and in the middle of a name, as are an absolute path, a
  // backslash and an empty name.
  for (const char* bad : {"../etc/passwd", "/etc/passwd", "MapData/../../x", "a\\b", ""})
    EXPECT_FALSE(Resources::IsSafeName(bad)) << bad;
  EXPECT_TRUE(Resources::IsSafeName("MapData/0001"));
  EXPECT_FALSE(Resources::LoadText("../CMakeLists.txt"));
}

TEST(Resources, AtomicWriteReplacesWholeFiles) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folder.
  auto dir = std::filesystem::temp_directory_path() / ("gq_res_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string path = (dir / "out.json").string();
  ASSERT_TRUE(WriteFileAtomic(path, "first"));
  ASSERT_TRUE(WriteFileAtomic(path, "second"));
  EXPECT_EQ(*ReadFile(path), "second");
  int leftovers = 0;
  // Each entry other than the target adds 1, so a temporary left by either write would show.
  for (auto& e : std::filesystem::directory_iterator(dir)) leftovers += e.path().filename() != "out.json";
  EXPECT_EQ(leftovers, 0);
  std::filesystem::remove_all(dir);
}

// What a name may point at: only a regular file is replaced; a link (to anything), a device or
// a folder is refused and left as it was, and no temporary file stays behind in any case.
TEST(Resources, AtomicWriteReplacesOnlyRegularFilesAndLeavesNoTemporary) {
  namespace fs = std::filesystem;
  auto dir = fs::temp_directory_path() / ("gq_res_safe_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  // The stream is a temporary that closes at the end of the statement, so the text is in the file
  // before the writes below.
  std::ofstream(dir / "victim.txt") << "keep me";
  fs::create_symlink(dir / "victim.txt", dir / "link.png");
  fs::create_symlink(dir / "nowhere", dir / "dangling.png");
  fs::create_symlink("/dev/null", dir / "devlink.png");
  const struct {
    fs::path path;
    bool written;
  } cases[] = {
      {dir / "new.png", true},   {dir / "victim.txt", true}, {dir / "link.png", false}, {dir / "dangling.png", false},
      {dir / "devlink.png", false}, {"/dev/null", false},     {dir / "folder", false},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(WriteFileAtomic(c.path.string(), "png bytes", &error), c.written) << c.path;
    if (!c.written) {
      EXPECT_FALSE(error.empty()) << c.path;
    }
  }
  EXPECT_EQ(*ReadFile((dir / "victim.txt").string()), "png bytes");
  // The refused link must still be a link, and the dangling one must not have had its target
  // created.
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_FALSE(fs::exists(dir / "nowhere"));
  // A write that cannot finish (the folder is gone under the name) leaves nothing.
  EXPECT_FALSE(WriteFileAtomic((dir / "victim.txt" / "x.png").string(), "png bytes"));
  int temporaries = 0;
  // A temporary is recognised by something following the extension: new.png does not count, but
  // new.png.tmp would.
  for (auto& e : fs::directory_iterator(dir)) temporaries += e.path().filename().string().find(".png.") != std::string::npos ||
                                                         e.path().filename().string().find(".txt.") != std::string::npos;
  EXPECT_EQ(temporaries, 0);
  fs::remove_all(dir);
}

// A folder lists its files and what its links point to when that is a file; folders, links to
// folders and broken links are left out.
TEST(Resources, AFolderListsItsFilesAndItsLinksToFiles) {
  namespace fs = std::filesystem;
  auto dir = fs::temp_directory_path() / ("gq_res_list_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "MapData/sub");
  std::ofstream(dir / "MapData/0002.json") << "{}";
  std::ofstream(dir / "MapData/notes") << "x";
  fs::create_symlink(dir / "MapData/0002.json", dir / "MapData/link.json");
  fs::create_symlink(dir / "MapData/missing.json", dir / "MapData/gone.json");
  fs::create_directory_symlink(dir / "MapData/sub", dir / "MapData/dirlink");
  Resources::SetRoot(dir.string());
  // Directory iteration has no fixed order, so this comparison relies on the listing being sorted.
  EXPECT_EQ(Resources::ListFiles("MapData"), (std::vector<std::string>{"0002.json", "link.json", "notes"}));
  // List gives names without their extension, and a file that has none keeps its name whole.
  EXPECT_EQ(Resources::List("MapData"), (std::vector<std::string>{"0002", "link", "notes"}));
  EXPECT_TRUE(Resources::ListFiles("NoSuchFolder").empty());
  // The root is process-wide and must not go on pointing at the folder deleted next.
  Resources::SetRoot("");
  fs::remove_all(dir);
}

// The command line's folder wins over GQ_ASSETS; added folders come after the root and never
// shadow a name the root holds.
TEST(Resources, TheSetRootWinsOverTheEnvironmentAndAddedFoldersComeAfterIt) {
  namespace fs = std::filesystem;
  auto dir = fs::temp_directory_path() / ("gq_res_roots_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  for (const char* sub : {"env/MapData", "cli/MapData", "more/MapData"}) fs::create_directories(dir / sub);
  std::ofstream(dir / "env/MapData/0001.json") << "env";
  std::ofstream(dir / "cli/MapData/0001.json") << "cli";
  std::ofstream(dir / "more/MapData/0001.json") << "more";
  // 9501 exists in the added folder alone, while 0001 is in all three with different text, so the
  // text loaded tells which folder answered.
  std::ofstream(dir / "more/MapData/9501.json") << "board";
  const char* saved = std::getenv("GQ_ASSETS");
  // The text is copied at once, since setenv may invalidate the pointer getenv returned.
  const std::string savedText = saved ? saved : "";
  ::setenv("GQ_ASSETS", (dir / "env").c_str(), 1);
  Resources::SetRoot((dir / "cli").string());
  Resources::AddFolder((dir / "more").string());
  EXPECT_EQ(Resources::LoadText("MapData/0001").value_or(""), "cli");
  EXPECT_EQ(Resources::LoadText("MapData/9501").value_or(""), "board");
  // The root and the added folder both hold 0001.json, yet the merged list names it once.
  EXPECT_EQ(Resources::ListFiles("MapData"), (std::vector<std::string>{"0001.json", "9501.json"}));
  Resources::ClearFolders();
  Resources::SetRoot("");
  // With the added folder cleared and the root set anew, the same name is now answered from the
  // environment's folder.
  EXPECT_EQ(Resources::LoadText("MapData/0001").value_or(""), "env");
  // A variable that was not set before is removed again, since setting it to empty text would not
  // be the same.
  if (saved) ::setenv("GQ_ASSETS", savedText.c_str(), 1);
  else ::unsetenv("GQ_ASSETS");
  fs::remove_all(dir);
}

TEST(Log, SecretsAreScrubbedAndRecentLinesAreTaken) {
  // Taking the lines empties the store, so what earlier tests logged cannot upset the count of one
  // below.
  Log::TakeRecent();
  Log::AddSecret("hunter2");
  Log::Info("key is hunter2!");
  auto lines = Log::TakeRecent();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[info] key is ***!");
  EXPECT_TRUE(Log::TakeRecent().empty());
  // Secrets are shared by the process too, and one left here would alter lines logged by later
  // tests.
  Log::ClearSecrets();
}
