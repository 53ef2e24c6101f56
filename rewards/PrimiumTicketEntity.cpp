/*
 * Builds one level's row of the ticket list and redraws it from the ticket model. Build creates
 * the pictures, labels and buttons once, with the state-dependent marks mostly hidden;
 * SetTicketEntity then shows, hides and fills them, and can be repeated after each change. The row
 * keeps no claim state of its own: a button press only calls back with its track, and the owner
 * has to claim and redraw.
 */
#include "rewards/PrimiumTicketEntity.h"

#include <functional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "rewards/PrimiumTicketSystem.h"
#include "rewards/RewardViews.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

namespace {

// A grant named "None" is plain coins and shows the bare number, such as 200; a named item shows a
// multiplier, such as x3.
std::string Amount(const std::string& name, int count) {
  return name == "None" ? std::to_string(count) : "x" + std::to_string(count);
}

// Builds one track's half of a row, centred x units from the row's middle. The button and the
// claimed mark overlap and both start hidden; SetTicketEntity shows at most one of them.
PrimiumTicketEntity::Side BuildSide(GameObject& row, const char* prefix, float x, const char* button,
                                    std::function<void()> press) {
  PrimiumTicketEntity::Side side;
  GameObject* holder = GameObject::Create(std::string(prefix) + "Reward", &row);
  constexpr engine::Vec2 kSide{330, 150};
  engine::ui::EnsureRect(*holder).Place({0.5f, 0.5f}, kSide, {x, 0});
  auto* back = holder->AddComponent<engine::ui::UIImage>();
  back->sprite = PopupPanel::FramePicture(kSide);
  back->type = engine::ui::ImageType::Sliced;
  // Two slots are made for each side, as a reward can hold two grants; DrawSide hides the ones not
  // needed.
  for (int j = 0; j < 2; ++j) {
    const float px = j == 0 ? -100.f : -20.f;
    side.img[static_cast<size_t>(j)] = &PopupPanel::Picture(*holder, j == 0 ? "Item0" : "Item1", "ui.coin", {px, 12}, {90, 90});
    side.txt[static_cast<size_t>(j)] = &PopupPanel::Label(*holder, j == 0 ? "Count0" : "Count1", "", {px, -48}, {120, 44}, 30);
  }
  engine::ui::Button& get = PopupPanel::Button(*holder, button, "Claim", {92, 0}, {146, 100});
  // "Reclamar" and "Prendre" are longer than "Claim": the label takes the button's width and
  // may shrink further before it runs past it.
  if (GameObject* text = get.gameObject().FindChild("Text", false)) {
    engine::ui::EnsureRect(*text).sizeDelta = {130, 70};
    if (auto* label = text->GetComponent<engine::ui::UIText>()) label->minSize = 20;
  }
  get.onClick.AddListener(std::move(press));
  get.gameObject().SetActive(false);
  side.getBtn = &get.gameObject();
  GameObject& check = PopupPanel::Picture(*holder, "Claimed", "ui.check", {90, 0}, {90, 90}).gameObject();
  check.SetActive(false);
  side.check = &check;
  return side;
}

}  // namespace

void PrimiumTicketEntity::DrawSide(Side& side, const ItemValue* reward) {
  // A missing reward hides both slots. An itemCount of 2 or more fills both, and anything lower,
  // even 0, still shows the first grant.
  const int grants = reward ? (reward->itemCount >= 2 ? 2 : 1) : 0;
  for (int j = 0; j < 2; ++j) {
    const auto k = static_cast<size_t>(j);
    RewardViews::Show(side.img[k].Get() ? &side.img[k].Get()->gameObject() : nullptr, j < grants);
    RewardViews::Show(side.txt[k].Get() ? &side.txt[k].Get()->gameObject() : nullptr, j < grants);
    // Also keeps a null reward from being read, since grants is then 0 and both slots are skipped.
    if (j >= grants) continue;
    const std::string& name = j == 0 ? reward->Item : reward->Item_1;
    const int count = j == 0 ? reward->Count : reward->Count_1;
    if (auto* img = side.img[k].Get()) {
      img->sprite = RewardViews::GrantSprite(name);
      // A pair of boosters is drawn a little larger.
      const float s = name.find('+') != std::string::npos ? 1.3f : 1.f;
      img->transform().localScale = {s, s, 1};
    }
    if (auto* t = side.txt[k].Get()) t->text = Amount(name, count);
  }
}

// Rows count from 0 and levels from 1, so row r belongs to level r + 1. At level 5 the glow is on
// row 4, and the progress mark is on row 3's lower edge, between levels 4 and 5.
void PrimiumTicketEntity::SetTicketEntity(const PrimiumTicketSystem& model) {
  const int level = model.LEVEL();
  const int f = model.RECEIVELEVEL_FREE(), p = model.RECEIVELEVEL_PRIMIUM();
  const bool pass = model.ISBUYPRIMIUMTICKET();
  RewardViews::Show(primium_effect, row + 1 == level);
  RewardViews::Show(primium_LockObj, !pass);
  RewardViews::Show(Lockobj, level == row + 2 || (row == 0 && level == 2));
  // Level 1 has no row above it to carry the mark, so the first row has an extra one near its
  // upper edge.
  RewardViews::Show(Lockobj_lv1, row == 0 && level == 1);
  RewardViews::Show(primium.check, row < p);
  RewardViews::Show(free.check, row < f);
  // f is both the number of free rewards taken and the next row to take. With f = 3, rows 0 to 2
  // show the claimed mark and only row 3 can show the button.
  RewardViews::Show(free.getBtn, row == f && model.CanClaim(false));
  RewardViews::Show(primium.getBtn, pass && row == p && model.CanClaim(true));
  if (auto* t = Leveltxt.Get()) t->text = std::to_string(row + 1);
  // Both tracks share one table: free rewards are keyed 0 to MAXLEVEL - 1, and premium ones follow
  // from MAXLEVEL.
  DrawSide(primium, model.ItemValue.Row(PrimiumTicketSystem::MAXLEVEL + row));
  DrawSide(free, model.ItemValue.Row(row));
}

PrimiumTicketEntity& PrimiumTicketEntity::Build(GameObject& content, int n, std::function<void(bool premium)> claim) {
  GameObject* g = GameObject::Create("Level_" + std::to_string(n + 1), &content);
  engine::ui::RectTransform& rt = engine::ui::EnsureRect(*g);
  rt.SetAnchors({0.5f, 1}, {0.5f, 1});
  rt.pivot = {0.5f, 1};
  rt.sizeDelta = {900, kHeight};
  // Anchored to the content's top edge and stacked downward: row 2 sits at -340.
  rt.SetAnchoredPosition({0, -kHeight * static_cast<float>(n)});
  auto* e = g->AddComponent<PrimiumTicketEntity>();
  e->row = n;
  GameObject& glow = PopupPanel::Picture(*g, "Glow", "ui.particle.ring", {0, 0}, {900, 190}).gameObject();
  glow.SetActive(false);
  e->primium_effect = &glow;
  // Each listener holds its own copy of the callback, so both outlive this call.
  e->free = BuildSide(*g, "Free", -270, "FreeGetButton", [claim] { claim(false); });
  e->primium = BuildSide(*g, "Primium", 270, "PrimiumGetButton", [claim] { claim(true); });
  GameObject& lock = PopupPanel::Picture(*g, "PrimiumLock", "ui.lock", {370, 40}, {70, 70}).gameObject();
  e->primium_LockObj = &lock;
  PopupPanel::Picture(*g, "LevelStar", "ui.star.on", {0, 0}, {120, 120});
  e->Leveltxt = &PopupPanel::Label(*g, "LevelText", std::to_string(n + 1), {0, -4}, {100, 60}, 40);
  // The progress marks: the player stands between this row and the next.
  GameObject& mark = PopupPanel::Picture(*g, "Lockobj", "worldmap.marker", {0, -kHeight / 2}, {70, 70}).gameObject();
  mark.SetActive(false);
  e->Lockobj = &mark;
  GameObject& first = PopupPanel::Picture(*g, "Lockobj_lv1", "worldmap.marker", {0, kHeight / 2 - 20}, {70, 70}).gameObject();
  first.SetActive(false);
  e->Lockobj_lv1 = &first;
  return *e;
}

}  // namespace rewards
