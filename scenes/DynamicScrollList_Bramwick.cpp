/*
 * Runs a stage list made of whole rows with differing button counts, reusing the row objects in a
 * fixed cycle. Start measures the row and the resting position, then PopulateList finds the next
 * stage's row, sizes the content, places the banner, the end art and the rows, and sets the
 * opening scroll. Scroll events go to CheckRecycle, which moves the wallpapers and the bar and
 * calls RecycleBtn when the top row changes. _LowLevel counts stage rows without the banner, while
 * content heights include the banner's slot, so code that converts between them must allow for
 * that one row.
 */
#include "scenes/DynamicScrollList_Bramwick.h"

#include <algorithm>
#include <cmath>

#include "blocks/EID.h"
#include "board/StageManager.h"
#include "foundation/DataContainer.h"
#include "foundation/PlayerData.h"
#include "foundation/SpriteContainer.h"
#include "scenes/ScrollMoveParent.h"
#include "scenes/StageButton.h"
#include "scenes/StageScrollBar.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

void SetShown(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

float Y(const engine::Component& c) { return ui::EnsureRect(c.gameObject()).anchoredPosition().y; }

void SetY(engine::Component& c, float y) {
  ui::RectTransform& r = ui::EnsureRect(c.gameObject());
  r.SetAnchoredPosition({r.anchoredPosition().x, y});
}

}  // namespace

void DynamicScrollList_Bramwick::Start() {
  if (auto* scroll = GetComponent<ui::ScrollRect>()) {
    scroll->content = _myViewPort.Get();
    scroll->onValueChanged.AddListener([this](Vec2) { CheckRecycle(); });
  }
  if (StageScrollBar* bar = _scrollBar.Get()) bar->onValue = [this](float v) { ScrollBarValueChange(v); };
  if (ui::RectTransform* w0 = wallPaper[0].Get()) {
    wallPaperSize = w0->size().y;
    // The second wallpaper is stacked directly on top of the first, the spacing that the wrap in
    // CheckRecycle relies on.
    if (ui::RectTransform* w1 = wallPaper[1].Get()) w1->SetAnchoredPosition({0, w0->anchoredPosition().y + wallPaperSize});
  }
  if (ui::RectTransform* bg = wallBackground.Get()) wallDefaultPosition = bg->anchoredPosition();
  if (auto* data = foundation::DataContainer::GetInstance()) missionInfo = data->GetMissionID();
  if (!MoveParents.empty())
    if (ScrollMoveParent* row = MoveParents.front().Get()) MoveParentSize = row->deskSize;
  if (auto* player = foundation::PlayerData::GetInstance()) MyLevel = player->PresentLevel() + 1;
  totalStage = board::StageManager::TotalStage();
  SaveToTotalButtonCount = 0;
  for (const auto& h : MoveParents)
    if (ScrollMoveParent* row = h.Get()) SaveToTotalButtonCount += row->GetButtonCount();
  if (ui::RectTransform* c = _myViewPort.Get()) defaultViewPortPositionY = mViewPosY = c->anchoredPosition().y;
  laid_ = true;
  PopulateList();
}

float DynamicScrollList_Bramwick::ScrollValue() const {
  const ui::RectTransform* c = _myViewPort.Get();
  if (!c) return 0;
  float span = c->sizeDelta.y - 2 * mViewPosY;
  return span != 0 ? (c->anchoredPosition().y - mViewPosY) / span : 0.f;
}

void DynamicScrollList_Bramwick::PopulateList() {
  ui::RectTransform* content = _myViewPort.Get();
  const int n = static_cast<int>(MoveParents.size());
  // A cycle without buttons must stop here: the search for the next stage's row would subtract
  // zero for ever. The row height is a divisor further down.
  if (!content || n == 0 || SaveToTotalButtonCount <= 0 || RowHeight() <= 0) return;
  if (MyLevel > totalStage) {
    SetShown(_stageButton_Tint.Get(), false);
    MyLevel = totalStage;
  }
  auto count = [this, n](int i) {
    ScrollMoveParent* row = MoveParents[((i % n) + n) % n].Get();
    return row ? row->GetButtonCount() : 0;
  };
  // The row that holds the next stage, and the first stage on it.
  int rest = MyLevel, passed = 0, first = 1;
  // With rows of 5 and 4 buttons in turn and MyLevel 8, the first row leaves rest 3 and moves
  // first to 6; the second brings rest to -1 and ends the search, so passed is 1 and the row
  // starts at stage 6.
  while (rest > 0) {
    rest -= count(passed);
    if (rest <= 0) break;
    if (first + count(passed) <= totalStage) first += count(passed);
    ++passed;
  }
  _LowLevel = _BannerLevel = passed;
  int rows = 0;
  // Counts the rows needed for all stages; at least 1 is added per row so that an empty row cannot
  // stall the loop. 20 stages in rows of 5 and 4 take 5 rows, and _HighLevel becomes 6 with the
  // banner's slot.
  for (int covered = 0; covered < totalStage; ++rows) covered += std::max(1, count(rows));
  _HighLevel = 1 + rows;

  const float rowH = RowHeight();
  content->sizeDelta = {MoveParentSize.x, rowH * (_HighLevel + 1)};
  viewPortSizeY = content->sizeDelta.y;
  if (ui::RectTransform* banner = bannerParent.Get()) {
    banner->SetAnchoredPosition({0, -rowH * _BannerLevel});
    // The banner takes one row's place: taller art is shrunk so it stays off the stages below.
    const float h = banner->size().y;
    const float k = h > rowH && h > 0 ? rowH / h : 1.f;
    banner->transform().localScale = {k, k, 1};
  }
  // The end art gets the content's last row: with _HighLevel 6 the content is 7 rows high and endY
  // is -6 rows.
  const float endY = -(content->sizeDelta.y - rowH);
  if (ui::RectTransform* end = tobeContinueParent.Get()) end->SetAnchoredPosition({0, endY});
  // The top piece stands 62 above the end art's middle, on the art: measured from the end art's
  // upper edge it hung over the stars of the last stages.
  if (ui::RectTransform* top = tobeContinueTopSpriteObj.Get())
    top->SetAnchoredPosition({0, endY - rowH / 2 + 62 + (top->pivot.y - 0.5f) * top->size().y});

  int stage = first;
  float y = -rowH * (_BannerLevel + 1);
  for (int k = 0; k < n; ++k) {
    // Starting the cycle at passed gives each list row the same row object, and so the same button
    // count, as the search above assumed. Rows that would reach the end art are hidden.
    ScrollMoveParent* row = MoveParents[(passed + k) % n].Get();
    if (!row) continue;
    SetY(*row, y);
    row->CreateButtons();
    row->ChangeButtons(stage);
    row->transform().SetAsLastSibling();
    SetShown(&row->gameObject(), y > endY);
    stage += row->GetButtonCount();
    y -= rowH;
  }

  int k = 0;
  // Opens one row above the banner, but never further down than _HighLevel - 4. With _HighLevel 6,
  // banner level 1 gives k 0 and banner level 4 gives k 2.
  if (passed > 0) k = _BannerLevel < _HighLevel - 4 ? _BannerLevel - 1 : _HighLevel - 4;
  content->SetAnchoredPosition({content->anchoredPosition().x, mViewPosY + rowH * std::max(0, k)});
  // One more than the real position, so the CheckRecycle call below sees a change and runs
  // RecycleBtn. That fills the rows above the banner, as the loop above placed rows just from the
  // next stage's row downwards.
  MyPos = static_cast<int>((content->anchoredPosition().y - mViewPosY) / rowH) + 1;
  // Set before CheckRecycle so that the jump to the opening position does not move the wallpapers.
  BeforeYPosition = content->anchoredPosition().y;
  if (StageScrollBar* bar = _scrollBar.Get()) bar->ScrollRectValueChange(ScrollValue());
  CheckRecycle();
}

std::vector<ScrollMoveParent*> DynamicScrollList_Bramwick::RowsTopFirst() const {
  std::vector<ScrollMoveParent*> rows;
  for (const auto& h : MoveParents)
    if (ScrollMoveParent* r = h.Get()) rows.push_back(r);
  // Sorted by height, so the ends are right whatever the order in MoveParents; hidden rows are
  // included.
  std::sort(rows.begin(), rows.end(), [](ScrollMoveParent* a, ScrollMoveParent* b) { return Y(*a) > Y(*b); });
  return rows;
}

float DynamicScrollList_Bramwick::AvoidBanner(float y, float direction) const {
  const ui::RectTransform* banner = bannerParent.Get();
  if (!banner || std::fabs(y - banner->anchoredPosition().y) >= RowHeight()) return y;
  return y + direction * banner->size().y;
}

void DynamicScrollList_Bramwick::CheckRecycle() {
  ui::RectTransform* content = _myViewPort.Get();
  if (!content || RowHeight() <= 0) return;
  const float y = content->anchoredPosition().y;
  // Wallpapers drift a tenth as fast as the list and wrap around one another.
  if (y > defaultViewPortPositionY && wallPaperSize > 0) {
    // Steps longer than one wallpaper are cut down first, so after a long jump a single wrap of
    // two heights is enough. With size 1000 and no spacing, a wallpaper at -1010 goes to 990.
    float step = 0.1f * (BeforeYPosition - y);
    while (std::fabs(step) > wallPaperSize) step -= std::copysign(wallPaperSize, step);
    for (auto& h : wallPaper)
      if (ui::RectTransform* w = h.Get()) {
        float wy = w->anchoredPosition().y + step;
        if (wy < -(wallPaperSize - WallSpasing)) wy += 2 * wallPaperSize;
        else if (wy > wallPaperSize + WallSpasing) wy -= 2 * wallPaperSize;
        w->SetAnchoredPosition({w->anchoredPosition().x, wy});
      }
  }
  BeforeYPosition = y;
  if (ui::RectTransform* bg = wallBackground.Get())
    bg->SetAnchoredPosition({wallDefaultPosition.x, std::min(wallDefaultPosition.y, y + WallSpasing / 2)});
  if (StageScrollBar* bar = _scrollBar.Get()) {
    bar->ScrollRectValueChange(ScrollValue());
    bar->Wake();
  }
  int p = static_cast<int>(std::floor((y - mViewPosY) / RowHeight()));
  // From the banner's slot on, a content slot is one ahead of its stage row: with the banner at 1,
  // slot 2 is stage row 1.
  if (p >= _BannerLevel) p = std::max(0, p - 1);
  if (p != MyPos) RecycleBtn(p);
}

// Moves one row per pass until _LowLevel reaches p or a limit. Going down, _HighLevel 30 stops it
// at 19; going up it stops at 0, so a negative p from pulling past the top does no harm.
void DynamicScrollList_Bramwick::RecycleBtn(int p) {
  MyPos = p;
  const float rowH = RowHeight();
  while (p > _LowLevel && _LowLevel <= _HighLevel - kRecycleMargin) {
    std::vector<ScrollMoveParent*> rows = RowsTopFirst();
    if (rows.size() < 2) return;
    ScrollMoveParent* top = rows.front();
    // The new place is one row below the lowest row, or beyond the banner if that slot is taken.
    // With row and banner height 200, the banner at -400 and the lowest row at -200, -400 becomes
    // -600.
    SetY(*top, AvoidBanner(Y(*rows.back()) - rowH, -1));
    SetShown(&top->gameObject(), true);
    top->transform().SetAsLastSibling();
    top->PositionChange(true);
    ++_LowLevel;
  }
  while (p < _LowLevel && _LowLevel > 0) {
    std::vector<ScrollMoveParent*> rows = RowsTopFirst();
    if (rows.size() < 2) return;
    ScrollMoveParent* bottom = rows.back();
    SetY(*bottom, AvoidBanner(Y(*rows.front()) + rowH, 1));
    SetShown(&bottom->gameObject(), true);
    bottom->transform().SetAsFirstSibling();
    bottom->PositionChange(false);
    --_LowLevel;
  }
}

void DynamicScrollList_Bramwick::ScrollBarValueChange(float v) {
  ui::RectTransform* content = _myViewPort.Get();
  if (!content) return;
  // The inverse of ScrollValue, so the bar and the list agree on the same v.
  content->SetAnchoredPosition({content->anchoredPosition().x, content->sizeDelta.y * v + (1 - 2 * v) * mViewPosY});
  if (StageScrollBar* bar = _scrollBar.Get()) bar->SetScrollActiveDelay(0);
}

void DynamicScrollList_Bramwick::ResettingButton() {
  if (auto* player = foundation::PlayerData::GetInstance()) MyLevel = player->PresentLevel() + 1;
  // The list returns to its resting height first and stays there if PopulateList leaves early.
  if (ui::RectTransform* c = _myViewPort.Get()) c->SetAnchoredPosition({c->anchoredPosition().x, defaultViewPortPositionY});
  PopulateList();
}

std::string DynamicScrollList_Bramwick::GetStageSprites(int num) const {
  size_t i = (num >= 1 && num <= 3) ? static_cast<size_t>(num) : 0;
  return i < StageImage.size() ? StageImage[i] : std::string();
}

std::string DynamicScrollList_Bramwick::GetDecoImage(int num) const {
  size_t i = (num >= 1 && num <= 3) ? static_cast<size_t>(num) : 0;
  return i < DecoImage.size() ? DecoImage[i] : std::string();
}

std::string DynamicScrollList_Bramwick::GetStarSprites(int num) const {
  // Three has no picture here and gives an empty name; 1 and 2 select their own entry and other
  // numbers entry 0.
  if (num == 3) return std::string();
  size_t i = (num == 1 || num == 2) ? static_cast<size_t>(num) : 0;
  return i < StarImage.size() ? StarImage[i] : std::string();
}

std::string DynamicScrollList_Bramwick::GetMissionSprite(int s) const {
  int id = (s >= 1 && s < static_cast<int>(missionInfo.size())) ? missionInfo[s - 1] : 0;
  if (id < 0) return std::string();
  const foundation::SpriteContainer* sprites = nullptr;
  if (GameObject* g = GameObject::Find("SpriteContainer")) sprites = g->GetComponent<foundation::SpriteContainer>();
  if (!sprites)
    if (auto* data = foundation::DataContainer::GetInstance()) sprites = data->GetComponent<foundation::SpriteContainer>();
  const foundation::Sprite* icon = sprites ? sprites->GetMissionImage(static_cast<blocks::EID>(id)) : nullptr;
  return icon ? icon->name : std::string();
}

// An inactive box counts as free. The caller has to activate the one it gets, or the next call
// hands out the same box; null means all are in use.
GameObject* DynamicScrollList_Bramwick::GetRewardBox() {
  for (const auto& h : rewardBoxs)
    if (GameObject* g = h.Get(); g && !g->activeSelf()) return g;
  return nullptr;
}

void DynamicScrollList_Bramwick::returnRewardBox(GameObject* obj) {
  if (!obj) return;
  // Back under the list, the box no longer moves with a row, and hiding it makes it free for
  // GetRewardBox.
  obj->transform().SetParent(&transform(), false);
  SetShown(obj, false);
}

}  // namespace scenes
