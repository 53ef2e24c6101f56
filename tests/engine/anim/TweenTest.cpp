/*
 * Drives the tween system through a process-wide runtime stepped by hand and checks results by
 * frame number and final value. Each test builds tweens or sequences, steps the runtime, then
 * reads object transforms, callback counters or the tween manager's own queries. Default steps are
 * 1/60 s, so 0.1 s means 6 frames; expected frame numbers follow from that. Tweens live in the
 * shared manager, which is why tests keep handles for tweens that may have ended and why state is
 * reset around each test.
 */
#include "engine/anim/Tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/TweenSequence.h"
#include "engine/anim/Tweener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // Resetting puts the frame counter back to zero, so a callback can compare Frame() with an
  // absolute number.
  void SetUp() override { Runtime::Reset(); }
  // Some tests finish with tweens still running whose callbacks capture locals by reference;
  // resetting here drops them before another test steps a frame.
  void TearDown() override { Runtime::Reset(); }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Runtime::Get().Step();
  }
  // Read inside a callback, this already counts the step in progress: a 0.2 s tween completes with
  // Frame() at 12, not 11.
  static int Frame() { return static_cast<int>(Runtime::Get().frameCount()); }
};

TEST_F(TweenTest, MoveEndsOnItsLastFrameAtTheEndPoint) {
  auto* obj = GameObject::Create("Block");
  int completions = 0, completedOn = 0;
  Tween::Move(obj, {3, 4, 0}, 0.2f).OnComplete([&] {
    ++completions;
    completedOn = Frame();
  });
  // 0.2 s is 12 steps. Stopping at 11 catches a tween that ends a frame early; the next step must
  // land exactly on the end point, without rounding error.
  Frames(11);
  EXPECT_EQ(completions, 0);
  EXPECT_NE(obj->transform().position(), (Vec3{3, 4, 0}));
  Frames(1);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(completedOn, 12);
  EXPECT_EQ(obj->transform().position(), (Vec3{3, 4, 0}));
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(Tweener::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, DelayEaseLoopsAndTimeScale) {
  struct Case {
    const char* what;
    float delay;
    int loops;
    LoopType type;
    float timeScale;
    int endFrame;
    // Expected end frames: a 0.05 s delay adds 3 frames to the 6 of the move, giving 9; two loops
    // take 2 x 6 = 12; at half time scale each step advances 1/120 s, so 0.1 s also takes 12. The
    // second yoyo loop runs backwards, hence endX 0.
    float endX;
  } cases[] = {
      {"plain", 0, 1, LoopType::Restart, 1, 6, 1},
      {"delay", 0.05f, 1, LoopType::Restart, 1, 9, 1},
      {"two restart loops", 0, 2, LoopType::Restart, 1, 12, 1},
      {"two yoyo loops end at the start", 0, 2, LoopType::Yoyo, 1, 12, 0},
      {"half time scale", 0, 1, LoopType::Restart, 0.5f, 12, 1},
  };
  for (const auto& c : cases) {
    // Reset comes first so that endFrame counts from zero for each case and the time scale is set
    // on the runtime the case will use.
    Runtime::Reset();
    Runtime::Get().timeScale = c.timeScale;
    auto* obj = GameObject::Create("o");
    int doneOn = 0;
    Tween::MoveLocal(obj, {1, 0, 0}, 0.1f).SetDelay(c.delay).SetLoops(c.loops, c.type).SetEase(Ease::Linear).OnComplete([&] {
      doneOn = Frame();
    });
    // Well past the longest case of 12 frames, so endX also shows that the value stays put after
    // completion.
    Frames(30);
    EXPECT_EQ(doneOn, c.endFrame) << c.what;
    EXPECT_FLOAT_EQ(obj->transform().localPosition.x, c.endX) << c.what;
  }
}

TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
  auto* obj = GameObject::Create("o");
  Tween::MoveLocal(obj, {10, 0, 0}, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear);
  Frames(3);
  obj->transform().localPosition = {4, 0, 0};  // moved by someone else during the delay
  Frames(3);                                 // delay over at frame 6: starts from 4
  Frames(3);                                 // half way
  // Half way from 4 to 10 is 7. Had the start been read at creation, the tween would run from 0
  // and give 5 here.
  EXPECT_NEAR(obj->transform().localPosition.x, 7, 1e-4);
}

TEST_F(TweenTest, ValueColourPathAndCustomCurve) {
  float v = 0;
  Color c = Color::White();
  auto* obj = GameObject::Create("o");
  // The address identifies the tween's target; the value itself passes through the getter and
  // setter. From 0 to 2 over 6 frames, it is 1 at frame 3.
  Tween::Value(&v, [&] { return v; }, [&](float x) { v = x; }, 2, 0.1f).SetEase(Ease::Linear);
  Tween::Fade(&c, [&] { return c; }, [&](Color x) { c = x; }, 0, 0.1f);
  // Two legs of length 1 share 12 frames: frame 3 is a quarter of the path, x = 0.5; frame 6 is
  // the corner; frame 12 is the end.
  Tween::MovePath(obj, {{1, 0, 0}, {1, 1, 0}}, 0.2f, true).SetEase(Ease::Linear);
  // The curve is 0 at both ends and 1 in the middle, so the eased progress finishes at 0 and the
  // scale returns to 1 although the tween's end value is 3.
  AnimationCurve punch({{0, 0, 0, 0}, {0.5f, 1, 0, 0}, {1, 0, 0, 0}});
  Tween::Scale(GameObject::Create("s"), 3.f, 0.1f).SetEase(punch);
  Frames(3);
  EXPECT_NEAR(v, 1, 1e-4);
  EXPECT_NEAR(obj->transform().localPosition.x, 0.5f, 1e-4);
  Frames(3);
  EXPECT_FLOAT_EQ(v, 2);
  EXPECT_EQ(c, (Color{1, 1, 1, 0}));
  EXPECT_NEAR(obj->transform().localPosition.x, 1, 1e-4);  // at the corner
  EXPECT_NEAR(obj->transform().localPosition.y, 0, 1e-4);
  Frames(6);
  EXPECT_EQ(obj->transform().localPosition, (Vec3{1, 1, 0}));
  auto* s = GameObject::Find("s");
  EXPECT_FLOAT_EQ(s->transform().localScale.x, 1);  // the punch curve comes back to the start
}

TEST_F(TweenTest, SequencePlaysPartsIntervalsJoinsAndCallbacksInOrder) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  std::vector<std::string> log;
  // Stamps each entry with its frame, so the one comparison below checks both order and timing.
  auto note = [&](const std::string& what) { log.push_back(what + "@" + std::to_string(Frame())); };
  auto& seq = TweenSequence::Create();
  seq.Append(Tween::MoveLocal(a, {1, 0, 0}, 0.1f).OnComplete([&] { note("a"); }))
      .Join(Tween::MoveLocal(b, {0, 1, 0}, 0.2f).OnComplete([&] { note("b"); }))
      .AppendInterval(0.05f)
      .AppendCallback([&] { note("call"); })
      .Append(Tween::MoveLocal(a, {2, 0, 0}, 0.1f).OnComplete([&] { note("a2"); }))
      .Insert(0.05f, Tween::DelayedCall(0, [&] { note("inserted"); }))
      .OnComplete([&] { note("seq"); });
  // 0.1 + 0.05 + 0.1. The joined 0.2 s move runs alongside and ends before 0.25, so it adds
  // nothing. The inserted call sits at an absolute 0.05 s, which is why it is logged first though
  // added last.
  EXPECT_FLOAT_EQ(seq.duration(), 0.25f);
  EXPECT_EQ(seq.target().id, a);  // taken from the first part
  Frames(20);
  // a ends 0.1 (frame 6); b joined it and ends 0.2 (12); the interval follows a, not b: the
  // callback is at 0.15 (9); a2 runs 0.15 to 0.25, starting where the first move ended.
  EXPECT_EQ(log, (std::vector<std::string>{"inserted@3", "a@6", "call@9", "b@12", "a2@15", "seq@15"}));
  EXPECT_EQ(a->transform().localPosition, (Vec3{2, 0, 0}));
  EXPECT_EQ(b->transform().localPosition, (Vec3{0, 1, 0}));
}

TEST_F(TweenTest, LongFrameFiresEverySequenceCallbackInOrder) {
  std::vector<int> order;
  auto& seq = TweenSequence::Create();
  seq.AppendCallback([&] { order.push_back(1); })
      .AppendInterval(0.1f)
      .AppendCallback([&] { order.push_back(2); })
      .AppendInterval(0.1f)
      .AppendCallback([&] { order.push_back(3); });
  // Taken while the sequence is alive; afterwards the handle is the way to ask about it, since the
  // reference may no longer be used.
  TweenHandle h = seq.handle();
  // One step passes the callbacks at 0, 0.1 and 0.2 s together; none may be skipped or reordered.
  Runtime::Get().Step(1.0f);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(Tweener::Get().Find(h), nullptr);
}

TEST_F(TweenTest, KillPauseAndPlayByTarget) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int done = 0;
  Tween::MoveLocal(a, {1, 0, 0}, 0.1f).OnComplete([&] { ++done; });
  Tween::Scale(a, 2.f, 0.1f).OnComplete([&] { ++done; });
  Tween::MoveLocal(b, {1, 0, 0}, 0.1f).OnComplete([&] { ++done; });
  // A plain address works as a target. This variable is never read or written by the tween: the
  // getter returns a constant and the setter discards its argument.
  int key = 0;
  Tween::Value(&key, [] { return 0.f; }, [](float) {}, 1, 0.1f).OnComplete([&] { ++done; });
  Frames(2);
  // Pause and Kill return how many tweens they matched: one on the key, two on a.
  EXPECT_EQ(Tweener::Get().Pause(&key), 1);
  EXPECT_EQ(Tweener::Get().Kill(a), 2);
  EXPECT_FALSE(Tweener::Get().IsTweening(a));
  // A plain kill leaves the object where the last step put it, here part of the way along, and
  // calls no completion.
  Vec3 frozen = a->transform().localPosition;
  Frames(10);
  EXPECT_EQ(done, 1);  // only b's
  EXPECT_EQ(a->transform().localPosition, frozen);
  EXPECT_TRUE(Tweener::Get().IsTweening(&key));
  Tweener::Get().Play(&key);
  // Two of the key tween's 6 frames ran before the pause and paused frames do not count, so 4 more
  // finish it.
  Frames(4);
  EXPECT_EQ(done, 2);

  Tween::MoveLocal(b, {5, 0, 0}, 1).OnComplete([&] { ++done; });
  Tweener::Get().Kill(b, true);  // complete: jump to the end and call back
  // Checked without stepping a frame: completing through Kill moves the object and runs the
  // callback before it returns.
  EXPECT_EQ(b->transform().localPosition, (Vec3{5, 0, 0}));
  EXPECT_EQ(done, 3);
  Tween::MoveLocal(b, {6, 0, 0}, 1);
  Tweener::Get().KillAll();
  Frames(1);
  EXPECT_EQ(Tweener::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, DestroyedTargetStopsSilently) {
  auto* obj = GameObject::Create("o");
  int done = 0, updates = 0;
  Tween& t = Tween::MoveLocal(obj, {1, 0, 0}, 0.2f).OnComplete([&] { ++done; }).OnUpdate([&] { ++updates; });
  TweenHandle h = t.handle();
  auto& seq = TweenSequence::Create();
  // A sequence takes its target from its first part, so destroying obj has to end the whole
  // sequence too, without its completion callback.
  seq.Append(Tween::Scale(obj, 2.f, 0.2f)).OnComplete([&] { ++done; });
  Frames(3);
  EXPECT_EQ(updates, 3);
  GameObject::Destroy(obj);
  Frames(20);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(Tweener::Get().Find(h), nullptr);
  EXPECT_EQ(Tweener::Get().ActiveCount(), 0u);
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweens) {
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  int startedOn = 0, bDone = 0;
  Tween::MoveLocal(b, {1, 0, 0}, 0.5f).OnComplete([&] { ++bDone; });
  // This callback kills and creates tweens while the manager is in the middle of its step, so the
  // manager must tolerate its set of tweens changing then.
  Tween::MoveLocal(a, {1, 0, 0}, 0.1f).OnComplete([&] {
    Tweener::Get().Kill(b);
    Tweener::Get().Kill(a);  // itself, already complete: harmless
    Tween::MoveLocal(a, {0, 0, 0}, 0.1f).OnStart([&] { startedOn = Frame(); });
    Tweener::Get().CallNextUpdate([&] { a->SetName("next@" + std::to_string(Frame())); });
  });
  Frames(20);
  EXPECT_EQ(startedOn, 7);  // made inside the frame-6 step: starts in the next frame
  EXPECT_EQ(a->name(), "next@7");
  EXPECT_EQ(bDone, 0);
  EXPECT_EQ(a->transform().localPosition, (Vec3{0, 0, 0}));
}

// What a tween's callbacks hold (a piece, an effect) is let go at the end of the tween step in
// which the tween ended, however it ended; a tween handed to a sequence lives on in it.
TEST_F(TweenTest, AnEndedTweenLetsGoOfItsCallbacksAtTheEndOfThatStep) {
  enum class End { Completes, KilledByHandle, KilledByTarget, TargetDestroyed, KilledBeforeItsFirstStep, InSequence };
  const struct Case {
    const char* name;
    End how;
  } cases[] = {
      {"completes", End::Completes},
      {"killed by handle", End::KilledByHandle},
      {"killed by target", End::KilledByTarget},
      {"its object destroyed", End::TargetDestroyed},
      {"killed before its first step", End::KilledBeforeItsFirstStep},
      {"handed to a sequence", End::InSequence},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Reset();
    auto* obj = GameObject::Create("o");
    // Keeps one tween active, so the release checked below cannot depend on the manager running
    // empty.
    Tween::MoveLocal(GameObject::Create("other"), {1, 0, 0}, 1);  // keeps running throughout
    auto held = std::make_shared<int>(1);
    std::weak_ptr<int> watch = held;
    Tween& t = Tween::MoveLocal(obj, {1, 0, 0}, 0.1f).OnComplete([held] { (void)held; });
    // The callback's copy is now the last owner, so watch expires exactly when the callback is
    // destroyed.
    held.reset();
    TweenSequence* seq = nullptr;
    // The 10 s interval keeps the sequence running long after the checks.
    if (c.how == End::InSequence) seq = &TweenSequence::Create().Append(t).AppendInterval(10);
    if (c.how == End::KilledBeforeItsFirstStep) t.Kill();
    Frames(3);
    // At 3 of 6 frames, the tween killed up front is the one case that has released its callback.
    EXPECT_EQ(watch.expired(), c.how == End::KilledBeforeItsFirstStep);
    // t may be used here because in this case the tween is still running; once a tween has been
    // swept, its reference must not be touched.
    if (c.how == End::KilledByHandle) Tweener::Get().Kill(t.handle());
    if (c.how == End::KilledByTarget) Tweener::Get().Kill(obj);
    if (c.how == End::TargetDestroyed) GameObject::Destroy(obj);
    // The killed and destroyed cases need one step, because the release happens at the end of a
    // tween step rather than inside Kill or Destroy.
    const int steps = c.how == End::Completes ? 3 : 1;  // done on its 6th step
    Frames(steps);
    EXPECT_EQ(watch.expired(), c.how != End::InSequence);
    if (seq) {
      EXPECT_TRUE(seq->isActive());
      Frames(1);
      EXPECT_FALSE(watch.expired());
    }
  }
}

TEST_F(TweenTest, CapacityOnlyReservesAndResetClears) {
  Tweener::Get().SetCapacity(500);
  EXPECT_GE(Tweener::Get().capacity(), 500u);
  // 600 exceeds the reserved 500 on purpose: capacity is no upper limit. New tweens count as
  // active before any step.
  for (int i = 0; i < 600; ++i) Tween::DelayedCall(1, [] {});
  EXPECT_EQ(Tweener::Get().ActiveCount(), 600u);
  Runtime::Reset();
  EXPECT_EQ(Tweener::Get().ActiveCount(), 0u);
  int fired = 0;
  Tween::DelayedCall(0.05f, [&] { ++fired; });  // the new runtime gets the system again
  Frames(3);
  EXPECT_EQ(fired, 1);
}

}  // namespace

namespace {

// Handles of finished tweens answer nothing, even once newer tweens have taken their places.
TEST_F(TweenTest, AnOldHandleNeverReachesANewerTween) {
  std::vector<TweenHandle> old;
  for (int i = 0; i < 4; ++i) old.push_back(Tween::DelayedCall(0.f, [] {}).handle());
  Frames(2);  // done and swept
  int calls = 0;
  std::vector<TweenHandle> fresh;
  // Six new tweens against four ended ones, so freed places get reused. The handles must still
  // differ, or an old one would find or kill a newer tween.
  for (int i = 0; i < 6; ++i) fresh.push_back(Tween::DelayedCall(1.f, [&] { ++calls; }).handle());
  for (const TweenHandle& h : old) {
    EXPECT_EQ(Tweener::Get().Find(h), nullptr);
    EXPECT_FALSE(Tweener::Get().Kill(h));
    for (const TweenHandle& f : fresh) EXPECT_FALSE(h == f);
  }
  // A default-constructed handle refers to no tween, even with live ones present.
  EXPECT_EQ(Tweener::Get().Find(TweenHandle{}), nullptr);
  for (const TweenHandle& f : fresh) EXPECT_NE(Tweener::Get().Find(f), nullptr);
  // One second is 60 frames, with one to spare. All six calls arriving confirms that the kills
  // through old handles hit nothing.
  Frames(61);
  EXPECT_EQ(calls, 6);
}

}  // namespace
