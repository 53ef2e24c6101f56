/*
 * Fills the engine's registry with one hook per behaviour name, so that an animator state carrying
 * that name gets the matching behaviour. Simple behaviours are plain functions or lambdas that the
 * local Register wraps in a Hook; BlockIdleHook and LavaController are registered as classes of
 * their own. When a state is entered or left, most of the callbacks go from the animator to its
 * game object and send a message, set a trigger, or destroy or hide something. The messages go out
 * by name, so the hooks don't depend on the receivers' types.
 */
#include "presentation/PresentationStateHooks.h"

#include <functional>

#include "blocks/ChameleonBlock.h"
#include "engine/anim/Animator.h"
#include "engine/anim/StateHookRegistry.h"
#include "engine/core/GameObject.h"
#include "presentation/AnimationListener.h"
#include "presentation/CameraShake.h"
#include "presentation/LavaController.h"
#include "presentation/ParticleManager.h"
#include "presentation/ShiningItem.h"

namespace presentation {

namespace {

using engine::Animator;
using engine::AnimatorStateInfo;

// A hook built from up to three small lambdas.
class Hook : public engine::StateHook {
 public:
  using Fn = std::function<void(Animator&, const AnimatorStateInfo&)>;
  // Any of the three may be null; the matching event is then passed over.
  Hook(Fn enter, Fn update, Fn exit) : enter_(std::move(enter)), update_(std::move(update)), exit_(std::move(exit)) {}
  void OnStateEnter(Animator& a, const AnimatorStateInfo& s) override {
    if (enter_) enter_(a, s);
  }
  void OnStateUpdate(Animator& a, const AnimatorStateInfo& s) override {
    if (update_) update_(a, s);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo& s) override {
    if (exit_) exit_(a, s);
  }
  // Hooks made through Register below pass no update callback and so answer false.
  bool WantsStateUpdate() const override { return static_cast<bool>(update_); }

 private:
  Fn enter_, update_, exit_;
};

// The factory keeps its own copies of both callbacks and builds a new Hook at each call, so two
// hooks of one name share no Hook object.
void Register(const char* name, Hook::Fn enter, Hook::Fn exit) {
  engine::StateHookRegistry::Register(name, [enter, exit] { return std::make_unique<Hook>(enter, nullptr, exit); });
}

// Every piece's resting state: entered each time a piece comes to rest, so what it asks of its
// animator and object is asked once per animator (a new controller makes new hooks).
class BlockIdleHook : public engine::StateHook {
 public:
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override {
    ClearMove(a);
    // Only a chameleon answers: its two colour sprites start the change fully shown / hidden.
    if (chameleon_ < 0) chameleon_ = a.gameObject().GetComponent<blocks::ChameleonBlock>() != nullptr;
    // Static, so the string is built on the first entry alone and not each time a piece comes to
    // rest.
    static const std::string kInit = "ChameleonAnimInit";
    if (chameleon_ > 0) a.gameObject().SendMessage(kInit);
  }
  void OnStateExit(Animator& a, const AnimatorStateInfo&) override { ClearMove(a); }
  bool WantsStateUpdate() const override { return false; }

 private:
  // A swap's leftover Move trigger goes, on the way in and out.
  void ClearMove(Animator& a) {
    static const std::string kMove = "Move";
    // The bool turns into 0 or 1, which keeps both answers apart from the -1 of "not asked". An
    // animator without the parameter is never told to reset it.
    if (hasMove_ < 0) hasMove_ = a.HasParameter(kMove);
    if (hasMove_ > 0) a.ResetTrigger(kMove);
  }
  // The answers last as long as the hook: a ChameleonBlock added after the first entry goes
  // unnoticed.
  int hasMove_ = -1, chameleon_ = -1;  // -1: not asked yet
};

// An object without a parent is left alone.
void DestroyParentOf(Animator& a, const AnimatorStateInfo&) {
  if (engine::Transform* p = a.transform().parent()) engine::GameObject::Destroy(&p->gameObject());
}

// Serves two registered names that differ only in spelling. The parent is switched off and not
// destroyed, so it can be shown again.
void HideParentOf(Animator& a, const AnimatorStateInfo&) {
  if (engine::Transform* p = a.transform().parent()) p->gameObject().SetActive(false);
}

// Goes depth first through the object and all its descendants. An animator that lacks the trigger
// is skipped, but its children are still visited.
void TriggerAll(engine::Transform& t, const char* trigger) {
  if (auto* a = t.gameObject().GetComponent<Animator>(); a && a->HasParameter(trigger)) a->SetTrigger(trigger);
  for (int i = 0; i < t.childCount(); ++i) TriggerAll(*t.GetChild(i), trigger);
}

}  // namespace

// The names must match the controllers' spelling exactly, odd ones included. A nullptr in the
// second or third place means that nothing happens on enter or on exit.
void RegisterPresentationStateHooks() {
  engine::StateHookRegistry::Register<BlockIdleHook>("BlockAnimationControll");
  Register("CallShining",
           [](Animator& a, const AnimatorStateInfo&) {
             // The object's own shine comes first, then that of its direct children in order; the
             // first one found is started and the search ends. Deeper descendants are not
             // searched.
             if (auto* s = a.gameObject().GetComponent<ShiningItem>()) return s->StartShine();
             for (int i = 0; i < a.transform().childCount(); ++i)
               if (auto* s = a.transform().GetChild(i)->gameObject().GetComponent<ShiningItem>()) return s->StartShine();
           },
           nullptr);
  Register("ChameleonController", nullptr,
           [](Animator& a, const AnimatorStateInfo&) { a.gameObject().SendMessage("ChameleonAnimEnd"); });
  Register("DailyBonusEvent", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    // Sent before the destroy, so the receivers are told while the object is still there.
    a.gameObject().SendMessage("End");
    engine::GameObject::Destroy(&a.gameObject());
  });
  Register("DestroyParent", nullptr, DestroyParentOf);
  Register("DropRelicSoundPlay", nullptr, [](Animator&, const AnimatorStateInfo&) { AnimationListener::PlaySound(63); });
  Register("DuckController",
           [](Animator& a, const AnimatorStateInfo&) { a.gameObject().SendMessage("DuckSortingLayer"); }, nullptr);
  Register("EventAnim", nullptr, [](Animator& a, const AnimatorStateInfo&) { engine::GameObject::Destroy(&a.gameObject()); });
  engine::StateHookRegistry::Register<LavaController>("LavaController");
  Register(
      "NormalRainbowControll",
      [](Animator&, const AnimatorStateInfo&) {
        if (auto* shake = CameraShake::GetInstance()) shake->Shaking(0.5f, 0.05f);
      },
      [](Animator& a, const AnimatorStateInfo&) {
        // The burst takes its place from this object's transform, so it is made before the object
        // is destroyed.
        if (auto* pm = ParticleManager::GetInstance())
          pm->ShowParticle(blocks::EID::COLOR_BOMB, blocks::EColor::NONE, 0, a.transform().position());
        engine::GameObject::Destroy(&a.gameObject());
      });
  Register("SetActiveParent", nullptr, HideParentOf);
  Register("SetActivePerrent", nullptr, HideParentOf);
  // Without callbacks the name still resolves to a hook, one that does nothing.
  Register("SetPlantColorSc", nullptr, nullptr);
  Register("StageClearController", nullptr, nullptr);
  Register("StageClearAnimEnd", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    // Leaving the state counts only once StarAnimEnd is set; any other way out must not start the
    // gauge.
    if (!a.HasParameter("StarAnimEnd") || !a.GetBool("StarAnimEnd")) return;
    // A controller without CntStar reports 0 stars. With CntStar at 2, each direct child of
    // PopupParent is sent "StarInGaugeStart" with 2.
    const int stars = a.HasParameter("CntStar") ? a.GetInteger("CntStar") : 0;
    if (engine::GameObject* host = engine::GameObject::Find("PopupParent"))
      for (int i = 0; i < host->transform().childCount(); ++i)
        host->transform().GetChild(i)->gameObject().SendMessage("StarInGaugeStart", stars);
  });
  Register("StarChestAnim", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    // The whole branch gets the Open trigger first; the two messages then go to the animator's own
    // object alone.
    TriggerAll(a.transform(), "Open");
    a.gameObject().SendMessage("ChestOpen");
    a.gameObject().SendMessage("WhatItem");
  });
  Register("StarChestOpenAnim", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    // A missing button, animator or Start parameter ends this quietly.
    if (engine::GameObject* button = a.gameObject().FindChild("OpenButton"))
      if (auto* b = button->GetComponent<Animator>(); b && b->HasParameter("Start")) b->SetTrigger("Start");
  });
  Register("SubPartActive", nullptr, [](Animator& a, const AnimatorStateInfo&) { a.gameObject().SetActive(false); });
}

}  // namespace presentation
