// The player state through the scripted driver: the dump by storage key without the secrets,
// setting values through their setters, and a raw write that the tamper check then rejects.
#include <fstream>

#include "PlayerStateFixture.h"
#include "engine/driver/Driver.h"

void RegisterFoundationDriver();

using engine::Driver;
using engine::Json;

TEST_F(PlayerStateTest, TheDriverDumpsSetsAndTampersWithThePlayerState) {
  RegisterFoundationDriver();
  // Configured before Start, so the player's values are stored under these known strings, which
  // the leak search below looks for in the dump.
  foundation::EncryptedPlayerPrefs::ConfigureKeys("DriverPrivateText001,DrSalt01,DrSalt02,drsaltc,drsaltd,drsalte");
  Start();
  Json answer = Driver::Get().ExecuteJson({{"do", "player_set"}, {"player", {{"Coin", 150}, {"IsVibOn", false}, {"Star_Level2", 3}}}});
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  answer = Driver::Get().ExecuteJson({{"do", "set"}, {"player", {{"ContinueAdCount", 5}, {"MainPackageTime", "2026-01-02T03:04:05"}}}});
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  // One bad command for each kind of refusal: a key that does not exist, text where a number
  // belongs, and a date that cannot be read.
  for (const Json& bad : {Json{{"do", "player_set"}, {"player", {{"NoSuchKey", 1}}}},
                          Json{{"do", "player_set"}, {"player", {{"Gold", "many"}}}},
                          Json{{"do", "set"}, {"player", {{"MainPackageTime", "yesterday"}}}}})
    EXPECT_EQ(Driver::Get().ExecuteJson(bad)["ok"], false) << bad.dump();

  Json dump = Driver::Get().ExecuteJson({{"do", "dump"}});
  const Json& player = dump["player"];
  // Sent as "Coin" above but dumped as "Gold": the verb takes the one name and the dump uses the
  // storage key.
  EXPECT_EQ(player["Gold"], 150);
  EXPECT_EQ(player["IsVibOn"], 0);
  // The 5 was answered with ok, yet 0 is stored, because the value goes through the setter, which
  // starts the count again.
  EXPECT_EQ(player["ContinueAdCount"], 0);
  EXPECT_EQ(player["Language"], 0);
  EXPECT_EQ(player["Star_Level2"], 3);
  EXPECT_EQ(player["MainPackageTime"], "2026-01-02T03:04:05");
  EXPECT_EQ(player["ItemHammer"], 3);
  std::string text = dump.dump();
  // Only the number of hits is compared, so a failure message prints neither a secret nor the
  // dump.
  int leaks = 0;
  for (const char* secret : {"DriverPrivateText001", "DrSalt01", "DrSalt02", "drsaltc", "drsaltd", "drsalte"})
    leaks += text.find(secret) != std::string::npos;
  EXPECT_EQ(leaks, 0);
  EXPECT_EQ(text.find("_encryption_check"), std::string::npos);

  // The raw write reaches the store, as Raw() shows, but the next load rejects it: Gold comes back
  // as 0, neither the 99999 written nor the 150 set earlier.
  answer = Driver::Get().ExecuteJson({{"do", "tamper"}, {"key", "Gold"}, {"value", 99999}});
  ASSERT_EQ(answer["ok"], true) << answer.dump();
  EXPECT_EQ(Raw().GetInt("Gold"), 99999);
  EXPECT_EQ(Restart().Gold(), 0);
  foundation::EncryptedPlayerPrefs::ConfigureKeys("");
}

// A profile that cannot be written: the run goes on, but no value is answered as saved, and the
// dump says why.
TEST_F(PlayerStateTest, ASetThatDoesNotReachTheFileAnswersAnError) {
  RegisterFoundationDriver();
  // A plain file stands where the profile's folder would have to be, so the store below it cannot
  // be created. The path must be set before Start, which opens the profile.
  std::ofstream(dir + "/afile") << "x";
  engine::KeyValueStore::SetDefaultPath(dir + "/afile/prefs.sqlite");
  Start();
  Json answer = Driver::Get().ExecuteJson({{"do", "player_set"}, {"player", {{"Gold", 150}}}});
  EXPECT_EQ(answer["ok"], false) << answer.dump();
  EXPECT_NE(answer.value("error", "").find("not saved"), std::string::npos) << answer.dump();
  Json profile = Driver::Get().ExecuteJson({{"do", "dump"}})["profile"];
  EXPECT_EQ(profile["writable"], false);
  EXPECT_FALSE(profile["problem"].get<std::string>().empty());
}
