// The grid stage list: every released stage as a button, four to a row, in a vertical scroll
// view. Only 32 buttons (eight rows) exist; as the player scrolls, rows that leave the view at
// one end move to the other end and are renumbered from their place in the grid, so the same
// objects show any part of the list. It opens on the row of the next stage, which carries the
// highlight, shows the stars of cleared stages and keeps its scroll bar in step.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace scenes {

class StageButton;
class StageScrollBar;

class DynamicScrollList : public engine::Component {
 public:
  static constexpr int kColumns = 4;
  static constexpr int kRows = 8;

  engine::Handle<StageScrollBar> _scrollBar;
  engine::PrefabRef _stageButton;
  engine::Vec2 StageButtonRect{200, 200};  // the template's size, w and h
  engine::Handle<engine::ui::RectTransform> _myViewPort;
  engine::Handle<engine::GameObject> _stageButton_Tint;
  // A frame picture and an end marker among the content's children: the frame only lends its
  // size (it is shrunk away at start), the marker sits under the last row of released stages.
  engine::Handle<engine::ui::RectTransform> _imageFrame, _tobeContinue;
  std::vector<std::string> StageImage;  // locked, open
  std::vector<std::string> StarImage;   // one, two, three stars
  bool StageOpen = false;
  // The content's grid: horizontal and vertical spacing and the top inset.
  float spacingX = 30, spacingY = 60, top = 40;

  int _LowLevel = 0, _BannerLevel = 0, MyPos = 0;
  float mSpacingX = 0, mPaddingX = 0;
  int totalStage = 0, MyLevel = 1;
  std::vector<int> missionInfo;
  float copiedImageFrame_x = 0, copiedImageFrame_y = 0;
  int StarCnt = 1;
  float mViewPosY = 0;

  void CheckRecycle();
  void ScrollBarValueChange(float v);
  void ResettingButton();
  // The buttons among the content's children, in child order.
  std::vector<StageButton*> Buttons() const;
  // The stage the grid gives a button by its place.
  int StageAt(const engine::Vec2& local) const;

  // Laid out: the list has started.
  bool Laid() const { return laidOut_; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void Layout();
  void ChangeBtnNum(StageButton& button);
  float RowHeight() const { return StageButtonRect.y + spacingY; }
  float ScrollValue() const;
  // The row the list opens with at its top: the next stage's; with every stage cleared, the
  // one that shows the last stage's page down to the end ribbon.
  int OpeningRow() const;
  bool laidOut_ = false;
};

}  // namespace scenes
