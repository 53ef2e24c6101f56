// The row stage list: a vertical scroll view of rows (ScrollMoveParent), each a strip of stage
// buttons and decorations. A fixed cycle of row objects is recycled as the player scrolls, so a
// few rows show every released stage. It opens on the row of the next stage with the banner
// slot just above it, ends with the end-of-list art after the last released stage, moves two
// wallpapers at a tenth of the scroll speed, keeps the scroll bar in step and hangs a reward box
// on every not yet cleared stage whose number is a multiple of 15.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace scenes {

class ScrollMoveParent;
class StageScrollBar;

class DynamicScrollList_Bramwick : public engine::Component {
 public:
  static constexpr int kRecycleMargin = 12;

  int _LowLevel = 0, _HighLevel = 0, _BannerLevel = 0, MyPos = 0;
  int totalStage = 0, MyLevel = 1;
  std::vector<int> missionInfo;
  engine::Handle<StageScrollBar> _scrollBar;
  engine::Handle<engine::ui::RectTransform> _myViewPort;
  engine::Handle<engine::GameObject> _stageButton_Tint;
  std::vector<engine::Handle<engine::GameObject>> rewardBoxs;
  engine::Handle<engine::ui::RectTransform> bannerParent, tobeContinueParent, tobeContinueTopSpriteObj;
  std::vector<std::string> StageImage, StarImage, DecoImage;
  std::vector<engine::Handle<ScrollMoveParent>> MoveParents;
  engine::Handle<engine::ui::RectTransform> wallBackground;
  engine::Handle<engine::ui::RectTransform> wallPaper[2];
  bool StageOpen = false;
  int SaveToTotalButtonCount = 0;
  float BeforeYPosition = 0, defaultViewPortPositionY = 0, mViewPosY = 0, viewPortSizeY = 150;
  engine::Vec2 wallDefaultPosition{};
  float WallSpasing = 0, wallPaperSize = 0;
  engine::Vec2 MoveParentSize{};

  void PopulateList();
  void CheckRecycle();
  void ScrollBarValueChange(float ScrollBarValue);
  void ResettingButton();
  std::string GetStageSprites(int num) const;
  std::string GetDecoImage(int num) const;
  std::string GetStarSprites(int num) const;
  std::string GetMissionSprite(int StageNumber) const;
  engine::GameObject* GetTintObj() const { return _stageButton_Tint.Get(); }
  engine::GameObject* GetRewardBox();
  void returnRewardBox(engine::GameObject* obj);
  // The rows in the content, top first.
  std::vector<ScrollMoveParent*> RowsTopFirst() const;

  bool Laid() const { return laid_; }

  void Start() override;
  bool WantsUpdate() const override { return false; }

 private:
  void RecycleBtn(int p);
  float RowHeight() const { return MoveParentSize.y; }
  float ScrollValue() const;
  // A row's new height beside the banner: moved one banner height further when it would overlap.
  float AvoidBanner(float y, float direction) const;
  bool laid_ = false;
};

}  // namespace scenes
