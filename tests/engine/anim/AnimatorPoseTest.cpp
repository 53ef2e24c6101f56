// An animator that writes no pose (an effect nobody will ever look at) must still pace its object
// exactly: the same events, state changes and switching keys on the same frames as one that
// poses, through playing, holding a finished state and looping, while its object stays as it was.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimColorTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

using namespace engine;

namespace {

std::vector<std::string>* journal = nullptr;
void Note(const std::string& s) { journal->push_back(s + "@" + std::to_string(Runtime::Get().frameCount())); }

class Listener : public Component, public IAnimColorTarget {
 public:
  Color color = Color::White();
  Color AnimColor() const override { return color; }
  void SetAnimColor(const Color& c) override { color = c; }
  bool OnMessage(std::string_view name, const MessageArg&) override {
    Note(std::string(name));
    return true;
  }
};

// "Fly" moves, fades and scales its object, switches its tail off and fires two events, then
// holds its last pose until its exit time leads to "Land", which loops with an event each pass;
// the trigger "Go" starts "Fly" again from anywhere.
std::shared_ptr<AnimatorController> Controller() {
  auto c = std::make_shared<AnimatorController>();
  c->name = "poses";
  c->parameters.push_back({"Go", AnimParamType::Trigger, 0});
  AnimationClip fly;
  fly.name = "Fly";
  fly.length = 0.3f;
  fly.curves.push_back({"", AnimProperty::PositionX, AnimationCurve::Linear(0, 0, 0.3f, 3)});
  fly.curves.push_back({"", AnimProperty::ScaleY, AnimationCurve::Linear(0, 1, 0.3f, 2)});
  fly.curves.push_back({"", AnimProperty::Alpha, AnimationCurve::Linear(0, 1, 0.3f, 0.2f)});
  AnimationCurve off;
  off.AddKey({0, 1, INFINITY, INFINITY});
  off.AddKey({0.2f, 0, INFINITY, INFINITY});
  fly.curves.push_back({"Tail", AnimProperty::Active, off});
  fly.events = {{0.15f, "Mid", {}}, {0.3f, "End", {}}};
  AnimationClip land;
  land.name = "Land";
  land.length = 0.2f;
  land.curves.push_back({"", AnimProperty::PositionY, AnimationCurve::Linear(0, 0, 0.2f, -1)});
  land.events = {{0.1f, "Tick", {}}};
  c->clips = {fly, land};
  AnimatorState flyState;
  flyState.name = flyState.clip = "Fly";
  AnimatorTransition toLand;
  toLand.to = "Land";
  toLand.hasExitTime = true;
  toLand.exitTime = 1.5f;  // held from 0.3 s to 0.45 s
  flyState.transitions.push_back(toLand);
  AnimatorState landState;
  landState.name = landState.clip = "Land";
  landState.loop = true;
  c->states = {flyState, landState};
  AnimatorTransition again;
  again.to = "Fly";
  again.canTransitionToSelf = true;
  again.conditions.push_back({"Go", ConditionMode::If, 0, -1});
  c->anyState.push_back(again);
  c->Link(nullptr);
  return c;
}

TEST(AnimatorPoseTest, AnAnimatorThatWritesNoPoseKeepsEveryEventSwitchAndStateOnItsFrame) {
  const auto controller = Controller();
  struct Played {
    std::vector<std::string> notes;
    Vec3 position, scale;
    float alpha = 0;
  };
  auto play = [&](bool poses) {
    Runtime::Reset();
    Played out;
    journal = &out.notes;
    GameObject* obj = GameObject::Create("Effect");
    GameObject* tail = GameObject::Create("Tail", obj);
    auto* listener = obj->AddComponent<Listener>();
    auto* anim = obj->AddComponent<Animator>();
    anim->writesPose = poses;
    anim->SetController(controller);
    bool tailOn = true;
    for (int frame = 0; frame < 90; ++frame) {
      if (frame == 60) anim->SetTrigger("Go");
      Runtime::Get().Step();
      if (tail->activeSelf() != tailOn) Note(tailOn ? "tail off" : "tail on");
      tailOn = tail->activeSelf();
      const AnimatorStateInfo info = anim->GetCurrentStateInfo();
      if (out.notes.empty() || out.notes.back().rfind("in " + info.name, 0) != 0) Note("in " + info.name);
    }
    out.position = obj->transform().localPosition;
    out.scale = obj->transform().localScale;
    out.alpha = listener->color.a;
    journal = nullptr;
    return out;
  };
  const Played posed = play(true);
  const Played unposed = play(false);
  EXPECT_EQ(unposed.notes, posed.notes);
  EXPECT_GE(posed.notes.size(), 10u);
  EXPECT_NE(posed.position.x, 0);
  // Nothing was written to the object itself.
  EXPECT_EQ(unposed.position, (Vec3{0, 0, 0}));
  EXPECT_EQ(unposed.scale, (Vec3{1, 1, 1}));
  EXPECT_EQ(unposed.alpha, 1.f);
}

}  // namespace
