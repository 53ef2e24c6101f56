/*
 * Builds the small interface pieces the reward screens are put together from and picks the sprite
 * names they show. The builders create objects under a given parent and return the part the caller
 * goes on to use: the fill to grow, the button to listen to, the mark to switch on.
 */
#include "rewards/RewardViews.h"

#include "engine/ui/RectTransform.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
namespace ui = engine::ui;

ui::UIImage& RewardViews::Gauge(GameObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size) {
  GameObject* back = GameObject::Create(name, &parent);
  ui::EnsureRect(*back).Place({0.5f, 0.5f}, size, position);
  auto* backImage = back->AddComponent<ui::UIImage>();
  backImage->sprite = "ui.scorebar.back";
  backImage->type = ui::ImageType::Sliced;
  // The fill is inset 5 units on every side so the back shows as a border. The given name belongs
  // to the back; the returned image sits on this child.
  GameObject* fill = GameObject::Create("Fill", back);
  ui::EnsureRect(*fill).Stretch(5, 5, 5, 5);
  auto* image = fill->AddComponent<ui::UIImage>();
  image->sprite = "ui.scorebar.fill";
  image->type = ui::ImageType::Filled;
  image->SetFillAmount(0);
  return *image;
}

ui::Button& RewardViews::MapButton(GameObject& parent, const char* name, const std::string& sprite, engine::Vec2 anchor,
                                   engine::Vec2 position) {
  GameObject* g = GameObject::Create(name, &parent);
  ui::EnsureRect(*g).Place(anchor, {190, 190}, position);
  auto* back = g->AddComponent<ui::UIImage>();
  back->sprite = "ui.button.round";
  auto* button = g->AddComponent<ui::Button>();
  // The icon ignores raycasts, so a tap on it reaches the round image on the button's own object.
  scenes::PopupPanel::Picture(*g, "Icon", sprite, {0, 10}, {130, 130}).raycastTarget = false;
  return *button;
}

GameObject& RewardViews::Notice(GameObject& button) {
  ui::UIImage& mark = scenes::PopupPanel::Picture(button, "Notice", "ui.heart", {70, 70}, {54, 54});
  mark.color = engine::Color::FromRgba8(0xE8, 0x30, 0x30);
  mark.raycastTarget = false;
  mark.gameObject().SetActive(false);
  return mark.gameObject();
}

void RewardViews::Show(const engine::Handle<GameObject>& h, bool on) { Show(h.Get(), on); }

void RewardViews::Show(GameObject* g, bool on) {
  // A missing object is skipped, so callers need not check a handle first.
  if (g && g->activeSelf() != on) g->SetActive(on);
}

std::string RewardViews::BoosterSprite(int kind) {
  switch (kind) {
    case 1: return "ui.booster.HAMMER";
    case 2: return "ui.booster.CROSS";
    case 3: return "ui.booster.BOMB";
    case 4: return "ui.booster.COLOR";
    // Kind 0 and any number outside 1 to 4 end up here.
    default: return "ui.coin";
  }
}

std::string RewardViews::GrantSprite(const std::string& name) {
  static const struct {
    const char* prefix;
    const char* sprite;
  } kinds[] = {{"Hammer", "ui.booster.HAMMER"}, {"Cross", "ui.booster.CROSS"}, {"Bomb", "ui.booster.BOMB"}, {"Color", "ui.booster.COLOR"}};
  if (name == "None") return "ui.coin";
  // The match must begin at the first character, so the leading booster of a pair decides:
  // HammerCross yields the hammer, whatever the table order.
  for (const auto& k : kinds)
    if (name.rfind(k.prefix, 0) == 0) return k.sprite;
  return "ui.plus";
}

}  // namespace rewards
