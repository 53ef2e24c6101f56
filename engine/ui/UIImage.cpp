/*
 * Looks the sprite up by name at each paint or size query, so a changed name needs no further
 * step. Paint leaves early when nothing would show, then fits the rectangle and picks the draw
 * call by type.
 */
#include "engine/ui/UIImage.h"

#include "engine/render/SpriteLibrary.h"

namespace engine::ui {

std::optional<Vec2> UIImage::SpriteSize(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const Sprite* s = SpriteLibrary::Get().Find(name);
  if (!s) return std::nullopt;
  return Vec2{float(s->width), float(s->height)};
}

bool UIImage::SetNativeSize() {
  auto s = SpriteSize(sprite);
  if (!s) return false;
  rectTransform().SetSize(*s);
  return true;
}

Vec2 UIImage::PreferredSize() const { return SpriteSize(sprite).value_or(Vec2{}); }

void UIImage::Paint(DrawList& list, const Rect& screen, float pixelScale, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0.f) return;
  if (type == ImageType::Filled && fillAmount_ <= 0.f) return;
  // A sprite that cannot be found draws as a flat quad: the layout stays visible.
  const Sprite* sp = sprite.empty() ? nullptr : SpriteLibrary::Get().Find(sprite);
  Rect r = screen;
  // The smaller ratio fits both sides and the spare room is split evenly: a 100 by 50 sprite in a
  // 200 by 200 box gets k = 2, becomes 200 by 100 and moves by 50 in y.
  if (preserveAspect && sp && type != ImageType::Sliced && sp->width > 0 && sp->height > 0) {
    float k = std::min(r.width / float(sp->width), r.height / float(sp->height));
    float w = float(sp->width) * k, h = float(sp->height) * k;
    r = {r.x + (r.width - w) / 2, r.y + (r.height - h) / 2, w, h};
  }
  DrawCommand* cmd;
  // A sliced image without its sprite, or a filled one at 1, takes the plain branch.
  if (type == ImageType::Sliced && sp)
    cmd = &list.AddSliced(r, sp, c, pixelScale);
  else if (type == ImageType::Filled && fillAmount_ < 1.f)
    cmd = &list.AddImage(r, sp, c, fillMethod, fillAmount_, fillOrigin, fillClockwise);
  else
    cmd = &list.AddImage(r, sp, c);
  cmd->source = "ui";
}

}  // namespace engine::ui
