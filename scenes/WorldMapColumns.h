// The world map's buttons around the scrolling map: the bar of rows under the coin bar (navigator
// on the left, the two stage lists on the right) and the two columns down the sides (ticket and
// chest on the left; saving box, roulette, ad coins, the two daily coins and the shop on the
// right). Whatever the device's safe area, they are laid out inside it, spaced evenly down the
// height it leaves, and shrunk together when a tall notch leaves too little for them to stand
// apart. Built by several folders, they are found by name once the scene is built.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace scenes {

class WorldMapColumns : public engine::Component {
 public:
  // Left column top to bottom, right column top to bottom (the shop last, at the foot).
  std::vector<std::string> left{"PrimiumTicketButton", "StarChestButton"};
  std::vector<std::string> right{"SavingBoxButton", "RouletteButton", "ParentsAd", "FaceBookCoin", "MoreGameCoin",
                                 "ShopButton"};
  // Distance from the safe area's top to the columns' first button top, and the room one
  // button with its caption takes at full size, in canvas units.
  float top = 430;
  float bottom = 40;
  float slot = 232;
  float leftSlot = 280;

  // Lays the columns out now; also done whenever the safe area changes.
  void Arrange();
  // The scale the columns were last drawn at (1 when they fit at full size).
  float Scale() const { return scale_; }

  void Update() override;

 private:
  engine::Rect laidFor_{-1, -1, -1, -1};
  float scale_ = 1;
};

}  // namespace scenes
