/*
 * Lays out a row's slots once and then refills them with stages. CreateButtons reads the public
 * fields, so they must be set before it runs; ChangeButtons numbers the buttons consecutively and
 * sets each one's state from the player's level. The pictures, the reward boxes and the single
 * highlight come from the list through scrollList. PositionChange reuses the same objects for
 * stages further on or back.
 */
#include "scenes/ScrollMoveParent.h"

#include <algorithm>
#include <array>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "scenes/DynamicScrollList_Bramwick.h"
#include "scenes/StageButton.h"

namespace scenes {

using engine::GameObject;
using engine::Vec2;
namespace ui = engine::ui;

namespace {

void SetShown(GameObject* g, bool on) {
  if (g && g->activeSelf() != on) g->SetActive(on);
}

// Anchors the copy to the row's centre, so the position is an offset from there whatever anchors
// the prefab had.
GameObject* Copy(const engine::PrefabRef& prefab, GameObject& row, Vec2 at) {
  GameObject* g = GameObject::Instantiate(prefab, &row);
  ui::RectTransform& r = ui::EnsureRect(*g);
  r.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r.SetAnchoredPosition(at);
  return g;
}

}  // namespace

int ScrollMoveParent::GetButtonCount() const {
  return static_cast<int>(std::count(myButtons.begin(), myButtons.end(), ButtonKined::Button));
}

void ScrollMoveParent::CreateButtons() {
  // A second call finds buttonList filled and returns, so changing myButtons or the paddings
  // afterwards does not move anything.
  if (!buttonList.empty() || myButtons.empty()) return;
  DynamicScrollList_Bramwick* list = scrollList.Get();
  ui::RectTransform& row = ui::EnsureRect(gameObject());
  row.sizeDelta = deskSize;
  // The width inside the padding is shared evenly and each slot stands in the middle of its share.
  // A width of 1000, padding 20 and four slots give a spacing of 240 and centres at -360, -120,
  // 120 and 360.
  mSpacingX = (deskSize.x - 2 * mPadding.x) / static_cast<float>(myButtons.size());
  DecoButtonTotalCount = 0;
  for (size_t i = 0; i < myButtons.size(); ++i) {
    const float x = mSpacingX * (static_cast<float>(i) + 0.5f) - deskSize.x / 2 + mPadding.x;
    if (myButtons[i] == ButtonKined::Button) {
      GameObject* g = Copy(stageButton, gameObject(), {x, mPadding.y});
      buttonList.push_back(g->GetComponent<StageButton>());
    } else {
      GameObject* g = Copy(decoObject, gameObject(), {x, DecoPadding.y});
      // Decoration kinds count from 1, the list's pictures from 0.
      if (auto* img = g->GetComponent<ui::UIImage>(); img && list)
        img->sprite = list->GetDecoImage(static_cast<int>(myButtons[i]) - 1);
      if (auto* a = g->GetComponent<engine::Animator>()) a->SetInteger("Kind", static_cast<int>(myButtons[i]));
      DecoButton.push_back(g);
      ++DecoButtonTotalCount;
    }
  }
}

// Adds a placeholder behind the slot decorations in DecoButton without raising
// DecoButtonTotalCount. That is how ChangeButtons tells it apart, hides it at the next refill and
// can show it again.
GameObject* ScrollMoveParent::CreateEmptyButton(Vec2 MyPos) {
  DynamicScrollList_Bramwick* list = scrollList.Get();
  GameObject* g = Copy(decoObject, gameObject(), MyPos);
  if (auto* img = g->GetComponent<ui::UIImage>(); img && list)
    img->sprite = list->GetDecoImage(engine::Random::Visual().Range(0, 2));
  DecoButton.push_back(g);
  return g;
}

void ScrollMoveParent::ChangeButtons(int FirstStage) {
  firstStage_ = FirstStage;
  DynamicScrollList_Bramwick* list = scrollList.Get();
  if (!list) return;
  const int total = list->totalStage;
  const bool inList = FirstStage >= 0 && FirstStage <= total;
  // Hides the placeholders of the last refill, and shows the row's own decorations only when its
  // first stage lies in 0 to total.
  for (int i = 0; i < static_cast<int>(DecoButton.size()); ++i)
    SetShown(DecoButton[i].Get(), inList && i < DecoButtonTotalCount);
  // Every decoration showing the second picture moves as the second kind, wherever it stands.
  if (inList)
    for (int i = 0; i < std::min(DecoButtonTotalCount, static_cast<int>(DecoButton.size())); ++i)
      if (GameObject* d = DecoButton[i].Get())
        if (auto* img = d->GetComponent<ui::UIImage>(); img && img->sprite == list->GetDecoImage(1))
          if (auto* a = d->GetComponent<engine::Animator>()) a->SetInteger("Kind", 2);
  // Stages up to P are cleared, P + 1 is the current one and later ones are locked. With P = 14, a
  // row starting at 13 shows 13 and 14 as cleared and 15 as current.
  auto* player = foundation::PlayerData::GetInstance();
  const int P = player ? player->PresentLevel() : 0;
  GameObject* tint = list->GetTintObj();
  for (size_t i = 0; i < buttonList.size(); ++i) {
    StageButton* b = buttonList[i].Get();
    if (!b) continue;
    GameObject& g = b->gameObject();
    const int s = FirstStage + static_cast<int>(i);
    b->SetStageNum(s);
    b->SetMission(list->GetMissionSprite(s));
    // Each fifteenth stage carries a box until it is cleared: stage 15 has one at P = 14 and none
    // at P = 15. A box already held stays, and the list may have none to give.
    if (s % 15 == 0 && s > P) {
      if (!b->RewardBox())
        if (GameObject* box = list->GetRewardBox()) b->SetRewardBox(box);
    } else if (GameObject* box = b->RewardBox()) {
      list->returnRewardBox(box);
      b->SetRewardBox(nullptr);
    }
    const Vec2 at = ui::EnsureRect(g).anchoredPosition();
    // Replaces the button of a stage past the last one: a decoration within one unit of its place
    // is shown again, and only if there is none is another created.
    auto placeholder = [&] {
      SetShown(&g, false);
      for (const auto& h : DecoButton)
        if (GameObject* d = h.Get()) {
          Vec2 dp = ui::EnsureRect(*d).anchoredPosition();
          if ((dp.x - at.x) * (dp.x - at.x) + (dp.y - at.y) * (dp.y - at.y) <= 1) {
            SetShown(d, true);
            return;
          }
        }
      CreateEmptyButton(at);
    };
    // The list has one highlight, so it is hidden only while it hangs on this button; another
    // button may be showing it.
    const bool tintHere = tint && tint->transform().parent() == &g.transform();
    int colours = 2;
    if (s > P + 1) {
      if (s <= total) SetShown(&g, true);
      else placeholder();
      if (tintHere) SetShown(tint, false);
      b->SetButtonSprite(list->GetStageSprites(0));
      b->SetStars("");
      b->SetPressable(list->StageOpen);
    } else if (s == P + 1) {
      if (s <= total) SetShown(&g, true);
      else placeholder();
      b->SetButtonSprite(list->GetStageSprites(1));
      b->SetPressable(true);
      if (tint && s <= total) {
        tint->transform().SetParent(&g.transform(), false);
        // As the last child the highlight is drawn over the button's other parts.
        tint->transform().SetAsLastSibling();
        SetShown(tint, true);
        ui::EnsureRect(*tint).SetAnchoredPosition({0, 0});
        b->SetTint(tint);
      }
      b->SetStars("");
      colours = 1;
    } else {
      // Rows before the first stage have negative numbers, which end up in this branch and are
      // hidden.
      SetShown(&g, s >= 0);
      if (tintHere) SetShown(tint, false);
      b->SetButtonSprite(list->GetStageSprites(1));
      b->SetPressable(true);
      colours = 0;
      // A cleared stage shows at least the first star picture: counts 0 and 1 pick index 0, and 3
      // picks index 2.
      b->SetStars(list->GetStarSprites(std::max(player ? player->GetLevelStartCount(s) : 0, 1) - 1));
    }
    std::array<engine::Color, 3> c = b->GetTextColors(colours);
    if (ui::UIText* t = b->GetText()) {
      t->color = c[0];
      t->outlineColor = c[1];
      t->shadowColor = c[2];
    }
  }
}

void ScrollMoveParent::PositionChange(bool Value) {
  DynamicScrollList_Bramwick* list = scrollList.Get();
  if (!list) return;
  // With a cycle of 55 buttons, a row starting at 12 goes on to 67 or back to -43.
  ChangeButtons(firstStage_ + (Value ? 1 : -1) * list->SaveToTotalButtonCount);
}

}  // namespace scenes
