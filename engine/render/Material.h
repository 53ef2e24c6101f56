// Named float parameters and texture offsets/tiling shared by the renderers that use one
// material, so that scrolling one material (the lightning aura's six-frame strip) moves every
// renderer drawn with it, as the game's effect code expects.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/Math.h"

namespace engine {

class Material {
 public:
  explicit Material(std::string name = "Default") : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  void SetFloat(const std::string& key, float value) { floats_[key] = value; }
  float GetFloat(const std::string& key, float fallback = 0.f) const {
    auto it = floats_.find(key);
    return it == floats_.end() ? fallback : it->second;
  }
  bool HasFloat(const std::string& key) const { return floats_.count(key) > 0; }
  // Texture slots are named as the shaders name them; "_MainTex" is the one the renderers draw.
  void SetTextureOffset(const std::string& slot, Vec2 offset) { offsets_[slot] = offset; }
  Vec2 GetTextureOffset(const std::string& slot = "_MainTex") const {
    auto it = offsets_.find(slot);
    return it == offsets_.end() ? Vec2{} : it->second;
  }
  void SetTextureScale(const std::string& slot, Vec2 scale) { scales_[slot] = scale; }
  Vec2 GetTextureScale(const std::string& slot = "_MainTex") const {
    auto it = scales_.find(slot);
    return it == scales_.end() ? Vec2{1, 1} : it->second;
  }
  Vec2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }
  void SetMainTextureOffset(Vec2 v) { SetTextureOffset("_MainTex", v); }

 private:
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec2> offsets_;
  std::map<std::string, Vec2> scales_;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace engine
