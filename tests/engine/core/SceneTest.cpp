// Scene loads, objects kept across loads, held asynchronous loads and the change event.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Marker : Component {
  static int destroyed;
  void OnDestroy() override { ++destroyed; }
};
int Marker::destroyed = 0;

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Marker::destroyed = 0;
    SceneManager::Register("One", [](Scene&) { GameObject::Create("InOne")->AddComponent<Marker>(); });
    SceneManager::Register("Two", [](Scene&) { GameObject::Create("InTwo")->AddComponent<Marker>(); });
  }
  void TearDown() override { Runtime::Reset(); }
  void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
};

}  // namespace

TEST_F(SceneTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeptObjectsSurvive) {
  std::vector<std::pair<std::string, std::string>> changes;
  int id = SceneManager::OnActiveSceneChanged([&](const std::string& a, const std::string& b) { changes.push_back({a, b}); });
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  Step();
  EXPECT_NE(GameObject::Find("InOne"), nullptr);
  GameObject* kept = GameObject::Create("Kept");
  GameObject::DontDestroyOnLoad(kept);
  SceneManager::LoadScene("Two");
  Step();
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
  SceneManager::LoadScene("Two");  // reloading the current scene makes it anew
  Step();
  EXPECT_EQ(Marker::destroyed, 2);
  EXPECT_NE(GameObject::Find("InTwo"), nullptr);
  EXPECT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1], (std::pair<std::string, std::string>{"One", "Two"}));
  SceneManager::RemoveListener(id);
}

TEST_F(SceneTest, AsyncLoadHeldAtNinetyPercentUntilAllowed) {
  SceneManager::LoadScene("One");
  Step();
  auto op = SceneManager::LoadSceneAsync("Two");
  ASSERT_TRUE(op);
  op->allowSceneActivation = false;
  Step(10);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // The progress scene compares progress * 100 against 90 in float: it must pass.
  float percent = op->progress() * 100;
  EXPECT_GE(percent, 90.0f);
  EXPECT_FALSE(op->isDone());
  EXPECT_NE(GameObject::Find("InOne"), nullptr);
  op->allowSceneActivation = true;
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_NE(GameObject::Find("InTwo"), nullptr);
}

TEST_F(SceneTest, UnknownScenesAreRefused) {
  EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
  EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
}

// Letting every scene go at once (as the batch's set-up does after it readied the play scene)
// leaves nothing active and no load pending, keeps the kept objects, and a later load starts as
// on a fresh start.
TEST_F(SceneTest, UnloadAllLeavesNoSceneAndKeepsTheKeptObjects) {
  std::vector<std::pair<std::string, std::string>> changes;
  int id = SceneManager::OnActiveSceneChanged([&](const std::string& a, const std::string& b) { changes.push_back({a, b}); });
  SceneManager::LoadScene("One");
  Step();
  GameObject* kept = GameObject::Create("Kept");
  GameObject::DontDestroyOnLoad(kept);
  SceneManager::LoadScene("Two");  // asked for, not yet carried out: let go with the rest
  SceneManager::UnloadAll();
  EXPECT_EQ(SceneManager::GetActiveScene(), nullptr);
  EXPECT_TRUE(SceneManager::LoadedScenes().empty());
  EXPECT_EQ(GameObject::Find("InOne"), nullptr);
  EXPECT_EQ(Marker::destroyed, 1);
  EXPECT_EQ(GameObject::Find("Kept"), kept);
  Step();
  EXPECT_EQ(GameObject::Find("InTwo"), nullptr) << "no load was left pending";
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[1], (std::pair<std::string, std::string>{"One", ""}));
  SceneManager::LoadScene("Two");
  Step();
  EXPECT_NE(GameObject::Find("InTwo"), nullptr);
  EXPECT_EQ(changes.back(), (std::pair<std::string, std::string>{"", "Two"}));
  SceneManager::RemoveListener(id);
}
