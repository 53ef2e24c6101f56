/*
 * Keeps one shared list of enabled masks and turns a mask into a screen quad on request. OnEnable
 * adds the mask, while OnDisable and the destructor both leave through Unlist; listed_ makes
 * repeated calls harmless in either direction.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"

namespace engine {

namespace {
std::vector<SpriteMask*>& List() {
  static std::vector<SpriteMask*> list;
  return list;
}
}  // namespace

void SpriteMask::OnEnable() {
  if (listed_) return;
  listed_ = true;
  List().push_back(this);
}
void SpriteMask::OnDisable() { Unlist(); }
SpriteMask::~SpriteMask() { Unlist(); }

void SpriteMask::Unlist() {
  if (!listed_) return;
  listed_ = false;
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

const std::vector<SpriteMask*>& SpriteMask::All() { return List(); }

void SpriteMask::AddTo(DrawList& list, const RenderView& view) {
  DrawMask m;
  m.alphaCutoff = alphaCutoff;
  Vec2 lo{offset.x - size.x / 2, offset.y - size.y / 2};
  Vec2 hi{offset.x + size.x / 2, offset.y + size.y / 2};
  if (!sprite.empty()) {
    // A name the library does not know leaves the rectangle centred on offset, computed above, in
    // force.
    m.sprite = SpriteLibrary::Get().Find(sprite);
    if (m.sprite) {
      Vec2 sz = size;
      // The pivot is a fraction of the size and lands on offset: pivot 0.5, 0.5 with size 2 by 2
      // and no offset spans -1 to 1 on both axes.
      lo = {-m.sprite->pivot.x * sz.x + offset.x, -m.sprite->pivot.y * sz.y + offset.y};
      hi = {lo.x + sz.x, lo.y + sz.y};
    }
  }
  const Transform& t = transform();
  m.quad.p[0] = view.ToScreen(t.TransformPoint({lo.x, lo.y, 0}));
  m.quad.p[1] = view.ToScreen(t.TransformPoint({hi.x, lo.y, 0}));
  m.quad.p[2] = view.ToScreen(t.TransformPoint({hi.x, hi.y, 0}));
  m.quad.p[3] = view.ToScreen(t.TransformPoint({lo.x, hi.y, 0}));
  list.masks.push_back(m);
}

}  // namespace engine
