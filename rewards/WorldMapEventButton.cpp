/*
 * Builds the round event button with its two looks as children that fill it. Make leaves the
 * waiting look hidden; the caller then switches the looks and wires the click through the returned
 * pointers.
 */
#include "rewards/WorldMapEventButton.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

WorldMapEventButton WorldMapEventButton::Make(GameObject& parent, const char* name, engine::Vec2 pos,
                                              const std::string& picture, const std::string& captionTerm) {
  WorldMapEventButton b;
  b.root = GameObject::Create(name, &parent);
  // Anchored to the parent's top right corner, so a negative x and y move the button inward.
  engine::ui::EnsureRect(*b.root).Place({1, 1}, {150, 150}, pos);
  auto* face = b.root->AddComponent<engine::ui::UIImage>();
  face->sprite = "ui.button.round";
  face->raycastTarget = true;
  b.button = b.root->AddComponent<engine::ui::Button>();

  b.ready = GameObject::Create("Ready", b.root);
  engine::ui::EnsureRect(*b.ready).Stretch();
  // The icon takes no raycasts, so a press on it falls to the face beneath.
  PopupPanel::Picture(*b.ready, "Icon", picture, {0, 6}, {104, 104}).raycastTarget = false;
  PopupPanel::Picture(*b.ready, "Badge", "ui.particle.dot", {52, 52}, {44, 44}).color = engine::Color{1, 0.3f, 0.25f, 1};

  b.waiting = GameObject::Create("Waiting", b.root);
  engine::ui::EnsureRect(*b.waiting).Stretch();
  PopupPanel::Picture(*b.waiting, "Icon", picture, {0, 6}, {104, 104}).color = engine::Color{0.45f, 0.45f, 0.5f, 0.8f};
  b.timer = &PopupPanel::Label(*b.waiting, "Timer", "", {0, -4}, {160, 60}, 38);
  b.waiting->SetActive(false);

  // Hung on the root and not on a look, so the caption shows in both states.
  PopupPanel::Term(*b.root, "Caption", captionTerm, {0, -92}, {200, 50}, 28);
  return b;
}

}  // namespace rewards
