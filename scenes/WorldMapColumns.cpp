#include "scenes/WorldMapColumns.h"

#include <algorithm>

#include "engine/ui/SafeArea.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace scenes {

namespace {

engine::ui::RectTransform* Child(engine::GameObject& parent, const std::string& name) {
  engine::GameObject* g = parent.FindChild(name, true);
  return g ? g->GetComponent<engine::ui::RectTransform>() : nullptr;
}

}  // namespace

void WorldMapColumns::Arrange() {
  auto* own = GetComponent<engine::ui::RectTransform>();
  if (!own) return;
  const float height = own->rect().height;
  // Room for the right column, the longer one: its buttons spread evenly down what the safe
  // area leaves below the bars, never closer than a button and its caption need.
  const float room = std::max(0.f, height - top - bottom);
  const float n = float(std::max<size_t>(1, right.size()));
  const float pitch = std::min(slot * 1.08f, room / n);
  scale_ = std::clamp(pitch / slot, 0.4f, 1.f);
  auto place = [&](const std::string& name, float x, float anchorX, float y) {
    engine::ui::RectTransform* r = Child(gameObject(), name);
    if (!r) return;
    r->SetAnchors({anchorX, 1}, {anchorX, 1});
    r->SetAnchoredPosition({x, y});
    r->transform().localScale = {scale_, scale_, 1};
  };
  // A button's centre sits a little above the middle of its slot: its caption hangs below it.
  for (size_t i = 0; i < right.size(); ++i)
    place(right[i], -115 * scale_ - 10 * (1 - scale_), 1, -(top + pitch * (float(i) + 0.5f) - 15 * scale_));
  const float leftPitch = std::min(leftSlot, pitch * leftSlot / slot);
  for (size_t i = 0; i < left.size(); ++i)
    place(left[i], 115 * scale_ + 10 * (1 - scale_), 0, -(top + leftPitch * (float(i) + 0.5f) - 15 * scale_));
}

void WorldMapColumns::Update() {
  const engine::Rect key = engine::ui::SafeArea::LayoutKey();
  if (key == laidFor_) return;
  laidFor_ = key;
  Arrange();
}

}  // namespace scenes
