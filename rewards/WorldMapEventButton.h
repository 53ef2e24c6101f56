// The look the daily-event buttons of the world map share: a round button with the event's
// picture and caption, a ready look (a glowing badge that says "come and take it") and a waiting
// look (the picture greyed, a count-down label beneath). The event's own component decides which
// look shows.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"

namespace rewards {

struct WorldMapEventButton {
  engine::GameObject* root = nullptr;
  engine::ui::Button* button = nullptr;
  engine::GameObject* ready = nullptr;
  engine::GameObject* waiting = nullptr;
  engine::ui::UIText* timer = nullptr;

  // Under parent, at pos from the parent's top right corner (canvas units).
  static WorldMapEventButton Make(engine::GameObject& parent, const char* name, engine::Vec2 pos,
                                  const std::string& picture, const std::string& captionTerm);
};

}  // namespace rewards
