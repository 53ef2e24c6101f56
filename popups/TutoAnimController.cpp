#include "popups/TutoAnimController.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/UIText.h"
#include "popups/TutoDemoBoard.h"
#include "popups/TutoDemos.h"

namespace popups {

std::string TutoAnimController::TermOf(int num) {
  static const std::array<const char*, kCount> kTerms = {
      "3Match",  "4Match",     "5Match_L", "5Match_T", "5Match_I", "Combine",   "StoneTile",    "Oak",
      "Relic",   "Box",        "Sand",     "Grass",    "Shield",   "Nautilus",  "Barricades",   "Bubble",
      "Hat",     "Gravity",    "Prison",   "Lamp",     "Tunnel",   "Anemone",   "Rail",         "Pearl",
      "Ice",     "GiftBox",    "Seaweeds", "Lemon",    "Chameleon", "ColorBox", "Lava",         "TimeBomb_Ice",
      "Potion",  "Gear",       "Gear"};
  return num >= 0 && num < kCount ? kTerms[static_cast<size_t>(num)] : "";
}

void TutoAnimController::OnWhatTutorial(int num) {
  trigger_ = "Tutorial" + std::to_string(num);
  if (num < 0 || num >= kCount) return;
  number_ = num;
  if (auto* text = TutorialText.Get()) text->SetTerm(TermOf(num));
  // A popup is handed its number before its first frame; the demonstration starts with it.
  if (started_) Begin();
}

void TutoAnimController::Start() {
  started_ = true;
  if (number_ >= 0) Begin();
}

void TutoAnimController::Begin() {
  // The steps a pass awaits run as routines of their own: all of them go with the old pass.
  StopAllCoroutines();
  StartCoroutine(Loop(number_));
}

void TutoAnimController::TimeBombStart() {
  if (auto* t = TimeBombText.Get()) t->text = std::to_string(TimeBombTurn);
}

void TutoAnimController::TimeBombUpdate() {
  if (auto* t = TimeBombText.Get()) t->text = std::to_string(TimeBombTurn - 1);
}

engine::Routine TutoAnimController::Loop(int num) {
  loops_ = 0;
  for (;;) {
    TutoDemoBoard* board = demoBoard.Get();
    if (!board) co_return;
    co_await TutoDemos::Play(num, *board, *this);
    ++loops_;
  }
}

}  // namespace popups
