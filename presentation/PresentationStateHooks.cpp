#include "presentation/PresentationStateHooks.h"

#include <functional>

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
  bool WantsStateUpdate() const override { return static_cast<bool>(update_); }

 private:
  Fn enter_, update_, exit_;
};

void Register(const char* name, Hook::Fn enter, Hook::Fn exit) {
  engine::StateHookRegistry::Register(name, [enter, exit] { return std::make_unique<Hook>(enter, nullptr, exit); });
}

void ClearMove(Animator& a, const AnimatorStateInfo&) {
  if (a.HasParameter("Move")) a.ResetTrigger("Move");
}

void DestroyParentOf(Animator& a, const AnimatorStateInfo&) {
  if (engine::Transform* p = a.transform().parent()) engine::GameObject::Destroy(&p->gameObject());
}

void HideParentOf(Animator& a, const AnimatorStateInfo&) {
  if (engine::Transform* p = a.transform().parent()) p->gameObject().SetActive(false);
}

void TriggerAll(engine::Transform& t, const char* trigger) {
  if (auto* a = t.gameObject().GetComponent<Animator>(); a && a->HasParameter(trigger)) a->SetTrigger(trigger);
  for (int i = 0; i < t.childCount(); ++i) TriggerAll(*t.GetChild(i), trigger);
}

}  // namespace

void RegisterPresentationStateHooks() {
  Register(
      "BlockAnimationControll",
      [](Animator& a, const AnimatorStateInfo& s) {
        ClearMove(a, s);
        // Only a chameleon answers: its two colour sprites start the change fully shown / hidden.
        a.gameObject().SendMessage("ChameleonAnimInit");
      },
      ClearMove);
  Register("CallShining",
           [](Animator& a, const AnimatorStateInfo&) {
             if (auto* s = a.gameObject().GetComponent<ShiningItem>()) return s->StartShine();
             for (int i = 0; i < a.transform().childCount(); ++i)
               if (auto* s = a.transform().GetChild(i)->gameObject().GetComponent<ShiningItem>()) return s->StartShine();
           },
           nullptr);
  Register("ChameleonController", nullptr,
           [](Animator& a, const AnimatorStateInfo&) { a.gameObject().SendMessage("ChameleonAnimEnd"); });
  Register("DailyBonusEvent", nullptr, [](Animator& a, const AnimatorStateInfo&) {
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
        if (auto* pm = ParticleManager::GetInstance())
          pm->ShowParticle(blocks::EID::COLOR_BOMB, blocks::EColor::NONE, 0, a.transform().position());
        engine::GameObject::Destroy(&a.gameObject());
      });
  Register("SetActiveParent", nullptr, HideParentOf);
  Register("SetActivePerrent", nullptr, HideParentOf);
  Register("SetPlantColorSc", nullptr, nullptr);
  Register("StageClearController", nullptr, nullptr);
  Register("StageClearAnimEnd", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    if (!a.HasParameter("StarAnimEnd") || !a.GetBool("StarAnimEnd")) return;
    const int stars = a.HasParameter("CntStar") ? a.GetInteger("CntStar") : 0;
    if (engine::GameObject* host = engine::GameObject::Find("PopupParent"))
      for (int i = 0; i < host->transform().childCount(); ++i)
        host->transform().GetChild(i)->gameObject().SendMessage("StarInGaugeStart", stars);
  });
  Register("StarChestAnim", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    TriggerAll(a.transform(), "Open");
    a.gameObject().SendMessage("ChestOpen");
    a.gameObject().SendMessage("WhatItem");
  });
  Register("StarChestOpenAnim", nullptr, [](Animator& a, const AnimatorStateInfo&) {
    if (engine::GameObject* button = a.gameObject().FindChild("OpenButton"))
      if (auto* b = button->GetComponent<Animator>(); b && b->HasParameter("Start")) b->SetTrigger("Start");
  });
  Register("SubPartActive", nullptr, [](Animator& a, const AnimatorStateInfo&) { a.gameObject().SetActive(false); });
}

}  // namespace presentation
