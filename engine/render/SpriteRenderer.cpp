/*
 * Resolves a sprite by name through the library, remembers the result, and emits one tinted quad
 * per Draw, sized by drawSize and hung on the sprite's pivot.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& name) {
  if (name == spriteName_) return;
  spriteName_ = name;
  cached_ = nullptr;
  cachedEpoch_ = 0;
}

const Sprite* SpriteRenderer::spriteData() {
  auto& lib = SpriteLibrary::Get();
  // The cached pointer is used only while the library's epoch stands still. A failed lookup is
  // kept as well, so an unknown name is not searched for again until the epoch changes.
  if (cachedEpoch_ != lib.epoch()) {
    cached_ = spriteName_.empty() ? nullptr : lib.Find(spriteName_);
    cachedEpoch_ = lib.epoch();
  }
  return cached_;
}

Vec2 SpriteRenderer::drawSize() {
  // One axis other than zero is enough to override the sprite's own size.
  if (size.x != 0 || size.y != 0) return size;
  const Sprite* s = spriteData();
  return s ? s->worldSize() : Vec2{};
}

void SpriteRenderer::Draw(DrawList& list, const RenderView& view) {
  const Sprite* s = spriteData();
  if (!s || color.a <= 0) return;
  Vec2 sz = drawSize();
  // Puts the pivot at the object's origin: pivot 0.5, 0 and size 2 by 1 give x from -1 to 1 and y
  // from 0 to 1.
  Vec2 lo{-s->pivot.x * sz.x, -s->pivot.y * sz.y};
  Vec2 hi{lo.x + sz.x, lo.y + sz.y};
  const Transform& t = transform();
  Quad q;
  q.p[0] = view.ToScreen(t.TransformPoint({lo.x, lo.y, 0}));
  q.p[1] = view.ToScreen(t.TransformPoint({hi.x, lo.y, 0}));
  q.p[2] = view.ToScreen(t.TransformPoint({hi.x, hi.y, 0}));
  q.p[3] = view.ToScreen(t.TransformPoint({lo.x, hi.y, 0}));
  DrawCommand& c = list.AddSprite(s, q, color);
  c.flipX = flipX;
  c.flipY = flipY;
  if (const MaterialRef& m = sharedMaterial()) {
    c.uvOffset = m->mainTextureOffset();
    c.uvScale = m->GetTextureScale();
  }
}

}  // namespace engine
