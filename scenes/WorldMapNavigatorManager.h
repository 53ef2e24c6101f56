// The world map's theme navigator: a fold-out panel with one entry per theme (picture, stage
// range, lock, stars out of 600) opened and closed by its button; an entry jumps the map.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace scenes {

class DynamicWorldMap;
class WorldMapNavigator;

class WorldMapNavigatorManager : public engine::Component {
 public:
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  engine::Handle<engine::ui::RectTransform> viewPort;
  engine::Handle<DynamicWorldMap> dynamicWorldMap;
  engine::PrefabRef worldMapNavigatorMaster;
  engine::Handle<engine::Animator> animator;  // may be absent
  engine::Handle<engine::GameObject> panel;    // shown while the navigator is open
  int YSpasing = 20;
  int YPadding_Bottom = 20;
  std::vector<std::string> worldMapThemeSprites;
  float ClickDelay = 0;

  void Init();
  // The navigator's open and close button.
  void AnimatorValueChange();
  std::vector<WorldMapNavigator*> Entries() const;
  bool IsOpen() const { return open_; }

  void Update() override;
  bool WantsUpdate() const override { return true; }

 private:
  bool open_ = false;
};

}  // namespace scenes
