// Routine waits, nesting, stopping and their death with the owner.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Runtime.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Reset();
    host = GameObject::Create("Host")->AddComponent<Host>();
  }
  void TearDown() override { Runtime::Reset(); }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
  uint64_t Frame() { return Runtime::Get().frameCount(); }
  Host* host = nullptr;
};

Routine Seconds(float s, uint64_t* doneFrame) {
  co_await WaitSeconds(s);
  *doneFrame = Runtime::Get().frameCount();
}

Routine Counter(int* n) {
  for (;;) {
    ++*n;
    co_await NextFrame();
  }
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child start");
  co_await NextFrame();
  co_await NextFrame();
  log->push_back("child end");
}

Routine ParentOf(std::vector<std::string>* log) {
  log->push_back("parent start");
  co_await Child(log);
  log->push_back("parent resumed");
}

Routine Instant(std::vector<std::string>* log) {
  log->push_back("instant");
  co_return;
}

Routine ParentOfInstant(std::vector<std::string>* log) {
  co_await Instant(log);
  log->push_back("after instant");
}

}  // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitAndResumesEachFrame) {
  int n = 0;
  host->StartCoroutine(Counter(&n));
  EXPECT_EQ(n, 1);
  Steps(3);
  EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, SecondsWaitCountsFixedFloatSteps) {
  struct Case { float seconds; uint64_t frames; };
  for (Case c : {Case{0.1f, 6}, Case{1.0f, 60}, Case{0.0f, 1}, Case{0.05f, 3}}) {
    uint64_t done = 0, start = Frame();
    host->StartCoroutine(Seconds(c.seconds, &done));
    Steps(static_cast<int>(c.frames) + 2);
    EXPECT_EQ(done - start, c.frames) << c.seconds << " s";
  }
}

TEST_F(RoutineTest, ConditionsAndEndOfFrame) {
  bool flag = false;
  int resumed = 0;
  auto until = [&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    ++resumed;
  };
  host->StartCoroutine(until());
  Steps(5);
  EXPECT_EQ(resumed, 0);
  flag = true;
  Steps(1);
  EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, AwaitingARoutineResumesTheCallerWhenItEnds) {
  std::vector<std::string> log;
  host->StartCoroutine(ParentOf(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  Steps(1);
  EXPECT_EQ(log.size(), 2u);
  Steps(1);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end", "parent resumed"}));
  EXPECT_EQ(Runtime::Get().RoutineCount(), 0u);
  log.clear();
  host->StartCoroutine(ParentOfInstant(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"instant", "after instant"}));
}

TEST_F(RoutineTest, StopsWithItsOwnerAndOnRequest) {
  int a = 0, b = 0, c = 0;
  auto h = host->StartCoroutine(Counter(&a));
  GameObject* other = GameObject::Create("Other");
  auto* otherHost = other->AddComponent<Host>();
  otherHost->StartCoroutine(Counter(&b));
  GameObject* third = GameObject::Create("Third");
  third->AddComponent<Host>()->StartCoroutine(Counter(&c));
  Steps(1);
  host->StopCoroutine(h);
  GameObject::Destroy(other);
  third->SetActive(false);
  Steps(3);
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 3) << "ran in the frame it was destroyed, then stopped";
  EXPECT_EQ(c, 2);
  third->SetActive(true);
  Steps(2);
  EXPECT_EQ(c, 2) << "switching back on does not revive a routine";
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDeactivateItsObjectSafely) {
  int after = 0;
  auto selfStop = [&]() -> Routine {
    co_await NextFrame();
    host->gameObject().SetActive(false);
    ++after;  // the rest of this step still runs
    co_await NextFrame();
    ++after;
  };
  host->StartCoroutine(selfStop());
  Steps(4);
  EXPECT_EQ(after, 1);
  EXPECT_EQ(Runtime::Get().RoutineCount(), 0u);
}

TEST_F(RoutineTest, CannotStartOnAnInactiveObject) {
  host->gameObject().SetActive(false);
  int n = 0;
  EXPECT_FALSE(host->StartCoroutine(Counter(&n)));
  EXPECT_EQ(n, 0);
}

TEST_F(RoutineTest, ARoutineOrAConditionMayStopOrStartOthersMidPass) {
  int a = 0, c = 0, d = 0, e = 0;
  RoutineHandle later, last;
  // On its second step, stops a routine further on and starts a new one.
  auto stopper = [&]() -> Routine {
    for (;;) {
      if (++a == 2) {
        host->StopCoroutine(later);
        host->StartCoroutine(Counter(&d));
      }
      co_await NextFrame();
    }
  };
  // Its condition, asked on frame 3, stops the last routine.
  auto condition = [&]() -> Routine {
    co_await WaitUntil([&] {
      if (Frame() == 3) host->StopCoroutine(last);
      return false;
    });
  };
  host->StartCoroutine(stopper());
  host->StartCoroutine(condition());
  later = host->StartCoroutine(Counter(&c));
  last = host->StartCoroutine(Counter(&e));
  Steps(1);
  EXPECT_EQ(std::vector<int>({a, c, d, e}), std::vector<int>({2, 1, 1, 2}))
      << "the stopped one did not run again; the new one ran to its first wait only";
  Steps(2);
  EXPECT_EQ(std::vector<int>({a, c, d, e}), std::vector<int>({4, 1, 3, 3}));
  EXPECT_EQ(Runtime::Get().RoutineCount(), 3u);
}

namespace {

Routine Every(WaitKind kind, float seconds, std::function<bool()> pred, std::string name,
              std::vector<std::string>* log) {
  for (;;) {
    switch (kind) {
      case WaitKind::Seconds: co_await WaitSeconds(seconds); break;
      case WaitKind::SecondsRealtime: co_await WaitSecondsRealtime(seconds); break;
      case WaitKind::Until: co_await WaitUntil(pred); break;
      case WaitKind::EndOfFrame: co_await WaitEndOfFrame(); break;
      default: co_await NextFrame(); break;
    }
    log->push_back(name);
  }
}

// Sets a flag when the routine's frame is destroyed, whichever way it ends.
struct Gone {
  bool* flag;
  ~Gone() { *flag = true; }
};
Routine SleepsLong(bool* gone) {
  Gone g{gone};
  co_await WaitSeconds(100.f);
}

}  // namespace

// Routines waiting for time are not looked at until they are due; when due, they still resume
// in start order among the routines waiting for a frame or a condition, as each frame's log shows.
TEST_F(RoutineTest, RoutinesResumeInStartOrderWhateverTheyWaitFor) {
  struct Case {
    const char* name;
    WaitKind kind;
    float seconds;
    int every;  // resumes on frames that are multiples of this
  };
  const Case cases[] = {
      {"six", WaitKind::Seconds, 0.1f, 6},           {"next", WaitKind::NextFrame, 0, 1},
      {"three", WaitKind::Seconds, 0.05f, 3},        {"even", WaitKind::Until, 0, 2},
      {"end", WaitKind::EndOfFrame, 0, 1},           {"real", WaitKind::SecondsRealtime, 0.05f, 3},
      {"zero", WaitKind::Seconds, 0.f, 1},           {"two", WaitKind::Seconds, 1.f / 30.f, 2},
  };
  std::vector<std::string> log;
  for (const Case& c : cases)
    host->StartCoroutine(Every(c.kind, c.seconds, [this] { return Frame() % 2 == 0; }, c.name, &log));
  for (int frame = 1; frame <= 13; ++frame) {
    std::vector<std::string> expected;
    for (const Case& c : cases)
      if (c.kind != WaitKind::EndOfFrame && frame % c.every == 0) expected.push_back(c.name);
    expected.push_back("end");
    log.clear();
    Steps(1);
    EXPECT_EQ(log, expected) << "frame " << frame;
  }
}

// A routine stopped while it sleeps, or stopped mid-pass once it is due, never resumes; one
// started on the frame a sleeper comes due waits for the next frame.
TEST_F(RoutineTest, ASleepingRoutineStoppedBeforeOrWhenDueNeverResumes) {
  std::vector<std::string> log;
  RoutineHandle due, early;
  auto stopper = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      if (Frame() == 3) {
        host->StopCoroutine(due);
        host->StartCoroutine(Every(WaitKind::Seconds, 0.f, {}, "new", &log));
      }
    }
  };
  host->StartCoroutine(stopper());
  due = host->StartCoroutine(Every(WaitKind::Seconds, 0.05f, {}, "due", &log));
  early = host->StartCoroutine(Every(WaitKind::Seconds, 0.05f, {}, "early", &log));
  host->StopCoroutine(early);
  Steps(3);
  EXPECT_EQ(log, std::vector<std::string>{});
  Steps(1);
  EXPECT_EQ(log, std::vector<std::string>{"new"});
  EXPECT_EQ(Runtime::Get().RoutineCount(), 2u);
}

// However its owner goes, a sleeping routine ends in the very pass it would if it were looked at
// every pass: the frame pass, or the end-of-frame pass when its owner went after the first.
TEST_F(RoutineTest, ASleepingRoutineEndsWithItsOwnerInThatFramesNextPass) {
  struct LateHook : Component {
    std::function<void()> late;
    void LateUpdate() override {
      if (late) std::exchange(late, {})();
    }
  };
  struct Case {
    const char* how;
    std::function<void(Host*)> end;  // takes the owner away, outside any pass
    bool inLateUpdate;
  };
  auto& rt = Runtime::Get();
  const Case cases[] = {
      {"destroyed", [](Host* h) { GameObject::Destroy(&h->gameObject()); }, false},
      {"switched off", [](Host* h) { h->gameObject().SetActive(false); }, false},
      {"renewed", [](Host* h) { h->RenewIdentity(); }, false},
      {"renewed after the frame pass", [](Host* h) { h->RenewIdentity(); }, true},
      {"component destroyed", [](Host* h) { GameObject::Destroy(h); }, false},
  };
  for (const Case& c : cases) {
    auto* owner = GameObject::Create(c.how)->AddComponent<Host>();
    bool gone = false;
    RoutineHandle h = owner->StartCoroutine(SleepsLong(&gone));
    Steps(1);
    ASSERT_TRUE(rt.IsRoutineRunning(h)) << c.how;
    auto* hook = GameObject::Create("hook")->AddComponent<LateHook>();
    if (c.inLateUpdate) hook->late = [&] { c.end(owner); };
    else c.end(owner);
    Steps(1);
    EXPECT_FALSE(rt.IsRoutineRunning(h)) << c.how;
    EXPECT_TRUE(gone) << c.how;
  }
  // A routine started under an owner that is already off is ended by the next pass too.
  auto* off = GameObject::Create("off")->AddComponent<Host>();
  off->gameObject().SetActive(false);
  bool gone = false;
  RoutineHandle child = rt.StartChildRoutine(off, SleepsLong(&gone), 0);
  ASSERT_TRUE(rt.IsRoutineRunning(child));
  Steps(1);
  EXPECT_FALSE(rt.IsRoutineRunning(child));
  EXPECT_TRUE(gone);
}

// A wait counts from the frame it began in: a routine started in an Update (before this frame's
// routine pass) waiting a frame, no seconds or a condition that already holds goes on in the next
// frame's pass, not in this one's.
TEST_F(RoutineTest, AWaitBegunInAnUpdateIsNotOverInThatFramesPass) {
  struct Starter : Component {
    std::function<Routine()> make;
    uint64_t at = 0;
    void Update() override {
      if (Runtime::Get().frameCount() == at) StartCoroutine(make());
    }
  };
  uint64_t resumedAt = 0;
  auto after = [&](std::function<detail::WaitAwaiter()> wait) {
    return [&resumedAt, wait]() -> Routine {
      co_await wait();
      resumedAt = Runtime::Get().frameCount();
    };
  };
  struct Case {
    const char* name;
    std::function<detail::WaitAwaiter()> wait;
  };
  const Case cases[] = {
      {"a frame", [] { return NextFrame(); }},
      {"no seconds", [] { return WaitSeconds(0); }},
      {"a condition that holds", [] { return WaitUntil([] { return true; }); }},
      {"a condition that is over", [] { return WaitWhile([] { return false; }); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    starter->make = after(c.wait);
    starter->at = Frame() + 2;
    resumedAt = 0;
    Steps(4);
    EXPECT_EQ(resumedAt, starter->at + 1);
  }
}

// A routine whose owner takes a new identity while the routine pass runs (in its own step, or in
// an earlier routine's) is never resumed again: it ends in that pass or the next, though it was
// waiting for a frame where it stood.
TEST_F(RoutineTest, ARoutineWhoseOwnerIsRenewedMidPassIsNotResumedAgain) {
  struct Case {
    const char* how;
    bool byItself;
  };
  const Case cases[] = {{"renewed by itself", true}, {"renewed by an earlier routine", false}};
  auto& rt = Runtime::Get();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto* owner = GameObject::Create(c.how)->AddComponent<Host>();
    int steps = 0;
    const uint64_t renewAt = Frame() + 2;
    auto renewer = [&]() -> Routine {
      for (;;) {
        co_await NextFrame();
        if (Frame() == renewAt) owner->RenewIdentity();
      }
    };
    auto counted = [&]() -> Routine {
      for (;;) {
        ++steps;
        if (c.byItself && Frame() == renewAt) owner->RenewIdentity();
        co_await NextFrame();
      }
    };
    RoutineHandle earlier = c.byItself ? RoutineHandle{} : host->StartCoroutine(renewer());
    RoutineHandle h = owner->StartCoroutine(counted());
    Steps(2);
    const int at = steps;
    Steps(2);
    EXPECT_EQ(steps, at) << "no step after the one that saw its owner renewed";
    EXPECT_FALSE(rt.IsRoutineRunning(h));
    if (earlier) rt.StopRoutine(earlier);
  }
}
