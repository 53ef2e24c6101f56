// The game service as the player meets it: sign-in remembered across runs, achievements reported
// when the achievements screen opens, and the cloud save shared by two devices on one account.
#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "board/StageManager.h"
#include "services/GpgsManager.h"

using engine::Json;
using services::GpgsManager;

namespace {

// Exercises sign-in, achievements and the cloud save through driver commands, then checks the
// games part of the snapshot, the player's data and host.calls, the record of popup calls. The
// usual order is to choose an account, log in, and run a few frames so the sign-in completes,
// before any save or load. In host.calls "text 0" follows a save and "text 1" a load, while "text
// 2" and "text 3" report a failed save and a failed load.
std::vector<std::string> Achievements(const Json& s) { return s["games"]["achievements"].get<std::vector<std::string>>(); }

}  // namespace

// Stage and star milestones are counted apart. Three stars on each of 333 stages make 999, which
// still gives six star milestones; stage 334 brings the sum to 1002 and the seventh. Nine stages
// with 27 stars reach neither kind.
TEST_F(ServicesTest, OpeningTheAchievementsScreenReportsEveryReachedMilestone) {
  struct Case {
    int stage;
    int starsPerStage;
    size_t stageAchievements;
    size_t starAchievements;
  } cases[] = {{9, 3, 0, 0}, {10, 0, 1, 0}, {300, 3, 4, 6}, {333, 3, 4, 6}, {334, 3, 4, 7}, {3000, 0, 11, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    Start("achiever" + std::to_string(c.stage));
    Frames(5);
    // With zero stars per stage the condition fails at once and no level is written, which leaves
    // those cases with stage milestones only.
    for (int level = 1; level <= c.stage && c.starsPerStage; ++level) Player().SetLevelStartCount(level, c.starsPerStage);
    board::StageManager::StageNumber = c.stage;
    // Each case has its own account, so milestones reported for one cannot be counted in the next.
    Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "ach" + std::to_string(c.stage)}}}});
    Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
    Frames(5);
    Do({{"do", "service"}, {"name", "games"}, {"call", "achievements"}});
    Frames(10);
    size_t stage = 0, star = 0;
    const auto reached = Achievements(Services());
    // Ids are told apart by their text: one containing STAR is a star milestone, any other a stage
    // milestone.
    for (const auto& id : reached) (id.find("STAR") != std::string::npos ? star : stage)++;
    EXPECT_EQ(stage, c.stageAchievements);
    EXPECT_EQ(star, c.starAchievements);
    EXPECT_EQ(Services()["games"]["screen"], "achievements");
  }
}

TEST_F(ServicesTest, AStarSumOf999ReachesTheNineHundredMilestoneAndNotTheThousand) {
  Frames(5);
  for (int level = 1; level <= 333; ++level) Player().SetLevelStartCount(level, 3);
  // Levels 334 to 340 have no stars recorded, so they leave the sum at 333 times 3.
  board::StageManager::StageNumber = 340;
  EXPECT_EQ(GpgsManager::StarSum(), 999);
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(5);
  Do({{"do", "service"}, {"name", "games"}, {"call", "achievements"}});
  const auto got = Achievements(Services());
  EXPECT_NE(std::find(got.begin(), got.end(), "ACH_STAR_900"), got.end());
  EXPECT_EQ(std::find(got.begin(), got.end(), "ACH_STAR_1000"), got.end());
}

TEST_F(ServicesTest, TheWishToBeSignedInSurvivesRestartsUntilASignOutOrAFailedSignIn) {
  Frames(5);
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(5);
  EXPECT_TRUE(Player().IsGpgsLogin());
  // Starting the same profile again stands for a restart of the game: the stored wish must be read
  // back and lead to a sign-in without a command.
  Start("A");
  Frames(10);
  EXPECT_TRUE(Services()["games"]["bLogin"].get<bool>()) << "the boot signs in again";
  Do({{"do", "service"}, {"name", "games"}, {"call", "logout"}});
  EXPECT_FALSE(Player().IsGpgsLogin());
  EXPECT_FALSE(Services()["games"]["bLogin"].get<bool>());
  Start("A");
  Frames(10);
  // Looks at the attempts and not only at the result, since a sign-in that was tried and failed
  // would also leave the player signed out.
  EXPECT_EQ(Count(Services()["games"], "Authenticate"), 0) << "after a sign-out the boot does not try";
  Do({{"do", "service"}, {"name", "games"}, {"set", {{"signin", false}}}});
  // The sign-out above has already cleared the wish. Setting it again by hand means that the false
  // below can only come from the failed sign-in.
  Player().SetIsGpgsLogin(true);
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(5);
  EXPECT_FALSE(Player().IsGpgsLogin()) << "a failed sign-in clears the wish";
}

// Profile A saves to the account and profile B loads from it, so whatever B ends up with must have
// come through the cloud copy.
TEST_F(ServicesTest, TwoProfilesOnOneAccountShareTheirSave) {
  Frames(5);
  Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "Shared"}}}});
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(5);
  Player().SetGold(4321);
  Player().SetItemBomb(9);
  Player().SetLevelStartCount(1, 3);
  Do({{"do", "service"}, {"name", "games"}, {"call", "save"}});
  Frames(10);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "text 0"}));

  Start("B");
  Frames(5);
  Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "Shared"}}}});
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(5);
  // Signing in does not fetch the save by itself; B has no gold until the load command.
  EXPECT_EQ(Player().Gold(), 0);
  Do({{"do", "service"}, {"name", "games"}, {"call", "load"}});
  Frames(10);
  EXPECT_EQ(Player().Gold(), 4321);
  EXPECT_EQ(Player().ItemBomb(), 9);
  EXPECT_EQ(Player().GetLevelStartCount(1), 3);
  // The whole list is compared, so a successful load gives its message without the "close" that a
  // save or a failure sends first.
  EXPECT_EQ(host.calls, std::vector<std::string>{"text 1"});
}

TEST_F(ServicesTest, EveryCloudOutcomeEndsInItsMessage) {
  struct Case {
    const char* what;
    Json settings;
    const char* call;
    // The popup calls expected, in order. Loading from a slot that was never written is the one
    // silent case; the others close the waiting popup and then give the message for a failed save
    // or a failed load.
    std::vector<std::string> host;
  } cases[] = {
      {"a slot never written", {{"slot", "none"}}, "load", {}},
      {"an empty slot", {{"slot", "empty"}}, "load", {"close", "text 3"}},
      {"opening fails during a save", {{"open", "error"}}, "save", {"close", "text 2"}},
      {"opening fails during a load", {{"open", "error"}}, "load", {"close", "text 3"}},
      {"the commit fails", {{"commit", "fail"}}, "save", {"close", "text 2"}},
      {"the read fails", {{"read", "error"}}, "load", {"close", "text 3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start("cloud");
    Frames(5);
    Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "Cloud"}}}});
    Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
    Frames(5);
    // Comes after the login so that the sign-in succeeds and only the cloud step meets the fault.
    Do({{"do", "service"}, {"name", "games"}, {"set", c.settings}});
    // A marker value: any load that wrote to the player in spite of failing would change it.
    Player().SetGold(77);
    host.calls.clear();
    Do({{"do", "service"}, {"name", "games"}, {"call", c.call}});
    Frames(10);
    EXPECT_EQ(host.calls, c.host);
    EXPECT_EQ(Player().Gold(), 77) << "a failed load changes nothing";
  }
  // Signed out, a save fails at once.
  Start("signedout");
  Frames(5);
  host.calls.clear();
  Do({{"do", "service"}, {"name", "games"}, {"call", "save"}});
  // No frames run between the command and this check, so the failure must be reported within the
  // call itself.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "text 2"}));
}

// A cloud copy past what a player record or a saved game can hold is refused unread, with a line
// saying why, as a failed load.
TEST_F(ServicesTest, ACloudCopyFarLargerThanAPlayerRecordIsRefusedUnread) {
  for (const char* slot : {"huge", "oversized"}) {
    SCOPED_TRACE(slot);
    Start(std::string("big") + slot);
    Frames(5);
    Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "Big"}}}});
    Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
    Frames(5);
    Do({{"do", "service"}, {"name", "games"}, {"set", {{"slot", slot}}}});
    Player().SetGold(77);
    host.calls.clear();
    // Empties the log, so that the refusal line looked for below can only come from this load.
    engine::Log::TakeRecent();
    Do({{"do", "service"}, {"name", "games"}, {"call", "load"}});
    Frames(10);
    EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "text 3"}));
    EXPECT_EQ(Player().Gold(), 77);
    bool said = false;
    // Keeps the result once a line has matched, so it does not matter where in the log the refusal
    // stands.
    for (const std::string& line : engine::Log::TakeRecent()) said = said || line.find("more than") != std::string::npos;
    EXPECT_TRUE(said) << "no line says the copy is too large";
  }
}

// A purchase saves to the cloud by itself and must not disturb the popups, yet it has to leave the
// service ready to show messages for a save the player asks for.
TEST_F(ServicesTest, ThePurchasesSilentCloudSaveTouchesNoPopupAndTheNextSaveShowsItsMessage) {
  Frames(10);
  Do({{"do", "service"}, {"name", "games"}, {"set", {{"account", "Buyer"}}}});
  Do({{"do", "service"}, {"name", "games"}, {"call", "login"}});
  Frames(5);
  Do({{"do", "buy"}, {"item", 5}});
  Frames(20);
  const Json s = Services();
  // Proves that the silent save really happened; without it, the absence of save messages would
  // mean nothing.
  EXPECT_EQ(Count(s["games"], "CommitUpdate", "Success"), 1);
  EXPECT_EQ(host.calls, std::vector<std::string>{"coin 2000"}) << "only the coin-gain popup";
  // The flag is on again after the silent save, and the save below shows its effect: the popup
  // closes and the message appears.
  EXPECT_TRUE(s["games"]["isOpenWidget"].get<bool>());
  host.calls.clear();
  Do({{"do", "service"}, {"name", "games"}, {"call", "save"}});
  Frames(10);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"close", "text 0"}));
}
