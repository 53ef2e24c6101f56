// The world-map page editor: loads the two records of one page (its decorations and its stage
// buttons), shows them as objects over the theme's background in a scroll view, adds
// decorations from the world-map picture catalogue and stage buttons, and writes both records
// back from what stands on the page: positions and sizes cut to whole units, decorations in
// drawing order, buttons by their order number. Objects are moved by dragging them and resized
// by their corner handle. Hidden objects are kept and reused for the next page.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/SpriteContainer.h"
#include "foundation/WorldMapDecoData.h"
#include "foundation/WorldMapStageData.h"

namespace editor {

class WorldMapEditorScroll : public engine::Component {
 public:
  static constexpr const char* kSceneName = "WorldMapEditorScene";
  static constexpr int kThemes = 5, kPages = 10;

  engine::Handle<engine::ui::RectTransform> rect;
  engine::Handle<engine::ui::ScrollRect> scrollRect;
  engine::Handle<engine::ui::RectTransform> viewPort;
  engine::Handle<engine::ui::UIImage> worldMapImage;
  engine::Handle<engine::GameObject> DecoParent, StageParent;
  const foundation::SpriteContainer* spriteContainer = nullptr;
  engine::PrefabRef worldMapObject, LevelButtonBase;
  std::vector<std::string> worldMapSprite;
  std::vector<engine::Handle<engine::ui::UIImage>> worldThemeButton, worldNumberButton;
  std::vector<std::string> buttonImage;  // [0] normal, [1] selected
  int iWorldTheme = 0, iWorldNumber = 0;
  std::vector<engine::Handle<engine::GameObject>> DynamicMapDecoObject, DynamicMapStageObject;
  // The picture a new decoration gets, and the labels that tell the designer what is chosen
  // and what happened.
  std::string decoSprite;
  engine::Handle<engine::ui::UIText> statusText, decoLabel;

  static WorldMapEditorScroll* Find();

  void Start() override;
  bool WantsUpdate() const override { return false; }

  void SetWorldMapSprite(int num);
  void SetWorldNumber(int num);
  void LoadMapObject(int Theme, int Number);
  void LoadWolrdMap();
  engine::GameObject* GetDecobutton_Editor();
  engine::GameObject* GetStagebutton_Editor();
  engine::GameObject* GetWorldMapDecoObject();
  engine::GameObject* GetWorldMapStageObject();
  std::vector<foundation::MapDecoData> GetDecoObjects() const;
  std::vector<foundation::MapStageData> GetStageObjects() const;
  // Writes both records of the page; false (nothing more written) when a file fails.
  bool SaveWorldMap();
  void ObjectsActiveFails();
  void Deleteobjects();

  // The world-map pictures the catalogue offers for decorations.
  std::vector<std::string> DecoSprites() const;
  void ChooseDecoSprite(const std::string& name);
  // What happened last, for the designer.
  const std::string& Status() const { return status_; }

 private:
  engine::GameObject* FreeObject(std::vector<engine::Handle<engine::GameObject>>& list, const engine::PrefabRef& prefab);
  void Show(engine::GameObject& g, engine::GameObject& parent);
  void SetStatus(const std::string& text);
  engine::Vec2 ViewCentre() const;
  void PlaceIfNew(engine::GameObject& g, engine::Vec2 size);

  engine::Handle<engine::GameObject> lastMade_;

  std::string status_;
};

}  // namespace editor
