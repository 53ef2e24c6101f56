// The base of everything drawn in the world: its sorting layer and order, how it meets the
// board's sprite mask, its material, and the one call a camera pass makes to turn it into draw
// commands. Renderers register themselves while active and enabled, so a pass never walks the
// whole scene; each gets a creation number that settles ties between equal sort keys the same
// way every frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// One camera's mapping from world to screen pixels (y up), axis aligned: cameras never turn.
struct RenderView {
  Vec2 scale{1, 1};
  Vec2 offset{0, 0};
  Rect viewport;     // pixels
  Rect worldRect;    // what the camera sees
  float pixelsPerUnit = 1;  // screen pixels per world unit
  Vec2 ToScreen(Vec3 w) const { return {w.x * scale.x + offset.x, w.y * scale.y + offset.y}; }
};

class Renderer : public Component {
 public:
  Renderer();
  ~Renderer() override;

  int sortingLayer = 0;  // a SortingLayer value
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

  void SetSortingLayer(const std::string& name);
  std::string sortingLayerName() const;

  // The material shared with other renderers; made on first use.
  Material& material();
  const MaterialRef& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialRef m) {
    material_ = std::move(m);
    ownMaterial_ = false;
  }

  // Tint as tweens and effects see it.
  virtual Color GetColor() const { return Color::White(); }
  virtual void SetColor(Color c) { (void)c; }
  void SetAlpha(float a) {
    Color c = GetColor();
    c.a = a;
    SetColor(c);
  }

  // Appends this renderer's commands; the pass sets sort keys, clipping and masks afterwards.
  virtual void Draw(DrawList& list, const RenderView& view) = 0;
  // Which count of the frame this renderer adds to.
  virtual const char* kind() const = 0;

  uint64_t creationNumber() const { return creation_; }
  bool WantsUpdate() const override { return false; }
  void OnEnable() final;
  void OnDisable() final;
  // For subclasses: the renderer was switched on / off.
  virtual void OnRendererEnable() {}
  virtual void OnRendererDisable() {}

  // Every active and enabled renderer.
  static const std::vector<Renderer*>& All();

 protected:
  // For the subclasses' Clone: the same look, a creation number of its own, not yet listed. A
  // material the source made for itself is copied (each renderer made its own), a shared one shared.
  Renderer(const Renderer& other);

 private:
  void Unlist();
  MaterialRef material_;
  bool ownMaterial_ = false;  // material() made it
  uint64_t creation_ = 0;
  int listed_ = -1;
};

}  // namespace engine
