// A profile that cannot be saved is told to the player once, by the one-line message of the
// popup host, in whichever scene the trouble shows; a profile that saves tells nothing.
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "ScenesFixture.h"

#include "scenes/ProfileNotice.h"
#include "scenes/ScenesDriver.h"

namespace {

class ProfileNoticeTest : public ScenesTest {
 protected:
  std::vector<std::string> StackNames() {
    std::vector<std::string> out;
    for (auto* g : Host().Stack()) out.push_back(g->name());
    return out;
  }
  // The settings file under a path that cannot be a folder: the store opens read-only.
  void UnsavableProfile() {
    std::ofstream(dir_ + "/afile") << "x";
    engine::KeyValueStore::SetDefaultPath(dir_ + "/afile/prefs.sqlite");
    ASSERT_FALSE(engine::KeyValueStore::Default().Writable());
  }
};

// The game boots as a player starts it; the message waits for the main scene (the load scene
// would take it away with itself).
TEST_F(ProfileNoticeTest, AReadOnlyProfileIsToldOnceAndClosesOnItsButton) {
  engine::Runtime::Reset();
  SetUpGameFor(true);
  UnsavableProfile();
  engine::SceneManager::LoadScene("LoadDummy");  // the first scene, as the executable starts
  for (int i = 0; i < 3000 && !(Scene() == "MainScene" && !Host().Stack().empty()); ++i) Frames(1);
  ASSERT_EQ(Scene(), "MainScene");
  ASSERT_EQ(StackNames(), std::vector<std::string>{"Popup_TextLog"});
  engine::Json popups = scenes::DumpPopups();
  EXPECT_EQ(popups[0]["texts"][0], "Progress can't be saved on this device right now.");
  Do({{"do", "tap"}, {"name", "Popup_TextLog/OkButton"}});
  Frames(30);
  EXPECT_TRUE(Host().Stack().empty());
  // Neither the next frames nor the next scene repeat it.
  Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 1}});
  Frames(40);
  EXPECT_TRUE(Host().Stack().empty());
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "ProfileNotice: told the player"));
}

// A write that fails on a store that opened well is told where it happens, once no other popup
// is open; the message waits behind the one the player is answering.
TEST_F(ProfileNoticeTest, AFailedWriteInPlayIsToldAfterTheOpenPopupCloses) {
  Probe("Popup_GamePause");
  Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 1}});
  Frames(40);
  EXPECT_TRUE(Host().Stack().empty()) << "a profile that saves tells nothing";
  Host().Open("Popup_GamePause");
  Frames(2);
  // The disk fills under the running game: no file may grow, so the next write cannot land.
  engine::KeyValueStore& store = engine::KeyValueStore::Default();
  signal(SIGXFSZ, SIG_IGN);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  rlimit full{1, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &full);
  const bool saved = store.SetString("Big", std::string(1 << 16, 'x'));
  setrlimit(RLIMIT_FSIZE, &before);
  EXPECT_FALSE(saved) << "the write answered saved";
  Frames(5);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_GamePause"});
  Host().Top()->GetComponent<scenes::PopupSetting>()->OffPopupSetting();
  Frames(30);
  EXPECT_EQ(StackNames(), std::vector<std::string>{"Popup_TextLog"});
}

}  // namespace
