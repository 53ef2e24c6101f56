#include "popups/CoinPurse.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"

namespace popups {

scenes::UserGold& CoinPurse::Build(engine::GameObject& root) {
  engine::GameObject* purse = engine::GameObject::Create("Gold", &root);
  engine::ui::EnsureRect(*purse).Place({0.5f, 1}, {360, 100}, {0, -90});
  auto* image = purse->AddComponent<engine::ui::UIImage>();
  image->sprite = "ui.panel";
  image->type = engine::ui::ImageType::Sliced;
  scenes::PopupPanel::Picture(*purse, "CoinIcon", "ui.coin", {-130, 0}, {80, 80});
  auto* gold = purse->AddComponent<scenes::UserGold>();
  gold->UserGoldText = &scenes::PopupPanel::Label(*purse, "GoldText", "", {40, 0}, {240, 80}, 52);
  return *gold;
}

}  // namespace popups
