/*
 * Stores textures in a vector and sprites in a map by name, each sprite describing a rectangle of
 * one texture. Find tries the map, then the names already known to be missing, then the provider,
 * whose picture goes through Add and is an ordinary hit afterwards. Add and AddAtlas both end in
 * AddRegion, which fills in the Sprite.
 */
#include "engine/render/SpriteLibrary.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SpriteLibrary& SpriteLibrary::Get() {
  static SpriteLibrary lib;
  return lib;
}

TextureId SpriteLibrary::AddTexture(art::Image image) {
  ++changes_;
  textures_.push_back({std::move(image), 1});
  // The size after the push is the new id, so ids start at 1 and 0 stays free for "no texture".
  return static_cast<TextureId>(textures_.size());
}

void SpriteLibrary::ReplaceTexture(TextureId id, art::Image image) {
  if (id == 0 || id > textures_.size()) return;
  ++changes_;
  TextureSlot& t = textures_[id - 1];
  t.image = std::move(image);
  ++t.version;
}

const Sprite* SpriteLibrary::AddRegion(const std::string& name, TextureId texture, int x, int y, int w, int h,
                                       Vec2 pivot, float pixelsPerUnit, SliceBorder border) {
  ++changes_;
  auto& slot = sprites_[name];
  // An existing Sprite is overwritten in place, so pointers handed out earlier see the new
  // picture.
  if (!slot) slot = std::make_unique<Sprite>();
  Sprite& s = *slot;
  s.name = name;
  s.texture = texture;
  s.x = x;
  s.y = y;
  s.width = w;
  s.height = h;
  s.pivot = pivot;
  // A scale of zero or less would break the division in worldSize.
  s.pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 128.f;
  s.border = border;
  missing_.erase(name);
  return &s;
}

const Sprite* SpriteLibrary::Add(const std::string& name, art::Image image, Vec2 pivot, float pixelsPerUnit,
                                 SliceBorder border) {
  int w = image.width(), h = image.height();
  auto it = sprites_.find(name);
  // A replaced picture of a sprite that owned its texture reuses that texture slot.
  if (it != sprites_.end() && it->second->texture != 0 && it->second->x == 0 && it->second->y == 0) {
    TextureId id = it->second->texture;
    const art::Image* old = Texture(id);
    // Only a sprite covering its whole texture may have it replaced. A 64x64 region at the corner
    // of a 512x512 page fails this test and gets a new texture, leaving the page's other pictures
    // intact.
    if (old && old->width() == it->second->width && old->height() == it->second->height) {
      ReplaceTexture(id, std::move(image));
      return AddRegion(name, id, 0, 0, w, h, pivot, pixelsPerUnit, border);
    }
  }
  TextureId id = AddTexture(std::move(image));
  return AddRegion(name, id, 0, 0, w, h, pivot, pixelsPerUnit, border);
}

const Sprite* SpriteLibrary::Find(const std::string& name) {
  if (name.empty()) return nullptr;
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return it->second.get();
  // A missed name is not offered to the provider again, even a newly set one, until it is added or
  // Clear forgets it.
  if (missing_.count(name)) return nullptr;
  if (provider_) {
    art::Image image;
    Vec2 pivot{0.5f, 0.5f};
    SliceBorder border;
    if (provider_(name, image, pivot, border) && !image.empty()) return Add(name, std::move(image), pivot, 128.f, border);
  }
  Log::Warning("sprite '", name, "' is not in the sprite library; drawing nothing for it");
  missing_.insert(name);
  return nullptr;
}

void SpriteLibrary::UseCatalogue(art::SpriteCatalogue* catalogue) {
  // Null switches painting on demand off.
  if (!catalogue) {
    provider_ = nullptr;
    return;
  }
  provider_ = [catalogue](const std::string& name, art::Image& image, Vec2&, SliceBorder&) {
    if (!catalogue->Has(name)) return false;
    const art::Image* painted = catalogue->Get(name);
    if (!painted) return false;
    image = *painted;
    return true;
  };
}

void SpriteLibrary::AddAtlas(const art::Atlas& atlas, float pixelsPerUnit) {
  std::vector<TextureId> pages;
  // Page numbers count within the atlas, ids within the library: with three textures already
  // present, page 0 becomes id 4.
  for (const art::Image& page : atlas.pages) pages.push_back(AddTexture(page));
  for (const art::AtlasRect& r : atlas.rects) {
    if (r.page < 0 || r.page >= static_cast<int>(pages.size())) {
      Log::Warning("atlas picture '", r.name, "' names page ", r.page, " of ", pages.size(), "; left out");
      continue;
    }
    AddRegion(r.name, pages[r.page], r.x, r.y, r.width, r.height, {0.5f, 0.5f}, pixelsPerUnit);
  }
}

// The pointer lies inside the texture vector, so adding a texture or clearing can invalidate it.
const art::Image* SpriteLibrary::Texture(TextureId id) const {
  if (id == 0 || id > textures_.size()) return nullptr;
  return &textures_[id - 1].image;
}

uint32_t SpriteLibrary::TextureVersion(TextureId id) const {
  // Stored versions start at 1, so 0 marks an unknown id.
  if (id == 0 || id > textures_.size()) return 0;
  return textures_[id - 1].version;
}

const Sprite* SpriteLibrary::White() {
  if (auto it = sprites_.find("white"); it != sprites_.end()) return it->second.get();
  art::Image img(4, 4);
  img.Fill({255, 255, 255, 255});
  // Four pixels at 4 per unit make a sprite one world unit wide.
  return Add("white", std::move(img), {0.5f, 0.5f}, 4.f);
}

const Sprite* SpriteLibrary::SoftDot() {
  if (auto it = sprites_.find("particle_dot"); it != sprites_.end()) return it->second.get();
  const int n = 32;
  art::Image img(n, n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      float d = std::sqrt(dx * dx + dy * dy);
      // Alpha falls with the square of the distance left to the rim: halfway out it is 0.25,
      // stored as 64, and the corners are fully clear.
      float a = std::clamp(1.f - d, 0.f, 1.f);
      img.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(std::lround(a * a * 255))});
    }
  return Add("particle_dot", std::move(img), {0.5f, 0.5f}, 32.f);
}

// Every Sprite pointer dies here, and ids and versions start over, so a new texture can repeat an
// old pair; the epoch is what tells them apart. The provider stays and can paint names afresh.
void SpriteLibrary::Clear() {
  textures_.clear();
  sprites_.clear();
  missing_.clear();
  ++epoch_;
  ++changes_;
}

}  // namespace engine
