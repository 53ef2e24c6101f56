// Small pieces the reward views share, so the ticket, chest and saving box look alike wherever
// they are shown: a gauge (back and fill), a round map button with its picture and notice mark,
// and showing or hiding an object only when it changes.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"

namespace rewards {

class RewardViews {
 public:
  // A bar of size at position under parent; answers its fill image (empty at first).
  static engine::ui::UIImage& Gauge(engine::GameObject& parent, const char* name, engine::Vec2 position,
                                    engine::Vec2 size);
  // A world-map button at an anchor of the safe area, with its picture.
  static engine::ui::Button& MapButton(engine::GameObject& parent, const char* name, const std::string& sprite,
                                       engine::Vec2 anchor, engine::Vec2 position);
  // The red notice mark at a button's top right, hidden at first.
  static engine::GameObject& Notice(engine::GameObject& button);
  static void Show(const engine::Handle<engine::GameObject>& h, bool on);
  static void Show(engine::GameObject* g, bool on);
  // The booster picture or the coin for a kind of the booster numbering (0 coins).
  static std::string BoosterSprite(int kind);
  // The picture of a ticket grant name (a pair shows its first booster).
  static std::string GrantSprite(const std::string& name);
};

}  // namespace rewards
