#include "scenes/PopupPanel.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "scenes/CanvasGroupFade.h"

namespace scenes {

namespace ui = engine::ui;
using engine::GameObject;
using engine::Vec2;

void PopupPanel::Root(GameObject& popup, bool dim, const char* controller) {
  ui::EnsureRect(popup).Stretch();
  popup.AddComponent<ui::CanvasGroup>();
  popup.AddComponent<CanvasGroupFade>();
  popup.AddComponent<engine::Animator>(controller);
  GameObject* shade = GameObject::Create("Dim", &popup);
  ui::EnsureRect(*shade).Stretch();
  auto* image = shade->AddComponent<ui::UIImage>();
  // Even a popup that does not dim keeps presses off what lies below it.
  image->color = dim ? engine::Color{0, 0, 0, 0.6f} : engine::Color{0, 0, 0, 0};
  image->raycastTarget = true;
}

GameObject& PopupPanel::Panel(GameObject& root, Vec2 size, Vec2 offset) {
  GameObject* panel = GameObject::Create(kPanel, &root);
  ui::EnsureRect(*panel).Place({0.5f, 0.5f}, size, offset);
  auto* image = panel->AddComponent<ui::UIImage>();
  image->sprite = "ui.panel";
  image->type = ui::ImageType::Sliced;
  return *panel;
}

ui::UIText& PopupPanel::Label(GameObject& parent, const char* name, const std::string& text, Vec2 position, Vec2 size,
                              int fontSize) {
  GameObject* g = GameObject::Create(name, &parent);
  ui::EnsureRect(*g).Place({0.5f, 0.5f}, size, position);
  auto* label = g->AddComponent<ui::UIText>();
  label->text = text;
  label->fontSize = fontSize;
  label->bestFit = true;
  label->minSize = fontSize / 2;
  label->outline = true;
  label->outlineWidth = 3;
  return *label;
}

ui::UIText& PopupPanel::Term(GameObject& parent, const char* name, const std::string& term, Vec2 position, Vec2 size,
                             int fontSize) {
  ui::UIText& label = Label(parent, name, "", position, size, fontSize);
  label.gameObject().AddComponent<ui::LocalizedText>()->SetTerm(term);
  return label;
}

ui::Button& PopupPanel::Button(GameObject& parent, const char* name, const std::string& term, Vec2 position, Vec2 size) {
  GameObject* g = GameObject::Create(name, &parent);
  ui::EnsureRect(*g).Place({0.5f, 0.5f}, size, position);
  auto* image = g->AddComponent<ui::UIImage>();
  image->sprite = "ui.button.normal";
  image->type = ui::ImageType::Sliced;
  auto* button = g->AddComponent<ui::Button>();
  if (!term.empty()) Term(*g, "Text", term, {0, 0}, {size.x - 40, size.y - 30}, 52);
  return *button;
}

ui::Button& PopupPanel::CloseButton(GameObject& panel) {
  GameObject* g = GameObject::Create("CloseButton", &panel);
  // Wholly inside the frame's corner: a button hanging over the edge reads as part of the scene behind.
  ui::EnsureRect(*g).Place({1, 1}, {100, 100}, {-80, -80});
  g->AddComponent<ui::UIImage>()->sprite = "ui.close";
  // A centred title reaching under the button would read as cut by it ("Спецпредложение"): it
  // narrows to clear the button on both sides, and its best fit shrinks long languages' letters.
  const Vec2 frame = ui::EnsureRect(panel).sizeDelta;
  const float clearHalf = frame.x / 2 - 130 - 10, buttonBottom = frame.y / 2 - 130;
  for (const auto& child : panel.children()) {
    if (child.get() == g || !child->GetComponent<ui::UIText>()) continue;
    ui::RectTransform& r = ui::EnsureRect(*child);
    const bool centred = r.anchorMin == r.anchorMax && r.anchorMin.x == 0.5f && r.anchorMin.y == 0.5f &&
                         r.anchoredPosition().x == 0;
    if (!centred || r.anchoredPosition().y + r.sizeDelta.y / 2 <= buttonBottom) continue;
    if (r.sizeDelta.x / 2 > clearHalf) r.sizeDelta.x = 2 * std::max(0.f, clearHalf);
  }
  return *g->AddComponent<ui::Button>();
}

ui::UIImage& PopupPanel::Picture(GameObject& parent, const char* name, const std::string& sprite, Vec2 position, Vec2 size) {
  GameObject* g = GameObject::Create(name, &parent);
  ui::EnsureRect(*g).Place({0.5f, 0.5f}, size, position);
  auto* image = g->AddComponent<ui::UIImage>();
  image->sprite = sprite;
  image->raycastTarget = false;
  return *image;
}

}  // namespace scenes
