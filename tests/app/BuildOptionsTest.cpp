// The released stage count: what the build's options say, checked against the stage files.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "services/BuildOptionManager.h"
#include "tests/foundation/DataTestAssets.h"

using services::BuildOptionManager;

// The shipped game releases exactly its stage files, and none of them is a test board.
TEST(BuildOptions, TheShippedBuildReleasesEveryShippedStageFileAndNoOther) {
  engine::Runtime::Reset();
  // Dropping the lines logged so far leaves the check below to start from an empty list. The error
  // count is not reset here, so it is compared with its value from before the check.
  engine::Log::TakeRecent();
  const int errors = engine::Log::ErrorCount();
  BuildOptionManager::CheckStageFiles();
  EXPECT_EQ(engine::Log::ErrorCount(), errors) << "the shipped options and stage files disagree";
  const std::vector<int> files = BuildOptionManager::StageFiles();
  // Stops the test here when the list is empty, because back() on an empty vector is undefined.
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(BuildOptionManager::releaseStage(), static_cast<int>(files.size()));
  // The size alone would let a gap through: files 1, 2 and 4 make a size of 3 but end in 4. With
  // distinct ascending numbers from 1, size and last entry agree only when none is skipped.
  EXPECT_EQ(files.back(), BuildOptionManager::releaseStage()) << "a stage file past the released count is shipped";
}

struct ReleaseCase {
  const char* what;
  const char* config;
  int expected;
  const char* logged;  // a piece of the one error line, or nullptr for none
};

class ReleaseStageTest : public ::testing::TestWithParam<ReleaseCase> {};

TEST_P(ReleaseStageTest, ComesFromTheOptionsAndNamesWhatIsMissing) {
  engine::Runtime::Reset();
  foundation::testing::ScratchAssets assets;
  // Stage 3 has no file and stage 5 has only a .txt, which does not count, so the stage files are
  // 1, 2 and 4. The highest, 4, is the count expected when the option cannot be used.
  for (const char* file : {"MapData/0001.json", "MapData/0002.json", "MapData/0004.json", "MapData/0005.txt"})
    assets.Write(file, "{}");
  assets.Write("build_config.json", GetParam().config);
  engine::Log::TakeRecent();
  const int errors = engine::Log::ErrorCount();
  BuildOptionManager::CheckStageFiles();
  // Checked in the failing cases too: an option of 7 stays 7 although stages 3, 5, 6 and 7 have no
  // file.
  EXPECT_EQ(BuildOptionManager::releaseStage(), GetParam().expected);
  if (!GetParam().logged) {
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    return;
  }
  EXPECT_EQ(engine::Log::ErrorCount(), errors + 1) << "one line for the whole check";
  bool named = false;
  for (const std::string& line : engine::Log::TakeRecent()) named |= line.find(GetParam().logged) != std::string::npos;
  EXPECT_TRUE(named) << GetParam().logged;
}

// 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; the expected 4 shows that it is
// refused, not wrapped.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReleaseStageTest,
    ::testing::Values(ReleaseCase{"matching", R"({"releaseStage":2})", 2, nullptr},
                      ReleaseCase{"a gap", R"({"releaseStage":4})", 4, "(3)"},
                      ReleaseCase{"past the files", R"({"releaseStage":7})", 7, "(3, 5, 6, 7)"},
                      ReleaseCase{"missing", R"({"Version":"1.0"})", 4, "\"releaseStage\" is missing"},
                      ReleaseCase{"not whole", R"({"releaseStage":2.5})", 4, "\"releaseStage\" is missing"},
                      ReleaseCase{"too large", R"({"releaseStage":4294967297})", 4, "\"releaseStage\" is missing"}),
    [](const ::testing::TestParamInfo<ReleaseCase>& info) {
      std::string n = info.param.what;
      // GoogleTest takes only letters, digits and underscores in these names, so "a gap" becomes
      // "a_gap". The names must stay distinct after this replacement.
      for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// The build's flags: off unless the options say true; a value of the wrong kind is named and off.
TEST(BuildOptions, TheApkAndAdFreeFlagsAreOnOnlyWhenTheOptionsSayTrue) {
  struct Case {
    const char* config;
    bool apk, adFree;
    const char* logged;
  } cases[] = {{R"({"releaseStage":1})", false, false, nullptr},
               {R"({"releaseStage":1,"isAPK":true})", true, false, nullptr},
               {R"({"releaseStage":1,"isAPK":false,"isAdFree":true})", false, true, nullptr},
               {R"({"releaseStage":1,"isAPK":"yes"})", false, false, "\"isAPK\" is not true or false"},
               {R"({"releaseStage":1,"isAdFree":1})", false, false, "\"isAdFree\" is not true or false"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.config);
    engine::Runtime::Reset();
    foundation::testing::ScratchAssets assets;
    assets.Write("build_config.json", c.config);
    engine::Log::TakeRecent();
    // Both flags are read after the log is emptied and before it is searched, so the reads
    // themselves must log the wrong kind of value.
    EXPECT_EQ(BuildOptionManager::IsAPK(), c.apk);
    EXPECT_EQ(BuildOptionManager::IsAdFree(), c.adFree);
    bool named = false;
    // The null test comes first because find() must not be given a null pointer.
    for (const std::string& line : engine::Log::TakeRecent()) named |= c.logged && line.find(c.logged) != std::string::npos;
    EXPECT_EQ(named, c.logged != nullptr);
  }
}
