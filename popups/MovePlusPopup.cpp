/*
 * Extra moves are added to the stage one at a time by clip messages, and a last message ends the
 * sequence and unlocks swapping. The back key and a close request run the same two steps directly
 * instead of waiting for the clip. Both paths share added_, the moves handed over so far, and
 * ended_, after which neither step does anything more.
 */
#include "popups/MovePlusPopup.h"

#include "blocks/BlockManager.h"
#include "board/StageManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UIText.h"
#include "foundation/SoundManager.h"
#include "scenes/PopupPanel.h"

namespace popups {

MovePlusPopup::MovePlusPopup() { darkens = false; }

void MovePlusPopup::PressedBackKey() {
  // The back key hurries the animation on: the moves still on their way arrive at once.
  auto* animator = GetComponent<engine::Animator>();
  // The trigger is checked as well as the state, because a trigger may be set before the animator
  // has entered its state.
  const bool reward = animator && (animator->IsInState("Reward") || animator->GetTrigger("Reward"));
  const bool more = animator && (animator->IsInState("Continue") || animator->GetTrigger("Continue"));
  // With 2 of the 5 continue moves already in, the loop below adds 3; with neither animation
  // chosen the total is 0 and it adds none. AnimEnd has to follow the loop, since StageMovePlus
  // ignores calls once ended_ is set.
  const int total = reward ? kRewardMoves : more ? kContinueMoves : 0;
  while (added_ < total) StageMovePlus();
  AnimEnd(reward);
  CloseHabits();
}

void MovePlusPopup::OffPopupSetting() { PressedBackKey(); }

bool MovePlusPopup::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "StageMovePlus") {
    StageMovePlus();
    return true;
  }
  if (name == "AnimEnd") {
    const int* flag = std::get_if<int>(&arg);
    // Only an int argument equal to 1 starts the tutorial; an absent argument or another type
    // counts as no.
    AnimEnd(flag && *flag == 1);
    return true;
  }
  return PopupSetting::OnMessage(name, arg);
}

void MovePlusPopup::StageMovePlus() {
  if (ended_) return;
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->GetStarInPlay, 0.5f);
  if (auto* stage = board::StageManager::GetInstance()) stage->AddPreMoveCount();
  ++added_;
  if (auto* t = countText.Get()) t->text = "+" + std::to_string(added_);
}

void MovePlusPopup::AnimEnd(bool startsTutorial) {
  if (ended_) return;
  ended_ = true;
  auto* stage = board::StageManager::GetInstance();
  // The tutorial starts before the swap check below, so that a tutorial which has just become
  // active leaves IsSwapAble untouched.
  if (stage && startsTutorial) stage->TutorialStart();
  if (auto* bm = blocks::BlockManager::GetInstance(); bm && !(stage && stage->IsTutorialActive())) bm->IsSwapAble = true;
}

engine::PrefabRef MovePlusPopup::Template() {
  return engine::MakePrefab("Popup_RemainMovePlus", [](engine::GameObject& g) {
    scenes::PopupPanel::Root(g, false, kController);
    engine::GameObject& panel = scenes::PopupPanel::Panel(g, {620, 300}, {0, 120});
    scenes::PopupPanel::Picture(panel, "MoveIcon", "ui.moves.frame", {-170, 0}, {170, 150});
    scenes::PopupPanel::Term(panel, "Title", "MovePlus", {110, 70}, {360, 80}, 48);
    auto* popup = g.AddComponent<MovePlusPopup>();
    popup->countText = &scenes::PopupPanel::Label(panel, "MoveCount", "+0", {110, -40}, {360, 120}, 96);
  });
}

}  // namespace popups
