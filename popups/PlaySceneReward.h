// The in-play rewarded-ad button: it offers one random special piece (vertical line, horizontal
// line, rhombus or colour bomb), shows only that piece's icon, and when its ad pays out puts the
// piece on a random plain piece of the board and hides itself. The display around the board
// builds the button and plays its clips; this is the press and the grant.
#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace popups {

class PlaySceneReward : public engine::Component {
 public:
  // The special piece drawn: 0 vertical line, 1 horizontal line, 2 rhombus, 3 colour bomb.
  int ranNum = 0;

  bool Waiting() const { return waiting_; }
  int Granted() const { return granted_; }

  // Draws a new piece and shows its icon alone. Answers the message "ItemChange".
  void ItemChange();
  // The button's press: asks for a rewarded ad; a payout grants the piece.
  void ShowAd();

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  bool WantsUpdate() const override { return false; }

  // Gives a play-item button built by the display its press and its grant.
  static void Dress(engine::GameObject& button);

 private:
  void Grant();
  bool waiting_ = false;
  int granted_ = 0;
};

}  // namespace popups
