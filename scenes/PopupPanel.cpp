#include "scenes/PopupPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "foundation/pictures/UiPictures.h"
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
  image->sprite = FramePicture(size);
  image->type = ui::ImageType::Sliced;
  return *panel;
}

namespace {

namespace pic = foundation::pictures;

}  // namespace

std::string PopupPanel::FramePicture(Vec2 size) { return pic::PanelFor(size.x, size.y).name; }

bool PopupPanel::IsFrame(const GameObject& g) {
  if (g.name() != kPanel) return false;
  const auto* image = g.GetComponent<ui::UIImage>();
  int w = 0, h = 0;
  return image && pic::PanelSize(image->sprite, w, h);
}

namespace {

// The frame line's inner edge and corner radii over a frame of the given size drawn with its picture.
struct Line {
  float x, y, rx, ry;
};
Line LineOver(Vec2 frame, const std::string& sprite) {
  int pw = 0, ph = 0;
  if (!pic::PanelSize(sprite, pw, ph)) {
    const pic::PanelPicture p = pic::PanelFor(frame.x, frame.y);
    pw = p.width;
    ph = p.height;
  }
  const float kx = frame.x / float(pw), ky = frame.y / float(ph);
  return {pic::kPanelLinePixels * kx, pic::kPanelLinePixels * ky, pic::kPanelInnerRadiusPixels * kx,
          pic::kPanelInnerRadiusPixels * ky};
}

}  // namespace

float PopupPanel::IntoFrameLine(const engine::Rect& frame, const std::string& sprite, const engine::Rect& r) {
  const Line line = LineOver({frame.width, frame.height}, sprite);
  const float x0 = frame.x + line.x, y0 = frame.y + line.y, x1 = frame.x + frame.width - line.x,
              y1 = frame.y + frame.height - line.y;
  float worst = std::max({0.f, x0 - r.x, y0 - r.y, r.x + r.width - x1, r.y + r.height - y1});
  // In a corner the line bends in: r's corner must lie inside the quarter ellipse there.
  const float rx = line.rx, ry = line.ry;
  if (rx <= 0 || ry <= 0) return worst;
  for (const float px : {r.x, r.x + r.width})
    for (const float py : {r.y, r.y + r.height}) {
      const float cx = std::clamp(px, x0 + rx, x1 - rx), cy = std::clamp(py, y0 + ry, y1 - ry);
      const float dx = (px - cx) / rx, dy = (py - cy) / ry;
      if (dx == 0 || dy == 0) continue;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1) worst = std::max(worst, (d - 1) * std::min(rx, ry));
    }
  return worst;
}

void PopupPanel::KeepInsideFrameLine(Vec2 frame, const std::string& sprite, Vec2& centre, Vec2& size, float letters,
                                     float pad) {
  const Line line = LineOver(frame, sprite);
  const float ex = frame.x / 2 - line.x, ey = frame.y / 2 - line.y;  // the line's inner edge
  const float rx = line.rx, ry = line.ry;
  if (ex - pad <= rx || ey <= ry) return;
  // Only the sides come in: a box is not made lower than its letters, and moving a title down
  // would put it over what lies under it. Its letters keep off the line as the layout check
  // measures them.
  float x0 = std::max(centre.x - size.x / 2, -(ex - pad)), x1 = std::min(centre.x + size.x / 2, ex - pad);
  // Where the letters' top (or bottom) comes in a corner's height, the sides come in further to
  // where the line bends, less the same room.
  const float half = std::min(letters, size.y) / 2;
  const float reach = std::max(centre.y + half, -(centre.y - half)) - (ey - ry);
  if (reach > 0) {
    const float k = std::min(1.f, reach / ry);
    const float bend = (ex - rx) + rx * std::sqrt(1 - k * k) - pad;
    x0 = std::max(x0, -bend);
    x1 = std::min(x1, bend);
  }
  if (x1 <= x0) return;
  centre.x = (x0 + x1) / 2;
  size.x = x1 - x0;
}

ui::UIText& PopupPanel::Label(GameObject& parent, const char* name, const std::string& text, Vec2 position, Vec2 size,
                              int fontSize) {
  // Letters that fit their box on a frame must also clear the frame's line: a long language's
  // title reached the brown border from a box as wide as the frame's inside.
  if (IsFrame(parent))
    KeepInsideFrameLine(ui::EnsureRect(parent).sizeDelta, parent.GetComponent<ui::UIImage>()->sprite, position, size,
                        kLettersPerFontSize * float(fontSize), kLinePad);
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

ui::UIImage& PopupPanel::ButtonIcon(GameObject& button, const char* name, const std::string& sprite, Vec2 position,
                                    Vec2 size) {
  ui::UIImage& icon = Picture(button, name, sprite, position, size);
  if (GameObject* text = button.FindChild("Text", false); text && text->GetComponent<ui::UIText>()) {
    ui::RectTransform& r = ui::EnsureRect(*text);
    const Vec2 at = r.anchoredPosition(), box = r.sizeDelta;
    float x0 = at.x - box.x / 2, x1 = at.x + box.x / 2;
    constexpr float kGap = 8;
    if (position.x < 0) x0 = std::max(x0, position.x + size.x / 2 + kGap);
    else x1 = std::min(x1, position.x - size.x / 2 - kGap);
    if (x1 > x0) {
      r.sizeDelta = {x1 - x0, box.y};
      r.SetAnchoredPosition({(x0 + x1) / 2, at.y});
    }
  }
  return icon;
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
