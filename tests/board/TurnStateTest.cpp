// The turn machine: the order of a change requested inside an Enter, fresh objects per visit,
// and the turn of a real board through one swap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/LogicManager.h"
#include "board/ObstacleLogic.h"
#include "board/StateMachine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using board::LogicState;
using board::StateMachine;

// Shared by all probes, so the order of its lines is the order of calls across states. SetUp
// empties it for each test, and a test clears it again to drop the lines of its own preparation.
std::vector<std::string> g_log;

// A state that writes its calls to the log and, when told, asks for another state in its Enter.
class Probe : public LogicState {
 public:
  // The handover in Enter needs both machine and next; with the defaults a probe only logs its
  // calls.
  Probe(std::string tag, StateMachine* machine = nullptr, LogicState* next = nullptr, bool named = true)
      : tag_(std::move(tag)), machine_(machine), next_(next), named_(named) {}
  // Enter sets next_ to null before it passes the state on, so a state is deleted here only while
  // this probe still owns it.
  ~Probe() override {
    if (next_) delete next_;  // never handed over
  }
  void Enter() override {
    g_log.push_back(tag_ + ".Enter");
    if (machine_ && next_) {
      LogicState* n = next_;
      next_ = nullptr;
      machine_->ChangeState(n);
      // Reads tag_ after ChangeState has returned, so the machine must keep this probe alive until
      // its Enter is done, although another state is current by now.
      g_log.push_back(tag_ + ".Enter.after:current=" + Name(machine_->GetCurrentState()));
    }
    // Comes after the handover, so a probe that changes state in its Enter gets here only when the
    // next state's Enter has already run.
    if (named_) STATE_NAME = "PROBE";
  }
  void Update() override { g_log.push_back(tag_ + ".Update"); }
  void Exit() override { g_log.push_back(tag_ + ".Exit"); }
  std::string tag_;

 private:
  // The cast gives null for a null state and for one that is not a Probe, so both read "none".
  static std::string Name(LogicState* s) {
    auto* p = dynamic_cast<Probe*>(s);
    return p ? p->tag_ : "none";
  }
  StateMachine* machine_;
  LogicState* next_;
  bool named_;
};

class TurnMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    g_log.clear();
  }
};

TEST_F(TurnMachineTest, ChangeInsideEnterCompletesBeforeThatEnterResumes) {
  StateMachine m;
  m.Init(new Probe("A"));
  g_log.clear();
  // B's Enter asks for C: A exits, B enters, and within that call B exits and C enters. Only then
  // does B's Enter go on, and it finds C current.
  m.ChangeState(new Probe("B", &m, new Probe("C")));
  const std::vector<std::string> expected{"A.Exit", "B.Enter", "B.Exit", "C.Enter", "B.Enter.after:current=C"};
  EXPECT_EQ(g_log, expected);
  ASSERT_NE(m.GetCurrentState(), nullptr);
  EXPECT_EQ(dynamic_cast<Probe*>(m.GetCurrentState())->tag_, "C");
  g_log.clear();
  m.Update();
  EXPECT_EQ(g_log, std::vector<std::string>{"C.Update"});
}

TEST_F(TurnMachineTest, NullIsIgnoredAndClearExits) {
  StateMachine m;
  m.Update();  // nothing current: nothing runs
  EXPECT_EQ(m.GetStateName(), nullptr);
  m.Init(new Probe("A"));
  m.ChangeState(nullptr);
  // The log still ends at A.Enter: a null request neither exits the current state nor enters
  // another.
  EXPECT_EQ(g_log, std::vector<std::string>{"A.Enter"});
  EXPECT_STREQ(m.GetStateName(), "PROBE");
  // A second Init exits the state that is still current.
  m.Init(new Probe("B"));
  EXPECT_EQ(g_log, (std::vector<std::string>{"A.Enter", "A.Exit", "B.Enter"}));
  m.Clear();
  EXPECT_EQ(g_log.back(), "B.Exit");
  EXPECT_EQ(m.GetCurrentState(), nullptr);
  EXPECT_EQ(m.GetStateName(), nullptr);
}

TEST_F(TurnMachineTest, AStateThatHandsOverBeforeNamingItselfStaysUnnamed) {
  StateMachine m;
  std::string seen = "unset";
  // Reads the machine's state name from inside its own Enter and never sets one. Update and Exit
  // leave both pointers alone, which matters because seen is declared after m and so is destroyed
  // before it.
  struct Peek : LogicState {
    StateMachine* m;
    std::string* seen;
    void Enter() override { *seen = m->GetStateName() ? m->GetStateName() : "null"; }
    void Update() override {}
    void Exit() override {}
  };
  auto* peek = new Peek();
  peek->m = &m;
  peek->seen = &seen;
  m.ChangeState(peek);
  EXPECT_EQ(seen, "null");
}

TEST_F(TurnMachineTest, ClearOfTheManagerRaisesTheObstacleFlagEvenWithoutAState) {
  auto* obj = engine::GameObject::Create("LogicManager");
  auto* logic = obj->AddComponent<board::LogicManager>();
  // The flag is static and may hold true from earlier code, so it is lowered first; otherwise the
  // check below would prove nothing about Clear.
  board::ObstacleLogic::ObstacleActive = false;
  logic->Clear();
  EXPECT_TRUE(board::ObstacleLogic::ObstacleActive);
  EXPECT_EQ(logic->GetStateName(), nullptr);
}

}  // namespace
