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
  // A row is a low strip between the board and the ad banner: a smaller picture, the name and
  // the explanation beside it, clear of the close button in the top right corner and of the ad
  // button under that.
  const engine::Vec2 picture = row ? engine::Vec2{-370, y} : engine::Vec2{0, y};
  const float shadow = row ? 210 : 240, item = row ? 180 : 200;
  for (int i = 0; i < BoosterPurchase::kCount; ++i) {
    PopupPanel::Picture(parent, kShadows[i], "ui.booster.outline", picture, {shadow, shadow}).gameObject().SetActive(false);
    PopupPanel::Picture(parent, kItems[i], BoosterPurchase::Picture(i), picture, {item, item}).gameObject().SetActive(false);
  }
  const engine::Vec2 name = row ? engine::Vec2{40, y + 72} : engine::Vec2{0, y - 170};
  const engine::Vec2 info = row ? engine::Vec2{-40, y + 8} : engine::Vec2{0, y - 270};
  PopupPanel::Term(parent, "ItemName", BoosterPurchase::NameTerm(0), name, {row ? 520.f : 780.f, row ? 62.f : 80.f}, row ? 50 : 56);
  PopupPanel::Term(parent, "ItemInfo", BoosterPurchase::InfoTerm(0), info, {row ? 400.f : 780.f, row ? 72.f : 120.f}, row ? 32 : 36);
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
