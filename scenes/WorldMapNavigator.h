// One entry of the world map's theme navigator: the theme's picture (tinted and locked while the
// player has not reached the theme), its stage range, and the stars earned in it out of 600 as
// text and gauge. A tap jumps the map to the theme; locked themes can be jumped to as well.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace scenes {

class DynamicWorldMap;

class WorldMapNavigator : public engine::Component {
 public:
  engine::Handle<DynamicWorldMap> dynamicWorldMap;
  engine::Handle<engine::ui::UIImage> worldMapThemeImage;
  engine::Color worldMapRockColor = engine::Color::White();
  engine::Handle<engine::ui::UIText> stageListText, themeStarCountText;
  engine::Handle<engine::ui::UIImage> starBarGauge;
  engine::Handle<engine::GameObject> RockImage;
  int worldThemeNumber = 0;

  void SetWorldThemeNumber(int num, const std::string& worldMapSprite);
  void MoveWorldMap();
  bool Locked() const { return locked_; }
  int StarSum() const { return stars_; }

  void Awake() override;
  bool WantsUpdate() const override { return false; }

 private:
  bool locked_ = false;
  int stars_ = 0;
};

}  // namespace scenes
