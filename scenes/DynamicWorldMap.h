// The world map of the main scene: a tall scroll view of 5 themes x 10 pages of 20 stages. Only
// two page images exist; as the player scrolls they leapfrog each other and each move refills
// the moved page from its page files (decorations and stage buttons) with two drifting clouds.
// Buttons, decorations and clouds come from pools that only grow, so at most two pages' worth
// of objects exist. On entry the map scrolls to the current stage; after a newly cleared stage
// the marker flies from the cleared stage to the next one.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace scenes {

class StageButton;
class WorldMapNavigatorManager;
class WorldMapPlayer;

class DynamicWorldMap : public engine::Component {
 public:
  static constexpr int WorldMapThemeCount = 5;
  static constexpr int WorldMapNumberCount = 10;
  static constexpr int kStagesPerPage = 20;
  static constexpr int kStagesPerTheme = kStagesPerPage * WorldMapNumberCount;

  engine::Handle<WorldMapNavigatorManager> worldMapNavigatorManager;  // may be absent
  engine::Handle<engine::ui::ScrollRect> rect;
  engine::Handle<engine::ui::RectTransform> WorldMapImage_0, WorldMapImage_1;
  engine::PrefabRef worldMapDecoObject, worldMapStageObject, worldMapCloudobject;
  engine::Handle<engine::GameObject> stageButton_Tint;
  engine::Handle<engine::GameObject> secretCloud;
  engine::Handle<WorldMapPlayer> Player;
  // Decoration animals: each move animator flies one butterfly, each colour animator tints one.
  std::vector<engine::Handle<engine::Animator>> butterflyMoveAnimator, butterflyColorAnimator;
  std::vector<std::string> starSprites;         // one, two, three stars
  std::vector<std::string> stageSprites;        // locked face, open face, extra face
  std::vector<std::string> worldMapThemeSprites;  // one page background per theme
  engine::Handle<engine::ui::RectTransform> viewPort;
  bool stageOpen = false;  // locked buttons can be pressed too

  int iTheme = 0, iNumber = 0;
  int LoadMapTheme = 0, LoadMapNumber = 0;
  int beforeNumber = 0;

  static int GetWorldMapThemeCount() { return WorldMapThemeCount; }
  // The map of the active scene, or null.
  static DynamicWorldMap* Find();

  void RecycleWorldMap();
  void LoadMap(engine::ui::RectTransform& parent, bool isFirst, int StartStage);
  void MoveWorldMap(int Theme);
  // Rebuilds the map as when the scene begins.
  void LoadData();

  engine::GameObject* GetWorldMapDecoObject();
  engine::GameObject* GetWorldMapStageObject();
  engine::GameObject* GetCloudObject();
  engine::GameObject* GetTintObj() const { return stageButton_Tint.Get(); }
  std::string GetStarSprites(int num) const;
  std::string GetStageSprites(int num) const;
  std::string GetWorldMapThemeSprite(int num) const;

  // The page height H, from the first page image.
  float PageHeight() const;
  // The active stage buttons of the loaded pages.
  std::vector<StageButton*> LoadedButtons() const;
  // A button's place in the map's content (its page's height added).
  engine::Vec2 MapPosition(const StageButton& button) const;
  // The span of the content the view shows, in content units.
  float ViewBottom() const;
  float ViewHeight() const;
  const std::vector<engine::Handle<engine::GameObject>>& StagePool() const { return stagePool_; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void PlacePages(int page);
  void NextLoadPage();
  void PlaceSecretCloud(const engine::ui::RectTransform& page);
  void ScrollTo(float contentY);
  void PlaceMarker(engine::GameObject& button, engine::Animator* anim, int stage);
  engine::GameObject* FromPool(std::vector<engine::Handle<engine::GameObject>>& pool, const engine::PrefabRef& prefab);

  std::vector<engine::Handle<engine::GameObject>> decoPool_, stagePool_, cloudPool_;
};

}  // namespace scenes
