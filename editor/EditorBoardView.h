// The editor's board on screen: the 81 view cells with their kind, drop arrow, blocks, tunnel
// ends with their pair numbers, barricades and rail pieces, the multi-cell objects anchored in
// view, and the green or red footprint preview. Redrawn from the map editor whenever it changed.
// Drawn in layers over the whole board, so that what spans cells lies between them as the game
// draws it: the cell floors, then tablets (unless their tool puts them on top), then each
// cell's contents, then the other multi-cell objects.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace editor {

class EditorBoardView : public engine::Component {
 public:
  static constexpr float kCell = 95.f;
  static constexpr int kLayers = 5;

  void Start() override;
  void LateUpdate() override;

 private:
  struct CellView {
    engine::Handle<engine::ui::UIImage> background;
    // START and END cells wear their mark over the floor.
    engine::Handle<engine::ui::UIImage> kindMark;
    std::array<engine::Handle<engine::ui::UIImage>, kLayers> layers;
    std::array<engine::Handle<engine::ui::UIText>, kLayers> layerLabels;
    // The drop arrow, under the blocks or over them.
    engine::Handle<engine::ui::UIImage> arrowUnder, arrowOver;
    engine::Handle<engine::ui::UIImage> entrance, exit;
    engine::Handle<engine::ui::UIText> entranceLabel, exitLabel;
    std::array<engine::Handle<engine::ui::UIImage>, 4> edges;  // top, left, bottom, right
    std::array<engine::Handle<engine::ui::UIImage>, 2> rails;
    engine::Handle<engine::ui::UIImage> preview;
  };
  void Build();
  void Sync();
  void SyncBigObjects();

  engine::Handle<engine::GameObject> board_, tabletsUnder_, bigOver_;
  std::array<CellView, 81> cells_{};
  // Markers of multi-cell objects, reused from draw to draw: under the cells' contents, over them.
  std::vector<engine::Handle<engine::ui::UIImage>> underMarkers_, overMarkers_;
  uint64_t shownVersion_ = 0;
};

}  // namespace editor
