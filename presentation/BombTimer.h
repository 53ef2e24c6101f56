// The turns-left label of a time bomb, drawn just above its bomb (402 over the pieces' 400, its
// outline at 401) and, while the tutorial lifts the bomb, above the dimming with it (1402/1401).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class TextMesh;
}

namespace presentation {

class TextOutline;

class BombTimer : public engine::Component {
 public:
  int Turn = 0;
  engine::Handle<engine::GameObject> BombObj;

  void SetTurn(int turn);
  void SetHighlight(bool value);
  // Releases the outline; the caller hands the label back to the pool.
  void Clear();
  void Init(engine::GameObject* bomb);

  engine::TextMesh* TurnText();
  TextOutline* Outline();

  // The board's and the blocks' messages: "SetTurn" (int), "SetHighlight" (0/1), "Clear".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }
};

}  // namespace presentation
