// The star chest's gauge on the world map: the stars not yet spent on chests against the 20 a
// chest costs, a fill, and the chest button, which wobbles and opens the chest popup once 20
// stars are there. It follows the chest count while the map is shown, so a chest opened in the
// popup lowers the gauge at once.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class UIImage;
class UIText;
}  // namespace engine::ui

namespace rewards {

class StarChestStatus : public engine::Component {
 public:
  engine::Handle<engine::ui::UIImage> StarGauge;
  engine::Handle<engine::ui::UIText> StarText;
  engine::Handle<engine::ui::Button> chestButton;
  engine::Handle<engine::GameObject> chestIcon, alram;
  int showStarCount = 0;

  void Redraw();
  // Opens the chest popup when a chest is paid for.
  void OpenStarChest();
  bool Moving() const { return moving_; }

  void Start() override;
  void Update() override;

  // The world map's chest button.
  static StarChestStatus& Build(engine::GameObject& parent);
  // A chest button at a place of another screen; a press with a chest paid for runs open.
  static StarChestStatus& Build(engine::GameObject& parent, engine::Vec2 anchor, engine::Vec2 at,
                                std::function<void()> open);

 private:
  int _totalStar = 0;
  int _boxColumnCount = 0;
  bool moving_ = false;
  float wobble_ = 0;
  std::function<void()> open_;
};

}  // namespace rewards
