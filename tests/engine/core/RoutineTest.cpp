// Routine waits, nesting, stopping and their death with the owner.
#include <gtest/gtest.h>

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
