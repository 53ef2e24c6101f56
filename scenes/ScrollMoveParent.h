// One row of the row stage list: a strip of slots, each a stage button or a decoration, laid
// out once and refilled with the stages from its first one whenever the list recycles it. A
// slot past the last released stage shows a placeholder decoration instead of its button.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace scenes {

class DynamicScrollList_Bramwick;
class StageButton;

// The kind of a row slot.
enum class ButtonKined { Button = 0, Decoration1 = 1, Decoration2 = 2, Decoration3 = 3 };

class ScrollMoveParent : public engine::Component {
 public:
  std::vector<ButtonKined> myButtons;
  engine::Handle<DynamicScrollList_Bramwick> scrollList;
  engine::PrefabRef stageButton, decoObject;
  engine::Vec2 mPadding{0, 0}, DecoPadding{0, 0};
  float mSpacingX = 0;
  engine::Vec2 deskSize{1000, 260};
  int DecoButtonTotalCount = 0;
  std::vector<engine::Handle<StageButton>> buttonList;
  std::vector<engine::Handle<engine::GameObject>> DecoButton;

  int GetButtonCount() const;
  void CreateButtons();
  void ChangeButtons(int FirstStage);
  engine::GameObject* CreateEmptyButton(engine::Vec2 MyPos);
  // Refills the row one cycle of rows further on (true) or back.
  void PositionChange(bool Value);
  int FirstStage() const { return firstStage_; }

  bool WantsUpdate() const override { return false; }

 private:
  int firstStage_ = 0;
};

}  // namespace scenes
