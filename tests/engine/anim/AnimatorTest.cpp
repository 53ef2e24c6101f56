#include "engine/anim/Animator.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/AnimSpriteTarget.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/StateHookRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}
int Frame() { return static_cast<int>(Runtime::Get().frameCount()); }
void Note(const std::string& s) { Journal().push_back(s + "@" + std::to_string(Frame())); }

// Takes every event, as the game's listeners do, and records it with its frame.
class EventRecorder : public Component {
 public:
  bool OnMessage(std::string_view name, const MessageArg& arg) override {
    std::string s(name);
    if (auto* i = std::get_if<int>(&arg)) s += "(" + std::to_string(*i) + ")";
    if (auto* t = std::get_if<std::string>(&arg)) s += "(" + *t + ")";
    Note(s);
    return true;
  }
};

class FakeRenderer : public Component, public IAnimColorTarget, public IAnimSpriteTarget {
 public:
  Color color = Color::White();
  std::string sprite;
  Color AnimColor() const override { return color; }
  void SetAnimColor(const Color& c) override { color = c; }
  void SetAnimSprite(const std::string& s) override { sprite = s; }
};

class RecorderHook : public StateHook {
 public:
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Note("enter " + s.name); }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override {
    if (s.normalizedTime > 0 && updates_++ == 0) Note("update " + s.name);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override {
    updates_ = 0;
    Note("exit " + s.name);
  }

 private:
  int updates_ = 0;
};

// Sets a trigger from Update on a chosen frame and notes that nothing fired inside the call.
class TriggerInUpdate : public Component {
 public:
  int frame = 0;
  std::string trigger;
  void Update() override {
    if (Frame() != frame) return;
    size_t before = Journal().size();
    GetComponent<Animator>()->SetTrigger(trigger);
    Note(Journal().size() == before ? "set quietly" : "set fired something");
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    Resources::SetRoot(GQ_SOURCE_DIR "/assets");
    Resources::ClearFolders();
    Resources::AddFolder(GQ_SOURCE_DIR "/tests/fixtures");  // the engine's own test controllers
    AnimatorControllerLibrary::Clear();
    StateHookRegistry::Register<RecorderHook>("TestRecorder");
    Journal().clear();
  }
  void TearDown() override { Runtime::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
  static GameObject* MakeBlinker() {
    auto* obj = GameObject::Create("Blinker");
    auto* eye = GameObject::Create("Eye", obj);
    eye->SetActive(false);
    obj->AddComponent<EventRecorder>();
    obj->AddComponent<FakeRenderer>();
    obj->AddComponent<Animator>("test_blink");
    return obj;
  }
  static std::vector<std::string> Without(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& s : Journal())
      if (s.rfind(prefix, 0) != 0) out.push_back(s);
    return out;
  }
};

TEST_F(AnimatorTest, TriggerSetInUpdateSwitchesAndFiresInThatFramesAnimatorStep) {
  auto* obj = MakeBlinker();
  auto* t = obj->AddComponent<TriggerInUpdate>();
  t->frame = 5;
  t->trigger = "Blink";
  Frames(5);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle@1", "update Idle@1", "set quietly@5", "exit Idle@5",
                                                 "enter Blink@5", "BlinkStart@5", "update Blink@5"}));
  auto* anim = obj->GetComponent<Animator>();
  EXPECT_TRUE(anim->IsInState("Blink"));
  EXPECT_FALSE(anim->GetTrigger("Blink"));  // consumed by the transition
}

TEST_F(AnimatorTest, EventsFireOnTheFrameTheStateTimeReachesThem) {
  auto* obj = MakeBlinker();
  auto* anim = obj->GetComponent<Animator>();
  anim->Play("Blink");
  Frames(29);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"enter Blink@1", "BlinkStart@1"}));
  Frames(1);
  EXPECT_EQ(Journal().back(), "BlinkHalf(7)@30");  // 0.5 s into a 1 s clip: the 30th step
  auto info = anim->GetCurrentStateInfo();
  EXPECT_EQ(info.name, "Blink");
  EXPECT_FLOAT_EQ(info.length, 1);
  EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-5);
  // Pose at 0.5 s: alpha keyed to 0, the child switched on, the second sprite.
  auto* r = obj->GetComponent<FakeRenderer>();
  EXPECT_NEAR(r->color.a, 0, 1e-5);
  EXPECT_EQ(r->sprite, "blink_1");
  EXPECT_TRUE(obj->FindChild("Eye")->activeSelf());
  Frames(30);
  EXPECT_EQ(Journal().back(), "BlinkEnd@60");  // exactly at the end: once
  Frames(1);                                   // exit time 1 reached: back to Idle
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"enter Blink@1", "BlinkStart@1", "BlinkHalf(7)@30",
                                                         "BlinkEnd@60", "exit Blink@61", "enter Idle@61"}));
  Frames(60);
  EXPECT_EQ(Without("update").size(), 6u);
}

// Frame steps of 0.1 s add up a little short of 0.3 and 0.7 (floats): each event still fires in
// the step that reaches it, and between events a step looks at none.
TEST_F(AnimatorTest, AnEventTheStepsAddUpJustShortOfFiresInTheStepThatReachesIt) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "short steps";
  AnimationClip clip;
  clip.name = "Go";
  clip.length = 1;
  clip.events = {{0.3f, "Third", {}}, {0.7f, "Seventh", {}}};
  controller->clips = {clip};
  AnimatorState st;
  st.name = "Go";
  st.clip = "Go";
  controller->states.push_back(st);
  controller->Link(nullptr);
  GameObject* obj = GameObject::Create("Obj");
  obj->AddComponent<EventRecorder>();
  obj->AddComponent<Animator>()->SetController(controller);
  const int first = Frame() + 1;
  for (int i = 0; i < 12; ++i) Runtime::Get().Step(0.1f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Third@" + std::to_string(first + 2), "Seventh@" + std::to_string(first + 6)}));
}

TEST_F(AnimatorTest, LongStepFiresEveryPassedEventInOrderAndLoopsRepeatThem) {
  auto* obj = MakeBlinker();
  obj->GetComponent<Animator>()->Play("Blink");
  Runtime::Get().Step(0.75f);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"enter Blink@1", "BlinkStart@1", "BlinkHalf(7)@1"}));
  GameObject::Destroy(obj);
  Journal().clear();

  auto* pp = GameObject::Create("PingPong");
  pp->AddComponent<EventRecorder>();
  pp->AddComponent<Animator>("test_pingpong");
  Frames(75);
  // Up (0.5 s): Top on its 30th step. Down loops 0.25 s with Bottom at its very end, every pass,
  // and leaves after two passes.
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Top@31", "Bottom@46", "Bottom@61"}));
}

TEST_F(AnimatorTest, ParametersDriveTransitions) {
  auto* obj = MakeBlinker();
  auto* anim = obj->GetComponent<Animator>();
  EXPECT_EQ(anim->GetInteger("HP"), 3);
  Frames(2);
  anim->SetInteger("HP", 1);
  EXPECT_TRUE(anim->IsInState("Idle"));  // nothing happens until the step
  Frames(1);
  EXPECT_TRUE(anim->IsInState("Hurt"));
  Frames(15);
  EXPECT_EQ(Journal().back(), "Hurt(ouch)@17");  // 0.25 s: the state's 15th step

  // Any state -> Hurt on a bool: it does not restart Hurt while the bool stays true.
  auto* other = MakeBlinker();
  auto* a2 = other->GetComponent<Animator>();
  a2->SetBool("Hidden", true);
  Frames(30);
  EXPECT_TRUE(a2->IsInState("Hurt"));
  EXPECT_TRUE(a2->GetBool("Hidden"));  // bools are not consumed
  int hurts = 0;
  for (auto& s : Journal()) hurts += s.rfind("Hurt(ouch)", 0) == 0;
  EXPECT_EQ(hurts, 2);
  anim->SetTrigger("NoSuchTrigger");  // a warning, no harm
  EXPECT_FALSE(anim->HasParameter("NoSuchTrigger"));
}

TEST_F(AnimatorTest, DestroyedOrSwitchedOffMidStateSkipsTheExitHook) {
  auto* obj = MakeBlinker();
  auto* anim = obj->GetComponent<Animator>();
  anim->Play("Blink");
  Frames(10);
  obj->SetActive(false);
  Frames(30);
  obj->SetActive(true);
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"enter Blink@1", "BlinkStart@1"}));  // nothing at SetActive
  Frames(1);
  // Back at the default state, entered again in the next step; no exit hook for Blink.
  EXPECT_EQ(Without("update"), (std::vector<std::string>{"enter Blink@1", "BlinkStart@1", "enter Idle@41"}));

  anim->Play("Blink");
  Frames(5);
  GameObject::Destroy(obj);
  Frames(60);
  auto j = Without("update");
  EXPECT_EQ(j.back(), "BlinkStart@42");  // no exit hook and no later events
}

TEST_F(AnimatorTest, ClipSwitchingItsOwnObjectOffStillFiresItsLastEvents) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "self_off";
  c->states.push_back({"Show", "Show", -1, 1, false, {}, {}});
  AnimationClip clip;
  clip.name = "Show";
  clip.length = 0.1f;
  AnimationCurve off;
  off.AddKey({0, 1, INFINITY, INFINITY});
  off.AddKey({0.1f, 0, INFINITY, INFINITY});
  clip.curves.push_back({"", AnimProperty::Active, off});
  clip.events.push_back({0.1f, "EndAnim", {}});
  c->clips.push_back(clip);
  std::vector<std::string> problems;
  c->Link(&problems);
  EXPECT_TRUE(problems.empty());
  AnimatorControllerLibrary::Register("self_off", c);
  auto* obj = GameObject::Create("Marker");
  obj->AddComponent<EventRecorder>();
  obj->AddComponent<Animator>("self_off");
  Frames(10);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"EndAnim@6"}));
  EXPECT_FALSE(obj->activeSelf());
  obj->SetActive(true);  // the next use replays from the start
  Frames(6);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"EndAnim@6", "EndAnim@16"}));
}

// A popup that removes itself as its clip is asked to close, or a crate cleared by the hit that
// shakes it: the object on its way out steps once more with its children and listeners gone,
// and that is no fault of its clip.
TEST_F(AnimatorTest, AnObjectOnItsWayOutReportsNothingMissing) {
  auto c = std::make_shared<AnimatorController>();
  c->name = "shaken";
  c->parameters.push_back({"Damage", AnimParamType::Trigger, 0});
  AnimatorTransition hit;
  hit.to = "Damage";
  hit.conditions.push_back({"Damage", ConditionMode::If, 0, -1});
  c->states.push_back({"Idle", "", -1, 1, false, {}, {hit}});
  c->states.push_back({"Damage", "Damage", -1, 1, false, {}, {}});
  AnimationClip clip;
  clip.name = "Damage";
  clip.length = 0.3f;
  AnimationCurve grow;
  grow.AddKey({0, 1, 0, 0});
  grow.AddKey({0.3f, 1.2f, 0, 0});
  clip.curves.push_back({"Panel", AnimProperty::ScaleX, grow});
  clip.events.push_back({0, "Vibration", {}});
  c->clips.push_back(clip);
  std::vector<std::string> problems;
  c->Link(&problems);
  EXPECT_TRUE(problems.empty());
  AnimatorControllerLibrary::Register("shaken", c);
  auto* obj = GameObject::Create("Crate");
  GameObject::Create("Panel", obj);
  obj->AddComponent<EventRecorder>();
  auto* anim = obj->AddComponent<Animator>("shaken");
  Frames(3);
  Log::TakeRecent();
  anim->SetTrigger("Damage");
  GameObject::Destroy(obj);
  Frames(2);
  EXPECT_TRUE(Journal().empty()) << Journal().front();
  for (const auto& line : Log::TakeRecent()) ADD_FAILURE() << line;
}

TEST_F(AnimatorTest, EventWithoutReceiverIsLogged) {
  auto* obj = GameObject::Create("Deaf");
  obj->AddComponent<Animator>("test_pingpong");
  Log::TakeRecent();
  Frames(30);
  bool warned = false;
  for (auto& line : Log::TakeRecent()) warned = warned || line.find("'Top'") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(AnimatorTest, ValidatorReportsMissingClipsParametersAndRequiredEvents) {
  auto problems = AnimatorControllerLibrary::Validate({
      {"test_blink", "Blink", "BlinkEnd"},
      {"test_blink", "Idle", "TestRecorder"},  // a hook counts
      {"test_pingpong", "Down", "Bottom"},
      {"test_blink", "Blink", "EndAnim"},
      {"test_blink", "Nowhere", "EndAnim"},
      {"no_such_controller", "A", "B"},
  });
  auto has = [&](const std::string& a, const std::string& b) {
    for (auto& p : problems)
      if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("test_broken", "clip 'NoSuchClip' does not exist"));
  EXPECT_TRUE(has("test_broken", "no parameter 'Run'"));
  EXPECT_TRUE(has("test_broken", "'Gone': no such state"));
  EXPECT_TRUE(has("'Blink' must fire 'EndAnim'", "does not"));
  EXPECT_TRUE(has("'Nowhere'", "no such state or clip"));
  EXPECT_TRUE(has("no_such_controller", "no such controller"));
  EXPECT_FALSE(has("BlinkEnd", ""));
  EXPECT_FALSE(has("Bottom", ""));
  EXPECT_FALSE(has("TestRecorder", ""));
  // Only the test controllers count here: the game's own controllers are checked with their hooks
  // registered, in the presentation tests.
  size_t ours = std::count_if(problems.begin(), problems.end(), [](const std::string& p) {
    return p.find("test_") != std::string::npos || p.find("no_such_controller") != std::string::npos;
  });
  EXPECT_EQ(ours, 6u) << ::testing::PrintToString(problems);
}

}  // namespace

TEST_F(AnimatorTest, AParameterSetAfterManyQuietStepsStillSwitchesInTheNextStep) {
  struct Case {
    const char* what;
    std::function<void(Animator&)> set;
    const char* state;
  };
  const Case cases[] = {
      {"trigger", [](Animator& a) { a.SetTrigger("Blink"); }, "Blink"},
      {"int", [](Animator& a) { a.SetInteger("HP", 1); }, "Hurt"},
      {"bool, from any state", [](Animator& a) { a.SetBool("Hidden", true); }, "Hurt"},
      {"trigger taken back before the step", [](Animator& a) { a.SetTrigger("Blink"), a.ResetTrigger("Blink"); }, "Idle"},
  };
  for (const Case& c : cases) {
    auto* anim = MakeBlinker()->GetComponent<Animator>();
    Frames(20);
    ASSERT_TRUE(anim->IsInState("Idle")) << c.what;
    c.set(*anim);
    Frames(1);
    EXPECT_TRUE(anim->IsInState(c.state)) << c.what << ": in " << anim->GetCurrentStateInfo().name;
    GameObject::Destroy(&anim->gameObject());
  }
}

TEST_F(AnimatorTest, ALoopingPoseFollowsTheRemainderOfEachPassExactly) {
  // Pass lengths that no frame step divides evenly, and ones that frame steps land right on.
  const float lengths[] = {1.f / 3, 0.7f, 1.f, 0.1f, 0.05f, 1.f / 60, 2.5f};
  for (float length : lengths) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "loop";
    AnimationClip clip;
    clip.name = "Slide";
    clip.length = length;
    clip.curves.push_back({"", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, length, 100)});
    controller->clips.push_back(clip);
    AnimatorState state;
    state.name = "Slide";
    state.clip = "Slide";
    state.loop = true;
    controller->states.push_back(state);
    controller->Link(nullptr);
    GameObject* obj = GameObject::Create("Slider");
    obj->AddComponent<Animator>()->SetController(controller);
    double t = 0;
    int wrong = 0;
    std::string first;
    for (int step = 1; step <= 1200; ++step) {
      Frames(1);
      t += static_cast<double>(Runtime::Get().deltaTime);
      const float expected = clip.curves[0].curve.Evaluate(static_cast<float>(std::fmod(t, static_cast<double>(length))));
      if (obj->transform().localPosition.x != expected && wrong++ == 0)
        first = "step " + std::to_string(step) + ": " + std::to_string(obj->transform().localPosition.x) +
                " instead of " + std::to_string(expected);
    }
    EXPECT_EQ(wrong, 0) << "pass of " << length << " s, first at " << first;
    GameObject::Destroy(obj);
  }
}

TEST_F(AnimatorTest, AStateWhoseClipKeysNothingStillCountsItsTimeAndRunsItsUpdateHooks) {
  // Counts every update step it is given, whatever the state's time.
  struct CountingHook : StateHook {
    void OnStateUpdate(Animator&, const AnimatorStateInfo& s) override { Note("step " + s.name); }
  };
  StateHookRegistry::Register<CountingHook>("TestCounter");
  struct Case {
    const char* what;
    const char* clip;  // "" for a state without a clip
    bool loop;
    bool timedExit;    // leaves for Done at half of its length
    bool counted;      // a hook wants its steps
    int steps;
    float normalized;  // expected after `steps`; -1: left for Done on step 30
  };
  const Case cases[] = {
      {"empty looping clip", "Rest", true, false, false, 45, 0.75f},
      {"no clip at all", "", false, false, false, 90, 1.5f},
      {"empty clip, timed exit", "Rest", true, true, false, 40, -1},
      {"empty clip, counted steps", "Rest", true, false, true, 12, 0.2f},
  };
  for (const Case& c : cases) {
    Journal().clear();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "still";
    AnimationClip rest;
    rest.name = "Rest";
    rest.length = 1;
    controller->clips.push_back(rest);
    AnimatorState idle;
    idle.name = "Idle";
    idle.clip = c.clip;
    idle.loop = c.loop;
    if (c.counted) idle.hooks.push_back("TestCounter");
    if (c.timedExit) {
      AnimatorTransition out;
      out.to = "Done";
      out.hasExitTime = true;
      out.exitTime = 0.5f;
      idle.transitions.push_back(out);
    }
    AnimatorState done;
    done.name = "Done";
    done.hooks.push_back("TestRecorder");
    controller->states = {idle, done};
    controller->Link(nullptr);
    GameObject* obj = GameObject::Create("Still");
    auto* anim = obj->AddComponent<Animator>();
    anim->SetController(controller);
    const int first = Frame() + 1;
    Frames(c.steps);
    if (c.normalized < 0) {
      EXPECT_TRUE(anim->IsInState("Done")) << c.what;
      const std::string at = "@" + std::to_string(first + 30);  // 30 steps reach half of its second
      EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Done" + at, "update Done" + at})) << c.what;
    } else {
      EXPECT_TRUE(anim->IsInState("Idle")) << c.what;
      EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, c.normalized, 1e-4f) << c.what;
      EXPECT_EQ(Journal().size(), c.counted ? static_cast<size_t>(c.steps) : 0u) << c.what;
    }
    GameObject::Destroy(obj);
    Frames(1);
  }
}

// Resting animators are left out of the frame's steps until something could end their rest; all
// they do must come out as if they had been stepped every frame.
TEST_F(AnimatorTest, ARestingAnimatorKeepsItsTimeAndItsPlaceInTheOrder) {
  struct EnterExitHook : StateHook {
    void OnStateEnter(Animator&, const AnimatorStateInfo& s) override { Note("enter " + s.name); }
    void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Note("exit " + s.name); }
    bool WantsStateUpdate() const override { return false; }
  };
  StateHookRegistry::Register<EnterExitHook>("TestEnterExit");
  // "Idle" keys nothing and has no exit time (a rest); "Go" leaves it for "Done".
  auto rester = std::make_shared<AnimatorController>();
  rester->name = "rester";
  rester->parameters.push_back({"Go", AnimParamType::Trigger, 0});
  AnimationClip rest;
  rest.name = "Rest";
  rest.length = 1;
  rester->clips.push_back(rest);
  AnimatorState idle;
  idle.name = "Idle";
  idle.clip = "Rest";
  idle.loop = true;
  idle.hooks.push_back("TestEnterExit");
  AnimatorTransition go;
  go.to = "Done";
  go.conditions.push_back({"Go", ConditionMode::If, 0, -1});
  idle.transitions.push_back(go);
  AnimatorState done;
  done.name = "Done";
  done.hooks.push_back("TestEnterExit");
  rester->states = {idle, done};
  rester->Link(nullptr);

  // A clip whose event at 0.5 s sets "Go" on the resters it is given.
  struct Caller : Component {
    std::vector<Animator*> targets;
    bool OnMessage(std::string_view name, const MessageArg&) override {
      Note(std::string(name));
      for (Animator* a : targets) a->SetTrigger("Go");
      return true;
    }
  };
  auto caller = std::make_shared<AnimatorController>();
  caller->name = "caller";
  AnimationClip call;
  call.name = "Call";
  call.length = 1;
  call.events.push_back({0.5f, "Call", {}});
  caller->clips.push_back(call);
  AnimatorState calling;
  calling.name = "Calling";
  calling.clip = "Call";
  caller->states = {calling};
  caller->Link(nullptr);

  auto make = [&](const char* name, std::shared_ptr<AnimatorController> c) {
    auto* a = GameObject::Create(name)->AddComponent<Animator>();
    a->SetController(std::move(c));
    return a;
  };
  Animator* before = make("Before", rester);  // stepped before the caller in each frame
  Frames(1);  // rests from here on
  Animator* callerAnim = make("Caller", caller);
  Animator* after = make("After", rester);
  callerAnim->gameObject().AddComponent<Caller>()->targets = {before, after};
  // The caller's event comes on its 30th step: in that very step for the one after it in the
  // order, in the next for the one before it, as when every animator is visited every frame.
  Frames(40);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Idle@1", "enter Idle@2", "Call@31", "exit Idle@31",
                                                 "enter Done@31", "exit Idle@32", "enter Done@32"}));

  // Its time after a long rest, also over frames of changing length (as the window steps), is
  // the one that stepping every frame adds up.
  const float steps[] = {1.f / 60, 1.f / 60, 0.021f, 1.f / 60, 0.0137f};
  for (int kind = 0; kind < 2; ++kind) {
    Animator* a = make("Rester", rester);
    Frames(1);
    double expected = static_cast<double>(Runtime::Get().deltaTime);
    for (int i = 0; i < 700; ++i) {
      const float dt = kind == 0 ? 1.f / 60 : steps[static_cast<size_t>(i) % 5] * (1 + static_cast<float>(i % 7) / 50);
      Runtime::Get().Step(dt);
      expected += static_cast<double>(dt);
      if (i % 233 == 0) {
        EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, static_cast<float>(expected)) << kind << " step " << i;
      }
    }
    EXPECT_EQ(a->GetCurrentStateInfo().normalizedTime, static_cast<float>(expected)) << kind;
    // A speed change counts from where it is made.
    a->SetSpeed(2);
    Frames(3);
    expected += 3 * static_cast<double>(1.f / 60) * 2;
    EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, static_cast<float>(expected), 1e-6f) << kind;
    GameObject::Destroy(&a->gameObject());
    Frames(1);
  }
}

// Past its end a non-looping state holds its last pose from a note made once; each step must
// still write it over whatever else moved the object, fire the events left past the clip's end,
// and follow a keyed child that was replaced.
TEST_F(AnimatorTest, AFinishedStateHoldsItsLastPoseOverOtherWritersAndFiresWhatIsLeft) {
  auto controller = std::make_shared<AnimatorController>();
  controller->name = "held";
  for (const char* p : {"Again", "Drop", "Flash"}) controller->parameters.push_back({p, AnimParamType::Trigger, 0});
  AnimationClip pop;
  pop.name = "Pop";
  pop.length = 0.2f;
  pop.curves.push_back({"", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, 0.2f, 10)});
  pop.curves.push_back({"", AnimProperty::Alpha, AnimationCurve::Linear(0, 1, 0.2f, 0.5f)});
  pop.curves.push_back({"Eye", AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 0.2f, 3)});
  pop.events = {{0.2f, "AtEnd", {}}, {0.5f, "Late", {}}};
  AnimationClip drop;
  drop.name = "Drop";
  drop.length = 0.1f;
  drop.curves.push_back({"", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, 0.1f, -5)});
  AnimationClip flash;  // over before its first step ends
  flash.name = "Flash";
  flash.length = 0;
  flash.curves.push_back({"", AnimProperty::PositionX, AnimationCurve::Linear(0, 7, 1, 7)});
  flash.events = {{0, "Flashed", {}}};
  controller->clips = {pop, drop, flash};
  for (const char* name : {"Pop", "Drop", "Flash"}) {
    AnimatorState st;
    st.name = name;
    st.clip = name;
    controller->states.push_back(st);
    AnimatorTransition to;
    to.to = name;
    to.canTransitionToSelf = true;
    to.conditions.push_back({std::string(name) == "Pop" ? "Again" : name, ConditionMode::If, 0, -1});
    controller->anyState.push_back(to);
  }
  controller->Link(nullptr);

  // Moves the object and its eye every Update, before the animator step.
  struct Writer : Component {
    void Update() override {
      transform().localPosition.x = 99;
      GetComponent<FakeRenderer>()->color.a = 0.25f;
      if (Transform* eye = transform().Find("Eye")) eye->localPosition.y = 42;
    }
  };
  GameObject* obj = GameObject::Create("Held");
  GameObject::Create("Eye", obj);
  obj->AddComponent<EventRecorder>();
  auto* tint = obj->AddComponent<FakeRenderer>();
  obj->AddComponent<Writer>();
  auto* anim = obj->AddComponent<Animator>();
  anim->SetController(controller);
  auto eyeY = [&] { return obj->transform().Find("Eye")->localPosition.y; };
  const int first = Frame() + 1;
  auto at = [&](int step) { return "@" + std::to_string(first + step - 1); };

  Frames(11);
  EXPECT_LT(obj->transform().localPosition.x, 10);
  for (int step = 12; step <= 45; ++step) {  // held from its 12th step (0.2 s)
    Frames(1);
    ASSERT_EQ(obj->transform().localPosition.x, 10) << "step " << step;
    ASSERT_EQ(tint->color.a, 0.5f) << "step " << step;
    ASSERT_EQ(eyeY(), 3) << "step " << step;
  }
  // A new eye in place of the old one takes the held pose in the next step.
  GameObject::Destroy(&obj->transform().Find("Eye")->gameObject());
  GameObject::Create("Eye", obj);
  Frames(1);
  EXPECT_EQ(eyeY(), 3);
  // So does a new colour target in place of the old.
  GameObject::Destroy(tint);
  tint = obj->AddComponent<FakeRenderer>();
  Frames(1);
  EXPECT_EQ(tint->color.a, 0.5f);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"AtEnd" + at(12), "Late" + at(30)}));

  // Entered again it plays and fires again; another finished state holds its own pose; a state
  // over within its first step still fires its event at 0.
  Journal().clear();
  const int again = Frame() + 1;
  anim->SetTrigger("Again");
  Frames(1);
  EXPECT_EQ(obj->transform().localPosition.x, pop.curves[0].curve.Evaluate(1.f / 60));
  Frames(40);
  EXPECT_EQ(obj->transform().localPosition.x, 10);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"AtEnd@" + std::to_string(again + 11), "Late@" + std::to_string(again + 29)}));
  anim->SetTrigger("Drop");
  Frames(10);
  EXPECT_EQ(obj->transform().localPosition.x, -5);
  anim->SetTrigger("Flash");
  Journal().clear();
  Frames(3);
  EXPECT_EQ(obj->transform().localPosition.x, 7);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"Flashed@" + std::to_string(Frame() - 2)}));
}

// A finished state holding its pose on its own object's fields writes them straight each step,
// yet still leaves as any state does: by its exit time, by Play, by a trigger.
TEST_F(AnimatorTest, AFinishedStateHoldingItsOwnFieldsLeavesByExitTimePlayOrTrigger) {
  enum class Leave { ExitTime, Play, Trigger };
  const struct Case {
    const char* name;
    Leave how;
    int leavesAt;  // the step that plays Next
  } cases[] = {
      {"exit time", Leave::ExitTime, 19},  // normalized 3 of a 0.1 s clip, seen at the start of a step
      {"Play", Leave::Play, 20},
      {"trigger", Leave::Trigger, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "held fields";
    controller->parameters.push_back({"Go", AnimParamType::Trigger, 0});
    AnimationClip pop;
    pop.name = "Pop";
    pop.length = 0.1f;  // held from its 6th step
    pop.curves.push_back({"", AnimProperty::ScaleX, AnimationCurve::Linear(0, 0, 0.1f, 2)});
    pop.curves.push_back({"", AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 0.1f, 3)});
    AnimationClip next;
    next.name = "Next";
    next.length = 1;
    next.curves.push_back({"", AnimProperty::ScaleX, AnimationCurve::Linear(0, 5, 1, 5)});
    controller->clips = {pop, next};
    AnimatorState popState;
    popState.name = "Pop";
    popState.clip = "Pop";
    AnimatorTransition out;
    out.to = "Next";
    if (c.how == Leave::ExitTime) {
      out.hasExitTime = true;
      out.exitTime = 3;
    } else {
      out.conditions.push_back({"Go", ConditionMode::If, 0, -1});
    }
    popState.transitions.push_back(out);
    AnimatorState nextState;
    nextState.name = "Next";
    nextState.clip = "Next";
    controller->states = {popState, nextState};
    controller->Link(nullptr);
    GameObject* obj = GameObject::Create("Obj");
    auto* anim = obj->AddComponent<Animator>();
    anim->SetController(controller);
    for (int step = 1; step < c.leavesAt; ++step) {
      obj->transform().localScale.x = 7;  // put back by each held step
      Frames(1);
      if (step >= 6) ASSERT_EQ(obj->transform().localScale.x, 2) << "step " << step;
    }
    if (c.how == Leave::Play) anim->Play("Next");
    if (c.how == Leave::Trigger) anim->SetTrigger("Go");
    obj->transform().localScale.x = 7;
    Frames(1);
    EXPECT_TRUE(anim->IsInState("Next"));
    EXPECT_EQ(obj->transform().localScale.x, 5);
  }
}

// Each property a curve keys lands on its own field and nowhere else, on the animated object and
// on a child, while the clip plays and while its finished state holds the last pose over a
// writer that puts every field back each frame.
TEST_F(AnimatorTest, EachKeyedPropertyWritesOnlyItsOwnField) {
  struct Fields {
    Vec3 position, scale;
    float rotation;
    Color color;
    bool operator==(const Fields&) const = default;
  };
  auto read = [](GameObject& g) {
    const Transform& t = g.transform();
    return Fields{t.localPosition, t.localScale, t.localRotation, g.GetComponent<FakeRenderer>()->color};
  };
  const Fields plain{{1, 2, 0}, {1, 1, 1}, 0, Color::White()};
  // Puts every field of the object and its child back before each animator step.
  struct Reset : Component {
    Fields plain;
    void Update() override {
      for (GameObject* g : {&gameObject(), &transform().Find("Kid")->gameObject()}) {
        g->transform().localPosition = plain.position;
        g->transform().localScale = plain.scale;
        g->transform().localRotation = plain.rotation;
        g->GetComponent<FakeRenderer>()->color = plain.color;
      }
    }
  };
  const float v = 0.375f;
  struct Case {
    AnimProperty property;
    std::function<void(Fields&)> expect;
  } cases[] = {
      {AnimProperty::PositionX, [&](Fields& f) { f.position.x = v; }},
      {AnimProperty::PositionY, [&](Fields& f) { f.position.y = v; }},
      {AnimProperty::Rotation, [&](Fields& f) { f.rotation = v; }},
      {AnimProperty::ScaleX, [&](Fields& f) { f.scale.x = v; }},
      {AnimProperty::ScaleY, [&](Fields& f) { f.scale.y = v; }},
      {AnimProperty::ColorR, [&](Fields& f) { f.color.r = v; }},
      {AnimProperty::ColorG, [&](Fields& f) { f.color.g = v; }},
      {AnimProperty::ColorB, [&](Fields& f) { f.color.b = v; }},
      {AnimProperty::ColorA, [&](Fields& f) { f.color.a = v; }},
      {AnimProperty::Alpha, [&](Fields& f) { f.color.a = v; }},
  };
  for (const Case& c : cases)
    for (const char* path : {"", "Kid"}) {
      Runtime::Reset();
      auto controller = std::make_shared<AnimatorController>();
      controller->name = "fields";
      AnimationClip clip;
      clip.name = "Key";
      clip.length = 0.05f;  // held from its 3rd step
      clip.curves.push_back({path, c.property, AnimationCurve({{0, v, 0, 0}})});
      controller->clips = {clip};
      AnimatorState st;
      st.name = "Key";
      st.clip = "Key";
      controller->states.push_back(st);
      controller->Link(nullptr);
      GameObject* obj = GameObject::Create("Obj");
      GameObject* kid = GameObject::Create("Kid", obj);
      obj->AddComponent<FakeRenderer>();
      kid->AddComponent<FakeRenderer>();
      obj->AddComponent<Reset>()->plain = plain;
      obj->AddComponent<Animator>()->SetController(controller);
      Fields keyed = plain;
      c.expect(keyed);
      GameObject& target = path[0] ? *kid : *obj;
      GameObject& other = path[0] ? *obj : *kid;
      for (int step = 1; step <= 5; ++step) {
        Frames(1);
        EXPECT_EQ(read(target), keyed) << static_cast<int>(c.property) << " '" << path << "' step " << step;
        EXPECT_EQ(read(other), plain) << static_cast<int>(c.property) << " '" << path << "' step " << step;
      }
    }
}
