// The boot and the scene changes: a fresh profile reaches the main scene through the progress
// scene with a bar that never falls, changes go through the progress scene twice behind the
// curtain, and a change without a target or with a target that cannot load ends in MainScene.
#include "ScenesFixture.h"

#include "presentation/AnimationManager.h"
#include "scenes/ChangeProgressScene.h"
#include "scenes/LoadManager.h"
#include "scenes/PopupLoadingTutorial.h"

namespace {

// Every scene made active, in order.
class SceneTrail {
 public:
  // The listener keeps a pointer to this object, so a trail must not be copied or moved. Create it
  // before the first load, as it records only the changes made after that.
  SceneTrail() {
    id_ = engine::SceneManager::OnActiveSceneChanged([this](const std::string&, const std::string& s) { seen.push_back(s); });
  }
  // Without this the scene manager would go on calling into a destroyed trail.
  ~SceneTrail() { engine::SceneManager::RemoveListener(id_); }
  // A scene that is entered twice in a row is listed twice, which is how the tests see the two
  // passes through ProgressScene.
  std::vector<std::string> seen;

 private:
  int id_;
};

class BootTest : public ScenesTest {
 protected:
  // Passing true leaves out the scripted driver, as in a player's own run. No scene is loaded
  // here, so each test can set its hooks or saved values before it starts the boot.
  void SetUp() override { SetUpGameFor(true); }
};

TEST_F(BootTest, AFreshProfileReachesTheMainSceneThroughTheProgressSceneWithABarThatNeverFalls) {
  SceneTrail trail;
  engine::SceneManager::LoadScene("LoadDummy");
  float lastFill = 0;
  int frames = 0;
  std::vector<int> targets;
  for (; frames < 600 && Scene() != "MainScene"; ++frames) {
    Frames(1);
    // The load manager is found only during part of the boot. Once it is gone, lastFill keeps the
    // last value seen, which is checked after the loop.
    if (auto* boot = engine::Runtime::Get().FindObjectOfType<scenes::LoadManager>()) {
      auto* bar = boot->LoadingGauge.Get();
      ASSERT_NE(bar, nullptr);
      EXPECT_GE(bar->Fill(), lastFill) << "frame " << frames;
      lastFill = bar->Fill();
      // Keeps a target only when it differs from the previous one, so the list shows the order of
      // the steps and not how many frames each one lasted.
      if (targets.empty() || targets.back() != bar->Persent()) targets.push_back(bar->Persent());
    }
  }
  EXPECT_EQ(Scene(), "MainScene");
  EXPECT_LE(frames, 600);  // 10 s of game time
  EXPECT_EQ(trail.seen, (std::vector<std::string>{"LoadDummy", "LoadScene", "ProgressScene", "ProgressScene", "MainScene"}));
  EXPECT_EQ(targets, (std::vector<int>{0, 29, 60, 70, 80, 90}));
  // The fill the load scene ended with.
  EXPECT_GE(lastFill, 0.9f - 1e-5f);
  EXPECT_LT(lastFill, 0.95f + 1e-5f);
  EXPECT_TRUE(scenes::LoadingImageManager::_isGameStart);
  EXPECT_EQ(scenes::LoadingImageManager::LoadingImageNumber, 100);
  EXPECT_TRUE(engine::Device::SleepTimeoutDisabled());
  EXPECT_EQ(engine::Device::TargetFrameRate(), 60);
  EXPECT_FALSE(engine::Runtime::Get().FindObjectOfType<scenes::PopupLoadingTutorial>()) << "the boot hands over without a curtain";
}

TEST_F(BootTest, ThePlayerStateIsLoadedBeforeTheStoreStarts) {
  // The stored balance differs from the one in memory until the boot loads the state.
  foundation::PlayerData::GetInstance()->SaveGameInt("Gold", 777);
  // Stays at -1 if the hook never runs or finds no player data, so either case fails the final
  // check.
  int goldWhenStoreStarted = -1;
  scenes::BootHooks::startStore = [&] {
    if (auto* p = foundation::PlayerData::GetInstance()) goldWhenStoreStarted = p->Gold();
  };
  engine::SceneManager::LoadScene("LoadDummy");
  Frames(30);
  // The hook is static and refers to a local variable of this test, so it must be cleared before
  // the test ends.
  scenes::BootHooks::startStore = nullptr;
  EXPECT_EQ(goldWhenStoreStarted, 777);
}

TEST_F(BootTest, AStoreThatNeverAnswersDelaysTheBootByJustOverFiveSeconds) {
  engine::Device::SetNetworkReachable(true);
  scenes::BootHooks::storeReady = [] { return false; };
  engine::SceneManager::LoadScene("LoadDummy");
  int frames = 0;
  // The limit of 900 frames, 15 seconds, makes a boot that never gives up on the store fail the
  // upper bound below instead of hanging.
  for (; frames < 900 && Scene() != "MainScene"; ++frames) Frames(1);
  scenes::BootHooks::storeReady = nullptr;
  // At 60 frames a second, 300 frames are the five seconds of waiting. The bound of 420 leaves two
  // seconds for the rest of the boot.
  EXPECT_GT(frames, 300);
  EXPECT_LT(frames, 420);
}

class SceneChangeTest : public ScenesTest {};

TEST_F(SceneChangeTest, AChangeWithNoTargetEndsInTheMainSceneWithItsLogLine) {
  SceneTrail trail;
  // The target is static and may still hold a name from an earlier change in this process.
  scenes::ChangeProgressScene::changeSceneName.clear();
  engine::SceneManager::LoadScene("ProgressScene");
  Frames(30);
  EXPECT_EQ(Scene(), "MainScene");
  EXPECT_EQ(trail.seen, (std::vector<std::string>{"ProgressScene", "ProgressScene", "MainScene"}));
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "이동할 씬 이름이 할당되지 않았습니다."));
  // The state is static as well, so it must be back at NONE or the next change would start halfway
  // through.
  EXPECT_EQ(scenes::ChangeProgressScene::state, scenes::ChangeProgressScene::STATE::NONE);
}

TEST_F(SceneChangeTest, ATargetThatCannotLoadEndsInTheMainScene) {
  scenes::ChangeProgressScene::changeSceneName = "NoSuchScene";
  engine::SceneManager::LoadScene("ProgressScene");
  Frames(30);
  EXPECT_EQ(Scene(), "MainScene");
  EXPECT_TRUE(LogHas(engine::Log::TakeRecent(), "씬 이동에 실패하여 프리징 방지로 메인 씬으로 이동했습니다. : "));
}

TEST_F(SceneChangeTest, AHeldLoadActivatesAtNinetyPerCentInFloat) {
  // As a float, 0.9 is slightly less than 0.9 as a double. A comparison in double would refuse
  // this value, and a load held at 0.9 would never be let go.
  EXPECT_TRUE(scenes::ChangeProgressScene::MayActivate(0.9f));
  EXPECT_FALSE(scenes::ChangeProgressScene::MayActivate(0.6f));
  // The engine holds a load at 0.9 until it may activate: the progress scene must let it go.
  scenes::ChangeProgressScene::changeSceneName = "MainScene";
  // Starts in the middle of a change, as if the first pass through the progress scene were done,
  // so that the test goes straight to the held load.
  scenes::ChangeProgressScene::state = scenes::ChangeProgressScene::STATE::IN_PROGRESS_SCENE;
  engine::SceneManager::LoadScene("ProgressScene");
  Frames(10);
  EXPECT_EQ(Scene(), "MainScene");
}

TEST_F(SceneChangeTest, EnteringAStageBehindThePictureCurtainOpensTheHiddenMissionGuideAndHoldsTheTurn) {
  Probe("Popup_MissionGuid");
  // Marks this as an ordinary stage entry. With the flag true, as the boot leaves it, stage one
  // opens no guide, which the next test covers.
  scenes::LoadingImageManager::_isGameStart = false;
  engine::SceneManager::LoadScene("MainScene");
  Frames(2);
  // Cleared after the main scene has loaded, so that the stage number line can be checked as the
  // first one.
  engine::CrashLog::Clear();
  Host().InputStageNumber(3);
  Host().CallLoadingTutorialPop("GameScene", 0);
  Frames(1);
  engine::Json curtain = Do({{"do", "dump"}})["curtain"];
  EXPECT_EQ(curtain["open"], true);
  EXPECT_EQ(curtain["kind"], "picture");
  bool guideHiddenBehindCurtain = false, countHeld = false;
  for (int f = 0; f < 120; ++f) {
    Frames(1);
    // Looks only while the stage is active and the curtain still exists. In that span the guide
    // must already be on the stack but inactive, and the animation count must be above zero.
    if (Scene() == "GameScene" && engine::Runtime::Get().FindObjectOfType<scenes::PopupLoadingTutorial>()) {
      if (presentation::AnimationManager::AnimCount > 0) countHeld = true;
      for (auto* g : Host().Stack())
        if (g->name() == "Popup_MissionGuid" && !g->activeSelf()) guideHiddenBehindCurtain = true;
    }
  }
  Frames(2);
  EXPECT_EQ(Scene(), "GameScene");
  EXPECT_EQ(board::StageManager::StageNumber, 3);
  EXPECT_TRUE(guideHiddenBehindCurtain);
  EXPECT_TRUE(countHeld);
  // The hold must be released once the curtain has gone, or the count would stay above zero in a
  // stage that is ready for play.
  EXPECT_EQ(presentation::AnimationManager::AnimCount, 0);
  ASSERT_NE(Host().Top(), nullptr);
  EXPECT_EQ(Host().Top()->name(), "Popup_MissionGuid");
  EXPECT_TRUE(Host().Top()->activeSelf());
  const auto lines = engine::CrashLog::Lines();
  EXPECT_EQ(lines.front(), ": Stage number is 3");
  EXPECT_TRUE(LogHas(lines, ": Scene name is GameScene"));
}

TEST_F(SceneChangeTest, StageOneRightAfterTheBootOpensNoMissionGuide) {
  Probe("Popup_MissionGuid");
  // The pause popup needs a template here. Without one, the back key could not open it anyway, and
  // the last check would prove nothing.
  Probe("Popup_GamePause");
  scenes::LoadingImageManager::_isGameStart = true;
  engine::SceneManager::LoadScene("MainScene");
  Frames(2);
  Host().InputStageNumber(1);
  Host().CallLoadingTutorialPop("GameScene", 0);
  Do({{"do", "until"}, {"scene", "GameScene"}, {"timeout", 3}});
  // 20 frames are a third of a second, short of the half second. The 30 after the check bring the
  // total to about 0.83 seconds, past it.
  Frames(20);
  auto* stage = board::StageManager::GetInstance();
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->IsTutorialActive()) << "the tutorial waits half a second";
  Frames(30);
  EXPECT_TRUE(stage->IsTutorialActive());
  for (auto* g : Host().Stack()) EXPECT_NE(g->name(), "Popup_MissionGuid");
  // With the tutorial on, the back key only ends it.
  Frames(30);
  engine::Input::TapKey(engine::Key::Escape);
  Frames(2);
  EXPECT_FALSE(stage->IsTutorialActive());
  for (auto* g : Host().Stack()) EXPECT_NE(g->name(), "Popup_GamePause");
}

TEST_F(SceneChangeTest, ReturningToTheMainSceneUsesTheBlackCurtainWithoutTouchingTheTurnCounter) {
  Probe("Popup_MissionGuid");
  Do({{"do", "load"}, {"scene", "GameScene"}, {"stage", 2}});
  Frames(40);
  presentation::AnimationManager::AnimCount = 0;
  Host().CallLoadingTutorialPop("MainScene", 100);
  Frames(1);
  EXPECT_EQ(Do({{"do", "dump"}})["curtain"]["kind"], "black");
  Do({{"do", "until"}, {"scene", "MainScene"}, {"timeout", 3}});
  Frames(1);
  // The curtain is checked on both sides of the scene change: the new scene must go on with the
  // black one and not switch to the picture.
  EXPECT_EQ(Do({{"do", "dump"}})["curtain"]["kind"], "black");
  for (auto* g : Host().Stack()) EXPECT_NE(g->name(), "Popup_MissionGuid");
  Frames(40);
  EXPECT_EQ(Do({{"do", "dump"}})["curtain"]["open"], false);
}

TEST_F(SceneChangeTest, TheCurtainIgnoresTheBackKey) {
  engine::SceneManager::LoadScene("MainScene");
  Frames(40);
  // The tap comes right after the curtain is asked for. The curtain is itself a popup on the
  // stack, so the back key would reach it like any other popup if it did not ignore the key.
  Host().CallLoadingTutorialPop("MainScene", 100);
  engine::Input::TapKey(engine::Key::Escape);
  Frames(2);
  ASSERT_NE(Host().Top(), nullptr);
  EXPECT_EQ(Host().Top()->name(), "Popup_LoadingTutorial");
}

}  // namespace
