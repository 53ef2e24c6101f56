/*
 * Drives the game's data managers through the scripted driver and checks both the JSON answers and
 * the state behind them. The fixture resets the runtime, points the preferences at a scratch file,
 * loads a player, then makes the game data object and registers the driver verbs. Tests send a
 * command, compare the answer with what the managers hold, and remove the scratch folder at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/KeyValueStore.h"
#include "engine/core/Runtime.h"
#include "engine/driver/Driver.h"
#include "foundation/DataContainer.h"
#include "foundation/FoundationDataDriver.h"
#include "foundation/GameDataObject.h"
#include "foundation/LanguageManager.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"

namespace foundation {
namespace {

class FoundationDataDriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    // The process id keeps test processes that run side by side out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("gq_fdriver_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Set before the player loads, so LoadData reads the scratch store and not a profile left at
    // another path.
    engine::KeyValueStore::SetDefaultPath((dir_ / "prefs.sqlite").string());
    engine::GameObject* player = engine::GameObject::Create("Player");
    player->AddComponent<PlayerData>()->LoadData();
    CreateGameDataObject();
    RegisterFoundationDataDriver();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    // With an error code, a failed delete does not throw out of TearDown.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::filesystem::path dir_;
};

TEST_F(FoundationDataDriverTest, GameDataObjectHoldsTheKeptManagersWithTheDataLoaded) {
  DataContainer* data = DataContainer::GetInstance();
  ASSERT_NE(data, nullptr);
  EXPECT_NE(SoundManager::GetInstance(), nullptr);
  EXPECT_NE(LanguageManager::GetInstance(), nullptr);
  EXPECT_NE(data->GetObstacleDataOrNULL(blocks::EID::BOX), nullptr);
  EXPECT_FALSE(data->GetMissionID().empty());
  EXPECT_EQ(CreateGameDataObject(), &data->gameObject()) << "made once";
}

TEST_F(FoundationDataDriverTest, LanguageVerbStoresTheChoiceAndTheDumpShowsIt) {
  engine::Json answer = engine::Driver::Get().ExecuteJson({{"do", "language"}, {"value", 3}});
  ASSERT_TRUE(answer.value("ok", false)) << answer.dump();
  EXPECT_EQ(PlayerData::GetInstance()->NumLanguage(), 3);
  engine::Json dump = engine::Driver::Get().ExecuteJson({{"do", "dump"}});
  ASSERT_TRUE(dump.contains("language")) << dump.dump();
  EXPECT_EQ(dump["language"]["number"], 3);
  EXPECT_EQ(dump["language"]["name"], "German");
  // Without a value the verb must refuse. The fallback of true below makes an answer with no "ok"
  // field fail as well.
  answer = engine::Driver::Get().ExecuteJson({{"do", "language"}});
  EXPECT_FALSE(answer.value("ok", true));
}

TEST_F(FoundationDataDriverTest, DumpListsTheSoundsPlayedSinceTheLastDump) {
  SoundManager* sound = SoundManager::GetInstance();
  sound->Play(sound->ButtonPush, 0.5f);
  sound->PlayObstacleSfx(blocks::EID::ICE, 0.5f);
  engine::Json dump = engine::Driver::Get().ExecuteJson({{"do", "dump"}});
  EXPECT_EQ(dump["sounds"], engine::Json::array({"ButtonPush", "Ice"})) << dump.dump();
  // The first dump emptied the list, so a second one with no sound played in between has nothing
  // to show.
  dump = engine::Driver::Get().ExecuteJson({{"do", "dump"}});
  EXPECT_TRUE(dump["sounds"].empty());
}

}  // namespace
}  // namespace foundation
