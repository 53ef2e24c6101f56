#include "popups/CoinPurse.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIImage.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"

namespace popups {

scenes::UserGold& CoinPurse::Build(engine::GameObject& root) {
  engine::GameObject* purse = engine::GameObject::Create("Gold", &root);
  engine::ui::EnsureRect(*purse).Place({0.5f, 1}, {kWidth, kHeight}, {0, -90});
  return Fill(*purse);
}

scenes::UserGold& CoinPurse::BuildBelow(engine::GameObject& root) {
  // At the top it lay over the stage panel's "Moves"; the ad banner holds the screen's bottom strip.
  engine::GameObject* purse = engine::GameObject::Create("Gold", &root);
  // A little lower than the others: under a notch the stage popups' frames come down towards it.
  constexpr float kLow = 84;
  engine::ui::EnsureRect(*purse).Place({0.5f, 0}, {kWidth, kLow}, {0, engine::ui::SafeArea::kBannerHeight + kLow / 2 + 6});
  return Fill(*purse);
}

scenes::UserGold& CoinPurse::BuildAt(engine::GameObject& parent, engine::Vec2 position, engine::Vec2 size) {
  engine::GameObject* purse = engine::GameObject::Create("Gold", &parent);
  engine::ui::EnsureRect(*purse).Place({0.5f, 0.5f}, size, position);
  return Fill(*purse);
}

scenes::UserGold& CoinPurse::Fill(engine::GameObject& purse) {
  const engine::Vec2 size = engine::ui::EnsureRect(purse).sizeDelta;
  auto* image = purse.AddComponent<engine::ui::UIImage>();
  image->sprite = scenes::PopupPanel::FramePicture(size);
  image->type = engine::ui::ImageType::Sliced;
  const float icon = std::min(80.f, size.y - 16);
  scenes::PopupPanel::Picture(purse, "CoinIcon", "ui.coin", {-size.x / 2 + 20 + icon / 2, 0}, {icon, icon});
  auto* gold = purse.AddComponent<scenes::UserGold>();
  gold->UserGoldText = &scenes::PopupPanel::Label(purse, "GoldText", "", {(40 + icon) / 2, 0},
                                                  {size.x - icon - 60, size.y - 20}, 52);
  return *gold;
}

}  // namespace popups
