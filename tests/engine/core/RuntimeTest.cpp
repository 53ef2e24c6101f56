// The frame order, component lifecycle, deferred destroy and handles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string>* gLog = nullptr;
void Note(const std::string& s) {
  if (gLog) gLog->push_back(s);
}

class Recorder : public Component {
 public:
  std::string tag = "r";
  void Awake() override { Note(tag + ".Awake"); }
  void OnEnable() override { Note(tag + ".OnEnable"); }
  void Start() override { Note(tag + ".Start"); }
  void FixedUpdate() override { Note(tag + ".FixedUpdate"); }
  void Update() override { Note(tag + ".Update"); }
  void LateUpdate() override { Note(tag + ".LateUpdate"); }
  void OnDisable() override { Note(tag + ".OnDisable"); }
  void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    gLog = &log;
  }
  void TearDown() override {
    Runtime::Reset();
    gLog = nullptr;
  }
  // The Start calls logged since the last look, in order.
  std::vector<std::string> Starts() {
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.ends_with(".Start")) out.push_back(s);
    log.clear();
    return out;
  }
  std::vector<std::string> log;
};

Routine PhaseRoutine() {
  for (;;) {
    Note("routine");
    co_await NextFrame();
  }
}

Routine EndRoutine() {
  for (;;) {
    co_await WaitEndOfFrame();
    Note("endOfFrame");
  }
}

}  // namespace

TEST_F(RuntimeTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
  auto& rt = Runtime::Get();
  GameObject* g = GameObject::Create("A");
  auto* r = g->AddComponent<Recorder>();
  r->StartCoroutine(PhaseRoutine());
  r->StartCoroutine(EndRoutine());
  for (auto phase : {FramePhase::Input, FramePhase::Animators, FramePhase::Tweens, FramePhase::Draw}) {
    rt.AddSystem(phase, [phase] {
      const char* names[] = {"input", "animators", "tweens", "draw", "after"};
      Note(names[static_cast<int>(phase)]);
    });
  }
  log.clear();
  rt.Step();
  std::vector<std::string> expected = {"input",         "r.Start", "r.FixedUpdate", "r.Update", "routine",
                                       "animators",     "tweens",  "r.LateUpdate",  "endOfFrame", "draw"};
  EXPECT_EQ(log, expected);
}

TEST_F(RuntimeTest, LifecycleOfAnInstantiatedTemplateWakesAfterItIsBuilt) {
  int valueSeenInAwake = -1;
  struct Probe : Component {
    int value = 0;
    int* seen = nullptr;
    void Awake() override { *seen = value; }
  };
  auto prefab = MakePrefab("Thing", [&](GameObject& g) {
    auto* p = g.AddComponent<Probe>();
    p->seen = &valueSeenInAwake;
    p->value = 7;  // set after AddComponent, as a template's fields are
    GameObject::Create("Child", &g)->AddComponent<Recorder>()->tag = "child";
  });
  GameObject* obj = GameObject::Instantiate(prefab);
  EXPECT_EQ(obj->name(), "Thing");
  EXPECT_EQ(valueSeenInAwake, 7);
  EXPECT_EQ(log, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
}

TEST_F(RuntimeTest, InactiveObjectsWakeOnlyWhenSwitchedOnAndStartBeforeTheirFirstUpdate) {
  GameObject* parent = GameObject::Create("P");
  parent->SetActive(false);
  GameObject* child = GameObject::Create("C", parent);
  auto* r = child->AddComponent<Recorder>();
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  Runtime::Get().Step();
  EXPECT_TRUE(log.empty());
  parent->SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  log.clear();
  Runtime::Get().Step();
  EXPECT_EQ(log.front(), "r.Start");
  log.clear();
  parent->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"r.OnDisable"}));
  r->SetEnabled(false);
  log.clear();
  parent->SetActive(true);
  EXPECT_TRUE(log.empty()) << "a disabled component gets no OnEnable";
}

TEST_F(RuntimeTest, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoStale) {
  GameObject* g = GameObject::Create("Doomed");
  auto* r = g->AddComponent<Recorder>();
  GameObject* child = GameObject::Create("Kid", g);
  Handle<GameObject> hg(g), hchild(child);
  Handle<Recorder> hr(r);
  Runtime::Get().Step();
  log.clear();
  GameObject::Destroy(g);
  EXPECT_FALSE(hg) << "a destroyed object reads as gone at once";
  EXPECT_FALSE(hchild) << "so do its children";
  EXPECT_NE(hg.GetEvenIfDying(), nullptr) << "but it lives until the end of the frame";
  EXPECT_TRUE(log.empty());
  Runtime::Get().Step();
  EXPECT_EQ(hg.GetEvenIfDying(), nullptr);
  EXPECT_EQ(hr.GetEvenIfDying(), nullptr);
  // Update and LateUpdate still ran in that frame; the destroy came at its end.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "r.OnDisable");
  EXPECT_EQ(log.back(), "r.OnDestroy");
  EXPECT_EQ(GameObject::Find("Doomed"), nullptr);
}

TEST_F(RuntimeTest, AHandleNeverReachesTheObjectThatReusesItsSlotOrARenewedObject) {
  GameObject* a = GameObject::Create("A");
  Handle<GameObject> old(a);
  GameObject::Destroy(a);
  Runtime::Get().Step();
  GameObject* b = GameObject::Create("B");  // likely takes the freed slot
  EXPECT_FALSE(old);
  EXPECT_FALSE(old.Refers(b));
  Handle<GameObject> hb(b);
  const uint64_t retired = ObjectTable::Retirements();
  const size_t live = ObjectTable::LiveCount();
  b->RenewIdentity();  // as the pool does when it takes a copy back
  EXPECT_FALSE(hb);
  EXPECT_TRUE(Handle<GameObject>(b));
  // A cache of what handles led to must see the renewal; the object still counts once.
  EXPECT_GT(ObjectTable::Retirements(), retired);
  EXPECT_EQ(ObjectTable::LiveCount(), live);
  Handle<GameObject> renewed(b);
  b->RenewIdentity();
  b->RenewIdentity();
  EXPECT_FALSE(renewed);
  EXPECT_FALSE(hb);
  EXPECT_EQ(Handle<GameObject>(b).Get(), b);
}

// Handles are answered from the table alone, which keeps its own copy of "destroy pending": the
// copy must follow the object through each way it can go or be renewed, and never pass to the
// next object given its slot.
TEST_F(RuntimeTest, AHandleReadsGoneExactlyWhileItsObjectIsGoingWhateverHappensToItsSlot) {
  struct Seen {
    bool object, component, child;
  };
  struct Case {
    const char* how;
    void (*act)(GameObject* g, Recorder* r);
    Seen old;    // handles taken before, read in the frame and after it
    Seen fresh;  // handles taken after the act, read in the frame
  };
  const Case cases[] = {
      {"nothing happens", [](GameObject*, Recorder*) {}, {true, true, true}, {true, true, true}},
      {"the object is destroyed", [](GameObject* g, Recorder*) { GameObject::Destroy(g); }, {false, false, false},
       {false, false, false}},
      {"the component alone is destroyed", [](GameObject*, Recorder* r) { GameObject::Destroy(r); },
       {true, false, true}, {true, false, true}},
      {"the object is destroyed, then renewed", [](GameObject* g, Recorder*) {
         GameObject::Destroy(g);
         g->RenewIdentity();
       },
       {false, false, false}, {false, false, false}},
      {"the component is destroyed, then renewed", [](GameObject*, Recorder* r) {
         GameObject::Destroy(r);
         r->RenewIdentity();
       },
       {true, false, true}, {true, false, true}},
      {"the component is renewed, then destroyed", [](GameObject*, Recorder* r) {
         r->RenewIdentity();
         GameObject::Destroy(r);
       },
       {true, false, true}, {true, false, true}},
  };
  auto expect = [](Seen want, const Handle<GameObject>& g, const Handle<Recorder>& r, const Handle<GameObject>& ch) {
    EXPECT_EQ(static_cast<bool>(g), want.object);
    EXPECT_EQ(static_cast<bool>(r), want.component);
    EXPECT_EQ(static_cast<bool>(ch), want.child);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* g = GameObject::Create("Piece");
    auto* r = g->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("Glow", g);
    Runtime::Get().Step();
    const Handle<GameObject> hg(g), hchild(child);
    const Handle<Recorder> hr(r);
    c.act(g, r);
    {
      SCOPED_TRACE("taken before, read in the frame");
      expect(c.old, hg, hr, hchild);
    }
    {
      SCOPED_TRACE("taken after, read in the frame");
      expect(c.fresh, Handle<GameObject>(g), Handle<Recorder>(r), Handle<GameObject>(child));
    }
    Runtime::Get().Step();
    {
      SCOPED_TRACE("taken before, read after the frame");
      expect(c.old, hg, hr, hchild);
    }
    // New objects take the slots the frame freed: their handles resolve.
    for (int i = 0; i < 3; ++i) {
      GameObject* n = GameObject::Create("New");
      auto* nr = n->AddComponent<Recorder>();
      EXPECT_TRUE(Handle<GameObject>(n));
      EXPECT_TRUE(Handle<Recorder>(nr));
    }
    Runtime::Reset();
  }
}

// A cache of handles to a few kinds of object watches those and looks again only when one of
// them may have stopped resolving, however it went; other objects going must not move the count.
TEST_F(RuntimeTest, AWatchedObjectsRetiringIsCountedHoweverItGoesAndNoOtherIs) {
  struct Case {
    const char* how;
    bool watch;
    void (*retire)(GameObject* parent, GameObject* obj, Recorder* r);
  };
  const Case cases[] = {
      {"its object is destroyed", true, [](GameObject*, GameObject* g, Recorder*) { GameObject::Destroy(g); }},
      {"its parent is destroyed", true, [](GameObject* p, GameObject*, Recorder*) { GameObject::Destroy(p); }},
      {"the component alone is destroyed", true, [](GameObject*, GameObject*, Recorder* r) { GameObject::Destroy(r); }},
      {"it takes a new identity", true, [](GameObject*, GameObject*, Recorder* r) { r->RenewIdentity(); }},
      {"an unwatched one is destroyed", false, [](GameObject*, GameObject* g, Recorder*) { GameObject::Destroy(g); }},
      {"an unwatched one takes a new identity", false, [](GameObject*, GameObject*, Recorder* r) { r->RenewIdentity(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* parent = GameObject::Create("Parent");
    GameObject* g = GameObject::Create("Child", parent);
    auto* r = g->AddComponent<Recorder>();
    if (c.watch) r->WatchRetirement();
    GameObject::Create("Bystander")->AddComponent<Recorder>();
    Runtime::Get().Step();
    const uint64_t before = ObjectTable::WatchedRetirements();
    c.retire(parent, g, r);
    if (c.watch) EXPECT_GT(ObjectTable::WatchedRetirements(), before) << "at once, while the handle stops resolving";
    Runtime::Get().Step();
    if (!c.watch) EXPECT_EQ(ObjectTable::WatchedRetirements(), before);
    Runtime::Reset();
  }
}

TEST_F(RuntimeTest, FindsFirstActiveComponentOfATypeAndObjectsByName) {
  GameObject* off = GameObject::Create("Same");
  off->AddComponent<Recorder>()->tag = "off";
  off->SetActive(false);
  GameObject* on = GameObject::Create("Same");
  auto* r = on->AddComponent<Recorder>();
  EXPECT_EQ(Runtime::Get().FindObjectOfType<Recorder>(), r);
  EXPECT_EQ(GameObject::Find("Same"), on);
  GameObject* deep = GameObject::Create("Deep", GameObject::Create("Mid", on));
  EXPECT_EQ(on->FindChild("Deep"), deep);
  EXPECT_EQ(on->transform().Find("Mid/Deep"), &deep->transform());
  EXPECT_EQ(deep->GetComponentInParent<Recorder>(), r);
  EXPECT_EQ(on->GetComponentInChildren<Recorder>(), r);
}

// A component class with another base before Component, so a cast to that base moves the address.
struct Mixin {
  virtual ~Mixin() = default;
  int pad[5] = {};
};
class Tagged : public Component {};
class Mixed : public Mixin, public Tagged {};

TEST_F(RuntimeTest, AComponentSearchFindsWhatACastFindsWhenAskedAgain) {
  GameObject* a = GameObject::Create("A");
  a->AddComponent<Recorder>();
  a->AddComponent<Mixed>();
  GameObject* b = GameObject::Create("B");
  b->AddComponent<Tagged>();
  GameObject* c = GameObject::Create("C");
  c->AddComponent<Mixed>();
  auto first = [](const GameObject* g, auto* none) {
    using T = std::remove_pointer_t<decltype(none)>;
    for (auto& comp : g->components())
      if (auto* t = dynamic_cast<T*>(comp.get())) return t;
    return none;
  };
  // The searches are remembered after the first round; the second must answer the same.
  for (int round = 0; round < 2; ++round)
    for (GameObject* g : {a, b, c}) {
      EXPECT_EQ(g->GetComponent<Mixin>(), first(g, static_cast<Mixin*>(nullptr))) << g->name() << round;
      EXPECT_EQ(g->GetComponent<Tagged>(), first(g, static_cast<Tagged*>(nullptr))) << g->name() << round;
      EXPECT_EQ(g->GetComponent<Mixed>(), first(g, static_cast<Mixed*>(nullptr))) << g->name() << round;
      EXPECT_EQ(g->GetComponent<Recorder>(), first(g, static_cast<Recorder*>(nullptr))) << g->name() << round;
      std::vector<Tagged*> tagged;
      g->GetComponents(tagged);
      EXPECT_EQ(tagged.size(), 1u) << g->name();
    }
  EXPECT_NE(static_cast<void*>(a->GetComponent<Mixin>()), static_cast<void*>(a->GetComponent<Tagged>()));

  // Searches over the whole scene answer as a cast of each component does, also once the scene
  // changed and each class's cast is remembered.
  std::vector<GameObject*> objects{a, b, c};
  for (int round = 0; round < 2; ++round) {
    std::vector<Mixin*> mixins;
    std::vector<Tagged*> tagged;
    for (GameObject* g : objects)
      for (auto& comp : g->components()) {
        if (auto* m = dynamic_cast<Mixin*>(comp.get())) mixins.push_back(m);
        if (auto* t = dynamic_cast<Tagged*>(comp.get())) tagged.push_back(t);
      }
    auto& rt = Runtime::Get();
    EXPECT_EQ(rt.FindObjectOfType<Mixin>(), mixins.front()) << round;
    EXPECT_EQ(rt.FindObjectOfType<Recorder>(), a->GetComponent<Recorder>()) << round;
    EXPECT_EQ(rt.FindObjectsOfType<Mixin>(), mixins) << round;
    EXPECT_EQ(rt.FindObjectsOfType<Tagged>(), tagged) << round;
    objects.push_back(GameObject::Create("D"));
    objects.back()->AddComponent<Mixed>();
  }
}

TEST_F(RuntimeTest, TransformsComposeThroughParentsAndKeepWorldPositionOnReparent) {
  GameObject* p = GameObject::Create("P");
  p->transform().localPosition = {10, 0, 0};
  p->transform().localScale = {2, 2, 1};
  p->transform().localRotation = 90;
  GameObject* c = GameObject::Create("C", p);
  c->transform().localPosition = {1, 0, -1};
  Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 10, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
  EXPECT_NEAR(w.z, -1, 1e-4);
  c->transform().SetParent(nullptr, true);
  Vec3 w2 = c->transform().position();
  EXPECT_NEAR(w2.x, 10, 1e-4);
  EXPECT_NEAR(w2.y, 2, 1e-4);
  GameObject* q = GameObject::Create("Q");
  GameObject* x = GameObject::Create("X", q);
  GameObject* y = GameObject::Create("Y", q);
  y->transform().SetAsFirstSibling();
  EXPECT_EQ(y->transform().GetSiblingIndex(), 0);
  EXPECT_EQ(x->transform().GetSiblingIndex(), 1);
}

// Objects that never turn skip sin and cos; their sums must come out bit for bit as the turned
// formula gives them, signed zeros included (a -0 left in a position changes later sums).
TEST_F(RuntimeTest, AnUnturnedTransformGivesBitForBitTheTurnedFormulasSums) {
  auto turned = [](const Transform& t, Vec3 p) {
    const float rad = t.localRotation * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    const float x = p.x * t.localScale.x, y = p.y * t.localScale.y;
    return Vec3{t.localPosition.x + x * c - y * s, t.localPosition.y + x * s + y * c,
                t.localPosition.z + p.z * t.localScale.z};
  };
  auto unturned = [](const Transform& t, Vec3 w) {
    const Vec3 p = w - t.localPosition;
    const float rad = -t.localRotation * kDeg2Rad;
    const float c = std::cos(rad), s = std::sin(rad);
    return Vec3{(p.x * c - p.y * s) / t.localScale.x, (p.x * s + p.y * c) / t.localScale.y, p.z / t.localScale.z};
  };
  auto same = [](Vec3 a, Vec3 b) {
    return std::memcmp(&a.x, &b.x, sizeof(float)) == 0 && std::memcmp(&a.y, &b.y, sizeof(float)) == 0 &&
           std::memcmp(&a.z, &b.z, sizeof(float)) == 0;
  };
  const float rotations[] = {0.f, -0.f, 1e-40f, -1e-40f, 90.f, 30.f};
  const Vec3 points[] = {{-0.f, 2.f, 0}, {-0.f, -2.f, -0.f}, {0.f, -3.f, 1}, {1.5f, 0.25f, 0}, {-7.f, -0.f, 0}};
  const Vec3 places[] = {{-0.f, -0.f, 0}, {0.f, 0.f, 0}, {10.f, -4.5f, -1}};
  GameObject* root = GameObject::Create("Root");
  GameObject* leaf = GameObject::Create("Leaf", root);
  for (float r : rotations)
    for (const Vec3& place : places)
      for (const Vec3& p : points) {
        root->transform().localRotation = r;
        root->transform().localPosition = place;
        root->transform().localScale = {1.f, 0.5f, 1.f};
        leaf->transform().localPosition = p;
        const Vec3 want = turned(root->transform(), p);
        EXPECT_TRUE(same(leaf->transform().position(), want)) << r << " at " << p.x << "," << p.y;
        EXPECT_TRUE(same(root->transform().TransformPoint(p), want)) << r << " at " << p.x << "," << p.y;
        leaf->transform().SetPosition(p);
        EXPECT_TRUE(same(leaf->transform().localPosition, unturned(root->transform(), p))) << r << " to " << p.x << "," << p.y;
      }
}

TEST_F(RuntimeTest, MessagesReachEveryComponentOfTheObject) {
  struct Listener : Component {
    std::vector<std::string> got;
    bool OnMessage(std::string_view name, const MessageArg& arg) override {
      if (name != "EndAnim" && name != "AnimStart") return false;
      std::string s(name);
      if (auto* f = std::get_if<float>(&arg)) s += ":" + std::to_string(static_cast<int>(*f * 10));
      got.push_back(s);
      return true;
    }
  };
  GameObject* g = GameObject::Create("G");
  auto* l = g->AddComponent<Listener>();
  EXPECT_TRUE(g->SendMessage("EndAnim"));
  EXPECT_TRUE(g->SendMessage("AnimStart", 0.5f));
  EXPECT_FALSE(g->SendMessage("Nobody"));
  EXPECT_EQ(l->got, (std::vector<std::string>{"EndAnim", "AnimStart:5"}));
}

TEST_F(RuntimeTest, TypeSearchesSeeWhatWasMadeUnmadeOrSwitchedOnSinceAnEarlierSearch) {
  Runtime& rt = Runtime::Get();
  EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr);  // remembers that there is none
  GameObject* first = GameObject::Create("First");
  first->SetActive(false);
  auto* a = first->AddComponent<Recorder>();
  EXPECT_EQ(rt.FindObjectOfType<Recorder>(), nullptr) << "inactive";
  first->SetActive(true);  // no component made: the remembered list must still be checked
  EXPECT_EQ(rt.FindObjectOfType<Recorder>(), a);
  auto* b = GameObject::Create("Second")->AddComponent<Recorder>();
  EXPECT_EQ(rt.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{a, b})) << "in the order made";
  GameObject::Destroy(first);
  rt.Step();
  EXPECT_EQ(rt.FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{b}));
  // A fresh runtime must not reach the components of the one before.
  Runtime::Reset();
  EXPECT_EQ(Runtime::Get().FindObjectOfType<Recorder>(), nullptr);
  EXPECT_TRUE(Runtime::Get().FindObjectsOfType<Recorder>().empty());
}

// An object remembers its last component searches; each answer must still be the first live
// component of the type after components are added, marked for destroying, or removed, also for
// a type reached through a second base (whose pointer differs from the component's).
TEST_F(RuntimeTest, AComponentSearchSeesWhatWasAddedOrDestroyedSinceAnEarlierSearch) {
  struct Base : Component {};
  struct Derived : Base {};
  struct Other : Component {};
  struct Tag {
    virtual ~Tag() = default;
    int tag = 7;
  };
  struct Tagged : Component, Tag {};
  GameObject* g = GameObject::Create("G");
  auto* first = g->AddComponent<Base>();
  auto* second = g->AddComponent<Derived>();
  EXPECT_EQ(g->GetComponent<Base>(), first);
  EXPECT_EQ(g->GetComponent<Other>(), nullptr);  // remembered as none
  auto* other = g->AddComponent<Other>();
  EXPECT_EQ(g->GetComponent<Other>(), other);
  EXPECT_EQ(g->GetComponent<Tag>(), nullptr);
  auto* tagged = g->AddComponent<Tagged>();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(g->GetComponent<Tag>(), static_cast<Tag*>(tagged));
    EXPECT_EQ(g->GetComponent<Tag>()->tag, 7);
  }
  // More types than it remembers, asked in turn.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(g->GetComponent<Derived>(), second);
    EXPECT_EQ(g->GetComponent<Other>(), other);
    EXPECT_EQ(g->GetComponent<Base>(), first);
    EXPECT_EQ(g->GetComponent<Tagged>(), tagged);
  }
  GameObject::Destroy(first);
  EXPECT_EQ(g->GetComponent<Base>(), second) << "the remembered one is going";
  Runtime::Get().Step();  // removed from the list
  EXPECT_EQ(g->GetComponent<Base>(), second);
  EXPECT_EQ(g->GetComponent<Other>(), other);
  GameObject::Destroy(other);
  Runtime::Get().Step();
  EXPECT_EQ(g->GetComponent<Other>(), nullptr) << "remembered, then removed from the list";
  GameObject::Destroy(second);
  Runtime::Get().Step();
  EXPECT_EQ(g->GetComponent<Base>(), nullptr);
  EXPECT_EQ(g->GetComponent<Derived>(), nullptr);
  auto* again = g->AddComponent<Derived>();
  EXPECT_EQ(g->GetComponent<Base>(), again);
}

TEST_F(RuntimeTest, MainCameraIsTheFirstEnabledMarkedCameraElseTheFirstEnabledOne) {
  auto* plain = GameObject::Create("Plain")->AddComponent<Camera>();
  GameObject* taggedObj = GameObject::Create("Tagged");
  taggedObj->tag = "MainCamera";
  auto* tagged = taggedObj->AddComponent<Camera>();
  GameObject* flaggedObj = GameObject::Create("Flagged");
  auto* flagged = flaggedObj->AddComponent<Camera>();
  flagged->isMain = true;
  struct Case {
    const char* what;
    std::function<void()> change;
    Camera* main;
  };
  const Case cases[] = {
      {"the first marked one, in the order made", [] {}, tagged},
      {"a disabled camera is passed over", [&] { tagged->SetEnabled(false); }, flagged},
      {"so is one on an inactive object", [&] { flaggedObj->SetActive(false); }, plain},
      {"an unmarked camera when no marked one is left", [&] { GameObject::Destroy(taggedObj); }, plain},
      {"none when every camera is gone", [&] { GameObject::Destroy(&plain->gameObject()); }, nullptr},
  };
  for (const Case& c : cases) {
    c.change();
    Runtime::Get().Step();
    EXPECT_EQ(Camera::main(), c.main) << c.what;
  }
  GameObject::Destroy(flaggedObj);
  Runtime::Get().Step();
  EXPECT_TRUE(Camera::All().empty());
}

TEST_F(RuntimeTest, AComponentSwitchedOnInAQuietFrameStartsAndUpdatesInTheNext) {
  // Enabled from outside the frame, from another component's Update, and by switching its object on.
  struct Enabler : Component {
    Component* target = nullptr;
    int frame = 0;
    void Update() override {
      if (static_cast<int>(Runtime::Get().frameCount()) == frame) target->SetEnabled(true);
    }
  };
  GameObject* g = GameObject::Create("G");
  auto* outside = g->AddComponent<Recorder>();
  outside->tag = "outside";
  auto* inside = g->AddComponent<Recorder>();
  inside->tag = "inside";
  GameObject* sleeper = GameObject::Create("Sleeper");
  auto* woken = sleeper->AddComponent<Recorder>();
  woken->tag = "woken";
  outside->SetEnabled(false);
  inside->SetEnabled(false);
  sleeper->SetActive(false);
  auto* enabler = GameObject::Create("E")->AddComponent<Enabler>();
  enabler->target = inside;
  enabler->frame = 6;
  for (int i = 0; i < 4; ++i) Runtime::Get().Step();
  log.clear();
  outside->SetEnabled(true);
  Runtime::Get().Step();  // frame 5
  Runtime::Get().Step();  // frame 6: the enabler switches `inside` on during Update
  sleeper->SetActive(true);
  Runtime::Get().Step();  // frame 7
  auto at = [&](const std::string& s) { return std::find(log.begin(), log.end(), s) - log.begin(); };
  auto count = [&](const std::string& s) { return std::count(log.begin(), log.end(), s); };
  EXPECT_EQ(count("outside.Start"), 1);
  EXPECT_EQ(count("inside.Start"), 1);
  EXPECT_EQ(count("woken.Start"), 1);
  EXPECT_LT(at("outside.Start"), at("inside.OnEnable"));
  EXPECT_LT(at("inside.OnEnable"), at("inside.Start"));
  EXPECT_EQ(count("outside.Update"), 3);
  EXPECT_EQ(count("inside.Update"), 1) << "started in frame 7, updated in it";
  EXPECT_EQ(count("woken.Update"), 1);
  // Update order stays the order the components were made, whenever they came in.
  std::vector<std::string> updates;
  for (size_t i = static_cast<size_t>(at("woken.Start")); i < log.size(); ++i)
    if (log[i].ends_with(".Update")) updates.push_back(log[i]);
  EXPECT_EQ(updates, (std::vector<std::string>{"outside.Update", "inside.Update", "woken.Update"}));
}

TEST_F(RuntimeTest, EachPerFrameCallReachesTheComponentsWhoseClassDefinesItInTheOrderTheyWereMade) {
  struct OnlyFixed : Component {
    void FixedUpdate() override { Note("fixed.FixedUpdate"); }
  };
  struct OnlyLate : Component {
    void LateUpdate() override { Note("late.LateUpdate"); }
  };
  struct Updater : Component {
    void Update() override { Note(name + ".Update"); }
    std::string name = "updater";
  };
  struct Inherited : Updater {  // its Update comes from the class it derives from
    Inherited() { name = "inherited"; }
  };
  struct OptedOut : Recorder {
    bool WantsUpdate() const override { return false; }
  };
  GameObject* g = GameObject::Create("G");
  g->AddComponent<OnlyLate>();
  g->AddComponent<Recorder>()->tag = "a";
  g->AddComponent<Inherited>();
  g->AddComponent<OptedOut>()->tag = "out";
  g->AddComponent<OnlyFixed>();
  g->AddComponent<Updater>();
  g->AddComponent<Recorder>()->tag = "b";
  Runtime::Get().Step();
  log.clear();
  Runtime::Get().Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a.FixedUpdate", "fixed.FixedUpdate", "b.FixedUpdate",  //
                                           "a.Update", "inherited.Update", "updater.Update", "b.Update",
                                           "late.LateUpdate", "a.LateUpdate", "b.LateUpdate"}));
}

// A component whose Start enables another.
struct Enabling : Recorder {
  Component* target = nullptr;
  void Start() override {
    Recorder::Start();
    if (target) target->SetEnabled(true);
  }
};

TEST_F(RuntimeTest, AStartThatEnablesAnotherStartsItInThatPassWhenMadeLaterElseInTheNextFrame) {
  struct Filler : Component {};  // enough started ones for the waiting list to close up its gaps
  GameObject* pooled = GameObject::Create("Pooled");
  pooled->AddComponent<Recorder>()->tag = "pooled";
  pooled->SetActive(false);
  GameObject* g = GameObject::Create("G");
  auto* early = g->AddComponent<Recorder>();
  early->tag = "early";
  early->SetEnabled(false);
  for (int i = 0; i < 300; ++i) g->AddComponent<Filler>();
  auto* a = g->AddComponent<Enabling>();
  a->tag = "a";
  auto* late = g->AddComponent<Recorder>();
  late->tag = "late";
  late->SetEnabled(false);
  a->target = late;
  auto* b = g->AddComponent<Enabling>();
  b->tag = "b";
  b->target = early;
  log.clear();
  Runtime::Get().Step();
  EXPECT_EQ(Starts(), (std::vector<std::string>{"a.Start", "late.Start", "b.Start"}));
  Runtime::Get().Step();
  EXPECT_EQ(Starts(), std::vector<std::string>{"early.Start"});
  for (int i = 0; i < 5; ++i) Runtime::Get().Step();
  pooled->SetActive(true);
  Runtime::Get().Step();
  EXPECT_EQ(Starts(), std::vector<std::string>{"pooled.Start"});
}

// Components that became able to start in any order since the last frame start in the order they
// were made; one that a Start enables (made after it, and looked at before) starts in that pass.
TEST_F(RuntimeTest, ComponentsStartInTheOrderMadeWhateverOrderTheyBecameAbleIn) {
  std::vector<GameObject*> objects;
  for (const char* tag : {"p1", "p2", "p3"}) {
    GameObject* g = GameObject::Create(tag);
    g->AddComponent<Recorder>()->tag = tag;
    g->SetActive(false);
    objects.push_back(g);
  }
  GameObject* x = GameObject::Create("X");
  auto* enabling = x->AddComponent<Enabling>();
  enabling->tag = "enabling";
  x->SetActive(false);
  auto* late = GameObject::Create("Y")->AddComponent<Recorder>();
  late->tag = "late";
  late->SetEnabled(false);
  enabling->target = late;
  Runtime::Get().Step();
  EXPECT_EQ(Starts(), std::vector<std::string>{});
  for (int i : {1, 2, 0}) objects[static_cast<size_t>(i)]->SetActive(true);
  Runtime::Get().Step();
  EXPECT_EQ(Starts(), (std::vector<std::string>{"p1.Start", "p2.Start", "p3.Start"}));
  x->SetActive(true);
  Runtime::Get().Step();
  EXPECT_EQ(Starts(), (std::vector<std::string>{"enabling.Start", "late.Start"}));
}

// A component out of its fixed steps misses nothing it would have done: woken, it is stepped
// in its own place among the others, in the very pass when one stepped before it wakes it.
TEST_F(RuntimeTest, AComponentOutOfItsFixedStepsComesBackInItsPlace) {
  struct Sleeper : Component {
    std::string name;
    bool resting = false;
    std::vector<Sleeper*> wakes;  // woken from this one's next step
    void FixedUpdate() override {
      if (resting) {
        Runtime::Get().SleepFixedSteps(this);
        return;
      }
      Note(name);
      for (Sleeper* s : wakes) {
        s->resting = false;
        Runtime::Get().WakeFixedSteps(s);
      }
      wakes.clear();
    }
  };
  std::vector<Sleeper*> s;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    auto* c = GameObject::Create(name)->AddComponent<Sleeper>();
    c->name = name;
    s.push_back(c);
  }
  auto step = [&] {
    log.clear();
    Runtime::Get().Step();
    return log;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(step(), (L{"a", "b", "c", "d", "e"}));
  s[0]->resting = s[3]->resting = true;
  EXPECT_EQ(step(), (L{"b", "c", "e"}));
  EXPECT_EQ(step(), (L{"b", "c", "e"}));
  // c wakes a (before it: from the next pass) and d (after it: in this pass).
  s[2]->wakes = {s[0], s[3]};
  EXPECT_EQ(step(), (L{"b", "c", "d", "e"}));
  EXPECT_EQ(step(), (L{"a", "b", "c", "d", "e"}));
  // Woken after the lists were closed up and grew (others made and unmade meanwhile).
  s[1]->resting = s[3]->resting = true;
  step();
  GameObject::Destroy(&s[2]->gameObject());
  step();
  auto* f = GameObject::Create("f")->AddComponent<Sleeper>();
  f->name = "f";
  step();
  s[4]->wakes = {s[3]};  // after d: next pass
  s[0]->wakes = {s[1]};  // before b: this pass
  EXPECT_EQ(step(), (L{"a", "b", "e", "f"}));
  EXPECT_EQ(step(), (L{"a", "b", "d", "e", "f"}));
  // Unmade while out of its steps: nothing is left of it.
  s[0]->resting = true;
  step();
  GameObject::Destroy(&s[0]->gameObject());
  EXPECT_EQ(step(), (L{"b", "d", "e", "f"}));
}

// Pooled copies wait switched off and unstarted, and pieces leave their fixed steps: none of that
// may move a component's per-frame calls out of the order the components were made in, or make it
// miss a call it would have had (switched on by one called before it: in that very pass).
TEST_F(RuntimeTest, ComponentsSwitchedOffOrNotStartedYetAreCalledInTheirPlaceOnceTheyCanBe) {
  struct Ticker : Component {
    std::string name;
    std::vector<GameObject*> switchOn, switchOff;  // in this one's next Update
    GameObject* onAgain = nullptr;                // switched on again from this one's OnDisable
    bool rest = false;
    void FixedUpdate() override {
      if (rest) return Runtime::Get().SleepFixedSteps(this);
      Note(name + ".F");
    }
    void Update() override {
      Note(name + ".U");
      for (GameObject* g : switchOn) g->SetActive(true);
      for (GameObject* g : switchOff) g->SetActive(false);
      switchOn.clear();
      switchOff.clear();
    }
    void LateUpdate() override { Note(name + ".L"); }
    void OnDisable() override {
      if (onAgain) std::exchange(onAgain, nullptr)->SetActive(true);
    }
  };
  std::vector<Ticker*> t;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) {
    auto* c = GameObject::Create(name)->AddComponent<Ticker>();
    c->name = name;
    t.push_back(c);
  }
  auto obj = [&](int i) { return &t[static_cast<size_t>(i)]->gameObject(); };
  obj(2)->SetActive(false);  // c: a pooled copy, never started
  using L = std::vector<std::string>;
  auto step = [&] {
    log.clear();
    Runtime::Get().Step();
    L out;
    for (const std::string& s : log)
      if (!s.ends_with(".Start")) out.push_back(s);
    return out;
  };
  auto updates = [&] {
    L u;
    for (const std::string& s : step())
      if (s.ends_with(".U")) u.push_back(s);
    return u;
  };
  EXPECT_EQ(step(), (L{"a.F", "b.F", "d.F", "e.F", "f.F", "a.U", "b.U", "d.U", "e.U", "f.U",  //
                       "a.L", "b.L", "d.L", "e.L", "f.L"}));
  // Off and on again between frames, and the pooled copy taken: each in its own place.
  obj(1)->SetActive(false);
  step();
  obj(1)->SetActive(true);
  obj(2)->SetActive(true);
  EXPECT_EQ(step(), (L{"a.F", "b.F", "c.F", "d.F", "e.F", "f.F", "a.U", "b.U", "c.U", "d.U", "e.U", "f.U",  //
                       "a.L", "b.L", "c.L", "d.L", "e.L", "f.L"}));
  // Switched on from an Update: one made later is called in that pass, one made earlier from the
  // next; switched off, one made later misses that pass.
  obj(3)->SetActive(false);
  obj(0)->SetActive(false);
  step();
  struct Quiet : Component {
    void Update() override {}
  };
  GameObject::Create("quiet")->AddComponent<Quiet>();  // the lists are numbered again: no place is kept
  t[2]->switchOn = {obj(3), obj(0)};
  t[1]->switchOff = {obj(4)};
  EXPECT_EQ(updates(), (L{"b.U", "c.U", "d.U", "f.U"}));
  obj(4)->SetActive(true);
  EXPECT_EQ(updates(), (L{"a.U", "b.U", "c.U", "d.U", "e.U", "f.U"}));
  // Out of its fixed steps while switched off, or before it started: it stays out when switched
  // on (or started) until woken, and a wake while it is off steps it only once it is on.
  obj(4)->SetActive(false);
  t[4]->rest = true;
  Runtime::Get().SleepFixedSteps(t[4]);
  GameObject* pooled = GameObject::Create("g");
  pooled->SetActive(false);
  auto* late = pooled->AddComponent<Ticker>();
  late->name = "g";
  step();  // g is asked for its calls, and does not start switched off
  Runtime::Get().SleepFixedSteps(late);
  obj(4)->SetActive(true);
  pooled->SetActive(true);  // g starts in the next frame, out of its fixed steps
  auto fixed = [&] {
    L f;
    for (const std::string& s : step())
      if (s.ends_with(".F")) f.push_back(s);
    return f;
  };
  EXPECT_EQ(fixed(), (L{"a.F", "b.F", "c.F", "d.F", "f.F"}));
  obj(4)->SetActive(false);
  t[4]->rest = false;
  Runtime::Get().WakeFixedSteps(t[4]);
  EXPECT_EQ(fixed(), (L{"a.F", "b.F", "c.F", "d.F", "f.F"}));
  obj(4)->SetActive(true);
  Runtime::Get().WakeFixedSteps(late);
  EXPECT_EQ(fixed(), (L{"a.F", "b.F", "c.F", "d.F", "e.F", "f.F", "g.F"}));
  // Switched on again by its own OnDisable: it never left.
  t[1]->onAgain = obj(1);
  obj(1)->SetActive(false);
  EXPECT_TRUE(obj(1)->activeInHierarchy());
  EXPECT_EQ(updates(), (L{"a.U", "b.U", "c.U", "d.U", "e.U", "f.U", "g.U"}));
  // Unmade while switched off: nothing is left of it.
  obj(3)->SetActive(false);
  GameObject::Destroy(obj(3));
  step();
  EXPECT_EQ(updates(), (L{"a.U", "b.U", "c.U", "e.U", "f.U", "g.U"}));
}

// A component switched off by itself or another leaves its per-frame calls at once and comes back
// in its own place when switched on: one made later than the caller in that very pass, one made
// earlier from the next. Its object switched off and on again, or its fixed steps woken, do not
// bring it back while it is off.
TEST_F(RuntimeTest, AComponentSwitchedOffMissesNoCallOnceOnAgainAndGetsNoneWhileOff) {
  struct Switcher : Component {
    std::string name;
    std::vector<Component*> on, off;  // switched in this one's next Update, in that order
    bool offSelf = false;
    bool rest = false;
    void FixedUpdate() override {
      if (rest) return Runtime::Get().SleepFixedSteps(this);
      Note(name + ".F");
    }
    void Update() override {
      Note(name + ".U");
      for (Component* c : off) c->SetEnabled(false);
      for (Component* c : on) c->SetEnabled(true);
      on.clear();
      off.clear();
      if (std::exchange(offSelf, false)) SetEnabled(false);
    }
    void LateUpdate() override { Note(name + ".L"); }
  };
  std::vector<Switcher*> s;
  for (const char* name : {"a", "b", "c", "d", "e"}) {
    auto* c = GameObject::Create(name)->AddComponent<Switcher>();
    c->name = name;
    s.push_back(c);
  }
  using L = std::vector<std::string>;
  auto step = [&](const char* suffix) {
    log.clear();
    Runtime::Get().Step();
    L out;
    for (const std::string& line : log)
      if (line.ends_with(suffix)) out.push_back(line);
    return out;
  };
  step(".U");
  EXPECT_EQ(step(".U"), (L{"a.U", "b.U", "c.U", "d.U", "e.U"}));
  // Between frames.
  s[1]->SetEnabled(false);
  EXPECT_EQ(step(".U"), (L{"a.U", "c.U", "d.U", "e.U"}));
  s[1]->SetEnabled(true);
  EXPECT_EQ(step(".U"), (L{"a.U", "b.U", "c.U", "d.U", "e.U"}));
  // From an Update: off and on again before its turn, on after its turn, off before its turn,
  // and itself off (its LateUpdate goes too).
  s[3]->SetEnabled(false);
  s[0]->SetEnabled(false);
  step(".U");
  s[1]->off = {s[2]};
  s[1]->on = {s[2], s[3], s[0]};
  s[2]->off = {s[4]};
  EXPECT_EQ(step(".U"), (L{"b.U", "c.U", "d.U"}));
  s[4]->SetEnabled(true);
  s[2]->offSelf = true;
  log.clear();
  Runtime::Get().Step();
  L lates;
  for (const std::string& line : log)
    if (line.ends_with(".L")) lates.push_back(line);
  EXPECT_EQ(lates, (L{"a.L", "b.L", "d.L", "e.L"}));
  // Switched on after the lists were numbered again (no place kept): still in its place.
  struct Quiet : Component {
    void Update() override {}
  };
  GameObject::Create("quiet")->AddComponent<Quiet>();
  step(".U");
  s[1]->on = {s[2]};
  EXPECT_EQ(step(".U"), (L{"a.U", "b.U", "c.U", "d.U", "e.U"}));
  // Off while its object is switched off and on, or its fixed steps are left and woken.
  s[3]->SetEnabled(false);
  s[3]->gameObject().SetActive(false);
  s[3]->gameObject().SetActive(true);
  EXPECT_EQ(step(".U"), (L{"a.U", "b.U", "c.U", "e.U"}));
  s[4]->rest = true;
  EXPECT_EQ(step(".F"), (L{"a.F", "b.F", "c.F"}));
  s[4]->SetEnabled(false);
  s[4]->rest = false;
  Runtime::Get().WakeFixedSteps(s[4]);
  EXPECT_EQ(step(".F"), (L{"a.F", "b.F", "c.F"}));
  s[3]->SetEnabled(true);
  s[4]->SetEnabled(true);
  EXPECT_EQ(step(".F"), (L{"a.F", "b.F", "c.F", "d.F", "e.F"}));
  // Unmade while off: nothing is left of it.
  s[1]->SetEnabled(false);
  GameObject::Destroy(&s[1]->gameObject());
  step(".U");
  EXPECT_EQ(step(".U"), (L{"a.U", "c.U", "d.U", "e.U"}));
}

// However many become able to start at once (a pool's copies switched on together, some twice),
// and in whatever order, they start in the order they were made, each once.
TEST_F(RuntimeTest, ManyComponentsAbleToStartAtOnceStartInTheOrderMadeEachOnce) {
  for (int count : {5, 300}) {
    SCOPED_TRACE(count);
    Runtime::Reset();
    std::vector<GameObject*> objects;
    std::vector<std::string> made;
    for (int i = 0; i < count; ++i) {
      GameObject* g = GameObject::Create("p");
      const std::string tag = "p" + std::to_string(i);
      g->AddComponent<Recorder>()->tag = tag;
      g->SetActive(false);
      objects.push_back(g);
      made.push_back(tag + ".Start");
    }
    Runtime::Get().Step();
    EXPECT_EQ(Starts(), std::vector<std::string>{});
    // Switched on from the last to the first, every third off and on again.
    for (int i = count - 1; i >= 0; --i) {
      objects[static_cast<size_t>(i)]->SetActive(true);
      if (i % 3 == 0) {
        objects[static_cast<size_t>(i)]->SetActive(false);
        objects[static_cast<size_t>(i)]->SetActive(true);
      }
    }
    Runtime::Get().Step();
    EXPECT_EQ(Starts(), made);
    Runtime::Get().Step();
    EXPECT_EQ(Starts(), std::vector<std::string>{});
  }
}

// Systems run at their phase in the order made; one made by a running system runs in that pass
// when of the running phase, one removed while the systems run is called no more, not even later
// in that pass.
TEST_F(RuntimeTest, SystemsMadeOrRemovedWhileSystemsRunTakeEffectInThatPass) {
  auto& rt = Runtime::Get();
  int doomed = 0, self = 0;
  bool madeMore = false;
  const int first = rt.AddSystem(FramePhase::Draw, [] { Note("draw1"); });
  rt.AddSystem(FramePhase::Tweens, [&] {
    Note("tweens1");
    if (std::exchange(madeMore, true)) return;
    rt.AddSystem(FramePhase::Tweens, [] { Note("tweens-made"); });
    rt.AddSystem(FramePhase::Draw, [] { Note("draw-made"); });
    rt.AddSystem(FramePhase::Input, [] { Note("input-made"); });
    rt.RemoveSystem(doomed);
  });
  self = rt.AddSystem(FramePhase::Tweens, [&] {
    Note("tweens-self");
    rt.RemoveSystem(self);
  });
  doomed = rt.AddSystem(FramePhase::Tweens, [] { Note("tweens-doomed"); });
  rt.AddSystem(FramePhase::Draw, [] { Note("draw2"); });
  auto step = [&] {
    log.clear();
    rt.Step();
    std::vector<std::string> out;
    for (const std::string& s : log)
      if (s.find('.') == std::string::npos) out.push_back(s);
    return out;
  };
  using L = std::vector<std::string>;
  EXPECT_EQ(step(), (L{"tweens1", "tweens-self", "tweens-made", "draw1", "draw2", "draw-made"}));
  EXPECT_EQ(step(), (L{"input-made", "tweens1", "tweens-made", "draw1", "draw2", "draw-made"}));
  rt.RemoveSystem(first);  // between frames
  EXPECT_EQ(step(), (L{"input-made", "tweens1", "tweens-made", "draw2", "draw-made"}));
}
