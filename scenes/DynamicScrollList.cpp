/*
 * Shows a long stage grid through a fixed set of recycled buttons. Start wires the scroll view and
 * the bar, reads the player's level and the stage total, and calls Layout, which creates the
 * buttons from the opening row down. Scroll events then reach CheckRecycle, which moves whole rows
 * between the two ends and keeps _LowLevel as the index of the topmost row held. A button's stage
 * follows from its position, so it must be placed before ChangeBtnNum runs. Child order must match
 * reading order, because CheckRecycle takes rows from the ends of Buttons.
 */
#include "scenes/DynamicScrollList.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "blocks/EID.h"
#include "board/StageManager.h"
#include "engine/core/Log.h"
#include "foundation/DataContainer.h"
#include "foundation/PlayerData.h"
#include "foundation/SpriteContainer.h"
#include "scenes/StageButton.h"
#include "scenes/StageScrollBar.h"
#include "services/BuildOptionManager.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

// May return null; ChangeBtnNum then leaves the button's mission icon as it was.
const foundation::SpriteContainer* Sprites() {
  if (GameObject* g = GameObject::Find("SpriteContainer")) return g->GetComponent<foundation::SpriteContainer>();
  if (auto* data = foundation::DataContainer::GetInstance()) return data->GetComponent<foundation::SpriteContainer>();
  return nullptr;
}

}  // namespace

void DynamicScrollList::Start() {
  StageOpen = services::BuildOptionManager::IsAPK();
  if (auto* scroll = GetComponent<ui::ScrollRect>()) {
    scroll->content = _myViewPort.Get();
    scroll->onValueChanged.AddListener([this](Vec2) { CheckRecycle(); });
  }
  if (StageScrollBar* bar = _scrollBar.Get()) bar->onValue = [this](float v) { ScrollBarValueChange(v); };
  if (auto* data = foundation::DataContainer::GetInstance()) missionInfo = data->GetMissionID();
  if (auto* player = foundation::PlayerData::GetInstance()) MyLevel = player->PresentLevel() + 1;
  totalStage = board::StageManager::TotalStage();
  StarCnt = 1;
  if (ui::RectTransform* frame = _imageFrame.Get()) {
    copiedImageFrame_x = frame->sizeDelta.x;
    copiedImageFrame_y = frame->sizeDelta.y;
    frame->sizeDelta = {0, 0};
    frame->gameObject().SetActive(false);
  }
  Layout();
}

float DynamicScrollList::ScrollValue() const {
  const ui::RectTransform* c = _myViewPort.Get();
  if (!c) return 0;
  float span = c->sizeDelta.y - 2 * mViewPosY;
  return span != 0 ? (c->anchoredPosition().y - mViewPosY) / span : 0.f;
}

void DynamicScrollList::Layout() {
  ui::RectTransform* content = _myViewPort.Get();
  if (!content || !_stageButton) return;
  if (totalStage < MyLevel)
    if (GameObject* tint = _stageButton_Tint.Get()) tint->SetActive(false);
  const int r0 = OpeningRow();
  _LowLevel = _BannerLevel = r0;
  const float W = ui::EnsureRect(gameObject()).size().x;
  const float w = StageButtonRect.x;
  // The outer padding is set first and the gaps share what is left. With W 1080, w 200 and
  // spacingX 30 the padding is 80 and the gap 40, so the columns start at 80, 320, 560 and 800.
  mPaddingX = (W - kColumns * w - kColumns * spacingX) / 2;
  mSpacingX = (W - kColumns * w - 2 * mPaddingX) / (kColumns - 1);
  // The stage rows are rounded up and two more are added, the first of which holds the end marker:
  // 10 stages give 3 + 2 = 5 rows.
  const int rows = (totalStage + kColumns - 1) / kColumns + 2;
  content->sizeDelta = {mPaddingX + kColumns * (w + mSpacingX), top + RowHeight() * rows};
  // The resting height must be read before the content is scrolled further down, since row offsets
  // are measured from it.
  mViewPosY = content->anchoredPosition().y;
  if (ui::RectTransform* end = _tobeContinue.Get()) {
    end->SetAnchors({0.5f, 1}, {0.5f, 1});
    end->pivot = {0.5f, 1};
    end->SetAnchoredPosition({0, -top - RowHeight() * static_cast<float>((totalStage + kColumns - 1) / kColumns)});
    end->transform().SetAsLastSibling();
  }
  if (!laidOut_) {
    for (int k = kColumns * r0; k < kColumns * r0 + kColumns * kRows; ++k) {
      GameObject* g = GameObject::Instantiate(_stageButton, &content->gameObject());
      ui::RectTransform& r = ui::EnsureRect(*g);
      r.SetAnchors({0, 1}, {0, 1});
      r.pivot = {0, 1};
      r.sizeDelta = StageButtonRect;
      r.SetAnchoredPosition({mPaddingX + (w + mSpacingX) * (k % kColumns), -(k / kColumns) * RowHeight() - top});
      ChangeBtnNum(*g->GetComponent<StageButton>());
    }
    laidOut_ = true;
  }
  content->SetAnchoredPosition({content->anchoredPosition().x, mViewPosY + RowHeight() * r0});
  MyPos = static_cast<int>((content->anchoredPosition().y - mViewPosY) / RowHeight()) + 1;
  if (StageScrollBar* bar = _scrollBar.Get()) bar->ScrollRectValueChange(ScrollValue());
}

int DynamicScrollList::OpeningRow() const {
  if (MyLevel <= totalStage || totalStage < 1) return (std::max(MyLevel, 1) - 1) / kColumns;
  // Every stage cleared: the next stage's row would be the end ribbon's, alone on its page. The
  // page ends with the ribbon's row instead, as far as the view holds, and never starts past the
  // last stage's row.
  const int lastRow = (totalStage - 1) / kColumns, ribbonRow = lastRow + 1;
  // With 100 stages, row height 260, top 40 and a view of 1360, five rows fit; the ribbon is row
  // 25, so the list opens at row 21 and shows rows 21 to 25.
  const float view = ui::EnsureRect(gameObject()).size().y;
  const int fit = std::max(1, static_cast<int>((view - top) / RowHeight()));
  return std::clamp(ribbonRow + 1 - fit, 0, lastRow);
}

int DynamicScrollList::StageAt(const Vec2& p) const {
  // Rounding absorbs small float errors in the position. With padding 80, gap 40 and the default
  // sizes, a button at (320, -300) is in column 1 of row 1, which is stage 4 * 1 + 1 + 1 = 6.
  const int column = static_cast<int>(std::lround((p.x - mPaddingX) / (StageButtonRect.x + mSpacingX)));
  const int row = static_cast<int>(std::lround((-p.y - top) / RowHeight()));
  return kColumns * row + column + 1;
}

void DynamicScrollList::ChangeBtnNum(StageButton& button) {
  const int s = StageAt(ui::EnsureRect(button.gameObject()).anchoredPosition());
  button.SetStageNum(s);
  GameObject& g = button.gameObject();
  // Places outside the released stages keep their button, hidden but still numbered, so that rows
  // stay complete for recycling.
  if (s < 1 || s > totalStage) {
    if (g.activeSelf()) g.SetActive(false);
    return;
  }
  if (!g.activeSelf()) g.SetActive(true);
  if (const foundation::SpriteContainer* sprites = Sprites()) {
    int id = s < static_cast<int>(missionInfo.size()) ? missionInfo[s - 1] : 0;
    const foundation::Sprite* icon = id >= 0 ? sprites->GetMissionImage(static_cast<blocks::EID>(id)) : nullptr;
    button.SetMission(icon ? icon->name : std::string());
  }
  GameObject* tint = _stageButton_Tint.Get();
  // One tint is shared by the whole list. A button may hide it just while carrying it; otherwise
  // renumbering a neighbour would switch off the next stage's highlight.
  const bool tintHere = tint && tint->transform().parent() == &g.transform();
  int colours = 2;
  auto face = [this](size_t i) { return i < StageImage.size() ? StageImage[i] : std::string(); };
  if (s < MyLevel) {
    button.SetButtonSprite(face(1));
    button.SetPressable(true);
    auto* player = foundation::PlayerData::GetInstance();
    // A cleared stage shows at least one star, even with no recorded count, which also keeps the
    // index below from going negative.
    StarCnt = std::max(player ? player->GetLevelStartCount(s) : 0, 1);
    button.SetStars(StarCnt - 1 < static_cast<int>(StarImage.size()) ? StarImage[StarCnt - 1] : std::string());
    if (tintHere) tint->SetActive(false);
    colours = 0;
  } else if (s == MyLevel) {
    button.SetButtonSprite(face(1));
    button.SetPressable(true);
    button.SetStars("");
    if (tint) {
      tint->transform().SetParent(&g.transform(), false);
      tint->transform().SetAsFirstSibling();
      ui::EnsureRect(*tint).SetAnchoredPosition({0, 0});
      if (!tint->activeSelf()) tint->SetActive(true);
      button.SetTint(tint);
    }
    colours = 1;
  } else {
    button.SetButtonSprite(face(0));
    button.SetPressable(StageOpen);
    button.SetStars("");
    if (tintHere && tint->activeSelf()) tint->SetActive(false);
  }
  // Colour sets: 0 for cleared stages, 1 for the next stage, 2 for those still ahead.
  std::array<engine::Color, 3> c = button.GetTextColors(colours);
  if (ui::UIText* t = button.GetText()) {
    t->color = c[0];
    t->shadowColor = c[1];
    t->outlineColor = c[2];
  }
}

std::vector<StageButton*> DynamicScrollList::Buttons() const {
  std::vector<StageButton*> out;
  if (const ui::RectTransform* content = _myViewPort.Get())
    for (int i = 0; i < content->transform().childCount(); ++i)
      if (auto* b = content->transform().GetChild(i)->gameObject().GetComponent<StageButton>()) out.push_back(b);
  return out;
}

void DynamicScrollList::CheckRecycle() {
  ui::RectTransform* content = _myViewPort.Get();
  if (!content) return;
  if (StageScrollBar* bar = _scrollBar.Get()) {
    bar->ScrollRectValueChange(ScrollValue());
    bar->Wake();
  }
  const float y = content->anchoredPosition().y;
  const int p = static_cast<int>(std::floor((y - mViewPosY) / RowHeight()));
  if (p == MyPos || p < 0) return;
  MyPos = p;
  while (p > _LowLevel && totalStage / kColumns - _LowLevel > kRows) {
    // The list is fetched again on each pass because the last pass changed the child order. Moved
    // buttons keep their x, and so their column.
    std::vector<StageButton*> buttons = Buttons();
    if (buttons.size() < kColumns) return;
    const float refY = ui::EnsureRect(buttons.back()->gameObject()).anchoredPosition().y;
    for (int i = 0; i < kColumns; ++i) {
      ui::RectTransform& r = ui::EnsureRect(buttons[i]->gameObject());
      r.SetAnchoredPosition({r.anchoredPosition().x, refY - RowHeight()});
      buttons[i]->transform().SetAsLastSibling();
      ChangeBtnNum(*buttons[i]);
    }
    ++_LowLevel;
  }
  while (p < _LowLevel && _LowLevel != 0) {
    std::vector<StageButton*> buttons = Buttons();
    if (buttons.size() < kColumns) return;
    const float refY = ui::EnsureRect(buttons.front()->gameObject()).anchoredPosition().y;
    for (int i = 0; i < kColumns; ++i) {
      // Taken from the last button backwards: each one becomes the first sibling, so the four end
      // up in left-to-right order again.
      StageButton* b = buttons[buttons.size() - 1 - i];
      ui::RectTransform& r = ui::EnsureRect(b->gameObject());
      r.SetAnchoredPosition({r.anchoredPosition().x, refY + RowHeight()});
      b->transform().SetAsFirstSibling();
      ChangeBtnNum(*b);
    }
    --_LowLevel;
  }
}

void DynamicScrollList::ScrollBarValueChange(float v) {
  ui::RectTransform* content = _myViewPort.Get();
  if (!content) return;
  // Exact inverse of ScrollValue, equal to mViewPosY + v * (height - 2 * mViewPosY). With height
  // 2000 and mViewPosY -100, v 0.5 gives y 1000, and ScrollValue turns that back into 1100 / 2200
  // = 0.5.
  float y = content->sizeDelta.y * v + (1 - 2 * v) * mViewPosY;
  content->SetAnchoredPosition({content->anchoredPosition().x, y});
  if (StageScrollBar* bar = _scrollBar.Get()) bar->SetScrollActiveDelay(0);
}

void DynamicScrollList::ResettingButton() {
  ui::RectTransform* content = _myViewPort.Get();
  if (!content) return;
  if (auto* player = foundation::PlayerData::GetInstance()) {
    MyLevel = player->PresentLevel() + 1;
    std::vector<StageButton*> buttons = Buttons();
    for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) ChangeBtnNum(**it);
  }
  // This moves just the content; bringing the button rows to the new position is CheckRecycle's
  // work.
  content->SetAnchoredPosition({content->anchoredPosition().x, mViewPosY + RowHeight() * OpeningRow()});
}

}  // namespace scenes
