/*
 * Messages drive the label: OnMessage unpacks an integer and passes it to SetTurn or SetHighlight,
 * or calls Clear. Text and outline are looked up at each use and may be absent.
 */
#include "presentation/BombTimer.h"

#include <variant>

#include <string>

#include "engine/render/TextMesh.h"
#include "presentation/TextOutline.h"

namespace presentation {

engine::TextMesh* BombTimer::TurnText() { return GetComponent<engine::TextMesh>(); }
TextOutline* BombTimer::Outline() { return GetComponent<TextOutline>(); }

void BombTimer::SetTurn(int turn) {
  Turn = turn;
  if (auto* t = TurnText()) t->text = std::to_string(turn);
}

void BombTimer::SetHighlight(bool value) {
  if (auto* t = TurnText()) {
    t->sortingOrder = value ? 1402 : 402;
    t->maskInteraction = value ? engine::SpriteMaskInteraction::None : engine::SpriteMaskInteraction::VisibleInsideMask;
  }
  // Shifts the outline by the same 1000 as the text, so 401 becomes 1401 and stays just under
  // 1402.
  if (auto* o = Outline()) o->correctionValue = value ? 1000 : 0;
}

void BombTimer::Clear() {
  if (auto* o = Outline()) o->Dead();
}

void BombTimer::Init(engine::GameObject* bomb) {
  BombObj = bomb;
  if (bomb) transform().SetParent(&bomb->transform(), false);
}

bool BombTimer::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  // Null when the argument is not an int: SetTurn is then ignored yet still reported as handled,
  // and SetHighlight switches off.
  const int* v = std::get_if<int>(&arg);
  if (name == "SetTurn") {
    if (v) SetTurn(*v);
  } else if (name == "SetHighlight") {
    SetHighlight(v && *v != 0);
  } else if (name == "Clear") {
    Clear();
  } else {
    return false;
  }
  return true;
}

}  // namespace presentation
