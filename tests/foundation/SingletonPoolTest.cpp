// Scene managers found by type and forgotten with their scene, kept objects, and the object pool's
// edge cases: counts, reuse order, unknown and duplicate names, destroying hand-backs, a second
// Init, and handles that must not reach a reused copy.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "foundation/DontDestroy.h"
#include "foundation/DynamicObjectPool.h"
#include "foundation/Singleton.h"

using namespace engine;
using foundation::DontDestroy;
using foundation::DynamicObjectPool;

namespace {

struct TestManager : Singleton<TestManager> {
  int tag = 0;
};

struct Piece : Component {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override { Runtime::Reset(); }
  void TearDown() override { Runtime::Reset(); }
  static void Step(int n = 1) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
};

}  // namespace

TEST_F(SingletonTest, FindsTheFirstManagerCachesItAndNeverCreatesOne) {
  EXPECT_EQ(TestManager::GetInstance(), nullptr);
  size_t before = Runtime::Get().componentCount();
  EXPECT_EQ(TestManager::GetInstance(), nullptr);
  EXPECT_EQ(Runtime::Get().componentCount(), before);

  auto* first = GameObject::Create("A")->AddComponent<TestManager>();
  auto* second = GameObject::Create("B")->AddComponent<TestManager>();
  first->tag = 1;
  second->tag = 2;
  ASSERT_EQ(TestManager::GetInstance(), first);
  // Cached: still the first even once it is switched off, as long as it lives.
  first->gameObject().SetActive(false);
  EXPECT_EQ(TestManager::GetInstance(), first);
}

TEST_F(SingletonTest, ASceneLoadForgetsTheDestroyedManagerAndFindsTheNextSceneOne) {
  SceneManager::Register("WithManager", [](Scene&) { GameObject::Create("M")->AddComponent<TestManager>()->tag = 7; });
  SceneManager::Register("Empty", [](Scene&) { GameObject::Create("Nothing"); });
  SceneManager::LoadScene("WithManager");
  Step();
  TestManager* old = TestManager::GetInstance();
  ASSERT_NE(old, nullptr);
  SceneManager::LoadScene("Empty");
  Step();
  EXPECT_EQ(TestManager::GetInstance(), nullptr);
  SceneManager::LoadScene("WithManager");
  Step();
  TestManager* again = TestManager::GetInstance();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->tag, 7);
  EXPECT_EQ(again->gameObject().name(), "M");
}

TEST_F(SingletonTest, AManagerOnAKeptObjectSurvivesSceneLoadsAndStaysCached) {
  SceneManager::Register("One", [](Scene&) {});
  SceneManager::Register("Two", [](Scene&) {});
  SceneManager::LoadScene("One");
  Step();
  GameObject* holder = GameObject::Create("Holder");
  auto* manager = holder->AddComponent<TestManager>();
  holder->AddComponent<DontDestroy>();
  Step();  // DontDestroy acts when its object starts
  ASSERT_EQ(TestManager::GetInstance(), manager);
  SceneManager::LoadScene("Two");
  Step();
  EXPECT_EQ(TestManager::GetInstance(), manager);
  EXPECT_EQ(GameObject::Find("Holder"), holder);
}

namespace {

class PoolTest : public SingletonTest {
 protected:
  void SetUp() override {
    SingletonTest::SetUp();
    parent = GameObject::Create("Parent");
    parent->transform().localPosition = {10, 0, 0};
    pool = GameObject::Create("Pool")->AddComponent<DynamicObjectPool>();
    pool->_objectTemplates = {MakeTemplate("Bomb"), MakeTemplate("Rocket"), MakeTemplate("Bomb")};
    pool->_objectParents = {parent, parent, parent};
  }
  static PrefabRef MakeTemplate(const std::string& name) {
    return MakePrefab(name, [](GameObject& g) {
      g.AddComponent<Piece>();
      g.transform().localScale = {2, 2, 2};
    });
  }
  int ChildrenNamed(const std::string& name) const {
    int n = 0;
    for (auto& c : parent->children()) n += c->name() == name && !c->IsDestroyPending();
    return n;
  }
  GameObject* parent = nullptr;
  DynamicObjectPool* pool = nullptr;
};

}  // namespace

TEST_F(PoolTest, InitMakesTheBufferedCountsInactiveUnderTheParentAtScaleOne) {
  pool->_amountToBuffer = {2, 0};  // shorter than the templates: the third uses the default
  pool->_defaultBufferAmount = 4;
  pool->Init();
  ASSERT_EQ(pool->_pooledObjects.size(), 3u);
  // The third template shares the first one's name, so its four copies join the first list.
  EXPECT_EQ(pool->_pooledObjects[0].size(), 6u);
  EXPECT_EQ(pool->_pooledObjects[1].size(), 0u);
  EXPECT_EQ(pool->_pooledObjects[2].size(), 0u);
  for (auto& h : pool->_pooledObjects[0]) {
    GameObject* copy = h.Get();
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->name(), "Bomb");
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().localScale.x, 1.f);
    EXPECT_EQ(copy->transform().localPosition.x, 0.f);
  }
}

TEST_F(PoolTest, FetchReusesTheOldestKeptCopyOrMakesOneAndUnknownNamesAnswerNothing) {
  pool->_amountToBuffer = {0, 0, 0};
  pool->Init();
  EXPECT_EQ(pool->GetObjectForType("Missing", true), nullptr);
  EXPECT_EQ(pool->GetObjectForType("bomb", true), nullptr);  // names compare exactly

  GameObject* fresh = pool->GetObjectForType("Bomb", true);  // empty list: a new copy
  ASSERT_NE(fresh, nullptr);
  EXPECT_TRUE(fresh->activeSelf());
  EXPECT_EQ(fresh->parent(), parent);

  GameObject* a = pool->GetObjectForType("Bomb", false);
  GameObject* b = pool->GetObjectForType("Bomb", false);
  GameObject* c = pool->GetObjectForType("Bomb", false);
  for (GameObject* g : {a, b, c}) ASSERT_TRUE(pool->PoolObject(g, true));
  // Duplicate template names: everything goes through the first.
  EXPECT_EQ(pool->_pooledObjects[0].size(), 3u);
  EXPECT_EQ(pool->_pooledObjects[2].size(), 0u);
  EXPECT_EQ(pool->GetObjectForType("Bomb", true), a);
  EXPECT_TRUE(a->activeSelf());
  // Reuse not asked for: never a kept copy.
  GameObject* d = pool->GetObjectForType("Bomb", false);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
  EXPECT_EQ(pool->_pooledObjects[0].size(), 2u);
}

TEST_F(PoolTest, HandingBackDestroysWithoutReuseAndRefusesForeignNames) {
  pool->_amountToBuffer = {0, 0, 0};
  pool->Init();
  GameObject* copy = pool->GetObjectForType("Rocket", false);
  EXPECT_TRUE(pool->PoolObject(copy, false));
  EXPECT_TRUE(copy->IsDestroyPending());
  EXPECT_EQ(pool->_pooledObjects[1].size(), 0u);

  GameObject* renamed = pool->GetObjectForType("Rocket", false);
  renamed->SetName("RocketX");
  EXPECT_FALSE(pool->PoolObject(renamed, true));
  EXPECT_TRUE(renamed->activeSelf());
  EXPECT_FALSE(renamed->IsDestroyPending());
  GameObject* stranger = GameObject::Create("Stranger");
  EXPECT_FALSE(pool->PoolObject(stranger, false));
  EXPECT_FALSE(stranger->IsDestroyPending());
  EXPECT_FALSE(pool->PoolObject(nullptr, true));
}

TEST_F(PoolTest, HandlesTakenBeforeAHandBackNeverReachTheReusedCopy) {
  pool->_amountToBuffer = {0, 0, 0};
  pool->Init();
  GameObject* copy = pool->GetObjectForType("Bomb", true);
  Handle<GameObject> objectHandle(copy);
  Handle<Piece> componentHandle(copy->GetComponent<Piece>());
  ASSERT_TRUE(pool->PoolObject(copy, true));
  // Handed back twice by mistake: still listed once, so it cannot be handed out twice.
  ASSERT_TRUE(pool->PoolObject(copy, true));
  EXPECT_EQ(pool->_pooledObjects[0].size(), 1u);
  GameObject* reused = pool->GetObjectForType("Bomb", true);
  ASSERT_EQ(reused, copy);
  EXPECT_FALSE(objectHandle.IsAlive());
  EXPECT_FALSE(componentHandle.IsAlive());
  EXPECT_TRUE(Handle<GameObject>(reused).IsAlive());
}

TEST_F(PoolTest, ASecondInitLeavesNoEarlierCopyBehind) {
  pool->_amountToBuffer = {3, 1, 0};
  pool->Init();
  pool->Init();
  Step();  // destroys take effect at the end of the frame
  EXPECT_EQ(ChildrenNamed("Bomb"), 3);
  EXPECT_EQ(ChildrenNamed("Rocket"), 1);
  EXPECT_EQ(pool->_pooledObjects[0].size(), 3u);
}

TEST_F(PoolTest, AKeptCopyDestroyedElsewhereIsSkipped) {
  pool->_amountToBuffer = {2, 0, 0};
  pool->Init();
  GameObject* first = pool->_pooledObjects[0].front().Get();
  GameObject* second = pool->_pooledObjects[0].back().Get();
  GameObject::Destroy(first);
  Step();
  EXPECT_EQ(pool->GetObjectForType("Bomb", true), second);
}

TEST_F(PoolTest, EachNameFindsItsOwnTemplateEvenWhenNamesShareTheirEndsOrTheListChangesInPlace) {
  // Names alike in length and in their first and last eight letters (one letter apart just past
  // sixteen, where those no longer cover the name), a short one and an empty one.
  const std::vector<std::string> names = {"ParticleAAAA_Gleam_0", "ParticleBBBB_Gleam_0", "ParticleA_Gleam_0",
                                          "ParticleB_Gleam_0", "Particle_Gleam0", "Particle_Gleam1", "A", "", "Bomb"};
  pool->_objectTemplates.clear();
  for (const std::string& name : names) pool->_objectTemplates.push_back(MakeTemplate(name));
  pool->_objectParents.assign(names.size(), parent);
  pool->_amountToBuffer.assign(names.size(), 0);
  pool->Init();
  for (const std::string& name : names) {
    GameObject* copy = pool->GetObjectForType(name, false);
    ASSERT_NE(copy, nullptr) << name;
    EXPECT_EQ(copy->name(), name);
  }
  EXPECT_EQ(pool->GetObjectForType("ParticleCCCC_Gleam_0", false), nullptr);
  EXPECT_EQ(pool->GetObjectForType("Particle_Gleam", false), nullptr);
  // A template replaced where it stands: its old name (long or short) answers nothing, its new
  // one the new template.
  pool->_objectTemplates[1] = MakeTemplate("Arrow");
  EXPECT_EQ(pool->GetObjectForType("ParticleBBBB_Gleam_0", false), nullptr);
  pool->_objectTemplates[5] = MakeTemplate("Rocket");
  EXPECT_EQ(pool->GetObjectForType("Particle_Gleam1", false), nullptr);
  GameObject* rocket = pool->GetObjectForType("Rocket", false);
  ASSERT_NE(rocket, nullptr);
  EXPECT_EQ(rocket->name(), "Rocket");
  GameObject* arrow = pool->GetObjectForType("Arrow", false);
  ASSERT_NE(arrow, nullptr);
  EXPECT_EQ(arrow->name(), "Arrow");
  EXPECT_TRUE(pool->PoolObject(arrow, true));
  EXPECT_EQ(pool->GetObjectForType("Arrow", true), arrow);
}

TEST_F(PoolTest, CopiesDestroyedWhileKeptDoNotPileUpInTheirList) {
  pool->_amountToBuffer = {0, 0, 0};
  pool->Init();
  for (int round = 0; round < 4; ++round) {
    std::vector<GameObject*> copies;
    for (int i = 0; i < 50; ++i) copies.push_back(pool->GetObjectForType("Bomb", false));
    for (GameObject* g : copies) ASSERT_TRUE(pool->PoolObject(g, true));
    for (GameObject* g : copies) GameObject::Destroy(g);
    Step();
  }
  // Two hundred copies went in and all died there: the list holds no more than a round's worth
  // of entries beyond the live ones (none), and a fetch still makes a fresh copy.
  EXPECT_LE(pool->_pooledObjects[0].size(), 150u);
  GameObject* fresh = pool->GetObjectForType("Bomb", true);
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->IsDestroyPending());
  EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(PoolTest, TheManagerIsItsOwnSingleton) { EXPECT_EQ(DynamicObjectPool::GetInstance(), pool); }
