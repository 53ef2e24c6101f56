// Every picture the renderers can draw, by name. Pictures painted in code are added as images
// (each its own texture, or packed by the caller into one atlas texture with regions); a provider
// can paint a missing name on first use, so the game's catalogue of painted sprites plugs in
// without the renderers knowing it. Backends read textures and their versions from here, so an
// atlas is uploaded once and again only when it changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/art/Atlas.h"
#include "engine/art/Image.h"
#include "engine/art/SpriteCatalogue.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  // Paints the picture for a name; false when the name is unknown to it.
  using Provider = std::function<bool(const std::string& name, art::Image& image, Vec2& pivot, SliceBorder& border)>;

  static SpriteLibrary& Get();

  // Adds or replaces a sprite that owns its whole texture. Replacing keeps the Sprite's address.
  const Sprite* Add(const std::string& name, art::Image image, Vec2 pivot = {0.5f, 0.5f},
                    float pixelsPerUnit = 128.f, SliceBorder border = {});
  // An atlas texture; sprites then name regions of it.
  TextureId AddTexture(art::Image image);
  void ReplaceTexture(TextureId id, art::Image image);
  const Sprite* AddRegion(const std::string& name, TextureId texture, int x, int y, int w, int h,
                          Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 128.f, SliceBorder border = {});

  // Null (with one log line per name) when neither the library nor the provider has it.
  const Sprite* Find(const std::string& name);
  bool Has(const std::string& name) const { return sprites_.count(name) > 0; }
  void SetProvider(Provider provider) { provider_ = std::move(provider); }
  // Paints names missing here from the game's catalogue on first use (it must outlive its use).
  void UseCatalogue(art::SpriteCatalogue* catalogue);
  // Every page of a packed catalogue as one texture, and every picture as a region of its page.
  void AddAtlas(const art::Atlas& atlas, float pixelsPerUnit = 128.f);

  const art::Image* Texture(TextureId id) const;
  uint32_t TextureVersion(TextureId id) const;
  size_t textureCount() const { return textures_.size(); }
  size_t spriteCount() const { return sprites_.size(); }
  // A small white square for solid shapes and untextured particles ("white").
  const Sprite* White();
  // A soft round dot ("particle_dot"), the default particle picture.
  const Sprite* SoftDot();

  // Drops every sprite and texture; the epoch moves on so that renderers look their sprites up again.
  void Clear();
  uint64_t epoch() const { return epoch_; }
  // Moves on whenever a sprite or texture is added, replaced or dropped: frames drawn from the
  // same commands may then look different.
  uint64_t changes() const { return changes_; }

 private:
  uint64_t epoch_ = 1;
  uint64_t changes_ = 0;
  struct TextureSlot {
    art::Image image;
    uint32_t version = 1;
  };
  std::vector<TextureSlot> textures_;  // id = index + 1
  std::unordered_map<std::string, std::unique_ptr<Sprite>> sprites_;
  std::unordered_set<std::string> missing_;
  Provider provider_;
};

}  // namespace engine
