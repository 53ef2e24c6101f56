#include "popups/BoosterCard.h"

#include <string>

#include "engine/ui/LocalizedText.h"
#include "popups/BoosterPurchase.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
const char* const kItems[4] = {"Item0", "Item1", "Item2", "Item3"};
const char* const kShadows[4] = {"Shadow0", "Shadow1", "Shadow2", "Shadow3"};

void SetTerm(GameObject& parent, const char* label, const char* term) {
  if (GameObject* g = parent.FindChild(label))
    if (auto* text = g->GetComponent<engine::ui::LocalizedText>()) text->SetTerm(term);
}
}  // namespace

void BoosterCard::Build(GameObject& parent, float y, bool row) {
  const engine::Vec2 picture = row ? engine::Vec2{-370, y} : engine::Vec2{0, y};
  for (int i = 0; i < BoosterPurchase::kCount; ++i) {
    PopupPanel::Picture(parent, kShadows[i], "ui.booster.outline", picture, {240, 240}).gameObject().SetActive(false);
    PopupPanel::Picture(parent, kItems[i], BoosterPurchase::Picture(i), picture, {200, 200}).gameObject().SetActive(false);
  }
  // In a row the name keeps clear of the close button in the top right corner and the text of the
  // ad button below it.
  const engine::Vec2 name = row ? engine::Vec2{60, y + 100} : engine::Vec2{0, y - 170};
  const engine::Vec2 info = row ? engine::Vec2{80, y + 10} : engine::Vec2{0, y - 270};
  PopupPanel::Term(parent, "ItemName", BoosterPurchase::NameTerm(0), name, {row ? 560.f : 780.f, 80}, 56);
  PopupPanel::Term(parent, "ItemInfo", BoosterPurchase::InfoTerm(0), info, {row ? 600.f : 780.f, row ? 110.f : 120.f}, 36);
}

bool BoosterCard::Show(GameObject& parent, int b) {
  if (!BoosterPurchase::Valid(b)) return false;
  for (int i = 0; i < BoosterPurchase::kCount; ++i) {
    if (GameObject* item = parent.FindChild(kItems[i])) item->SetActive(i == b);
    if (GameObject* shadow = parent.FindChild(kShadows[i])) shadow->SetActive(b != 0 && i == b);
  }
  SetTerm(parent, "ItemName", BoosterPurchase::NameTerm(b));
  SetTerm(parent, "ItemInfo", BoosterPurchase::InfoTerm(b));
  return true;
}

}  // namespace popups
