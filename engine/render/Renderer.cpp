/*
 * Keeps the enabled renderers in one unordered array in which each remembers its own slot.
 * Enabling appends; disabling or destruction moves the last entry into the gap, so both take
 * constant time but the order of All() changes.
 */
#include "engine/render/Renderer.h"

#include "engine/render/SortingLayer.h"

namespace engine {

namespace {
std::vector<Renderer*>& List() {
  static std::vector<Renderer*> list;
  return list;
}
uint64_t nextCreation = 1;
}  // namespace

Renderer::Renderer() : creation_(nextCreation++) {}
Renderer::Renderer(const Renderer& other)
    : Component(other),
      sortingLayer(other.sortingLayer),
      sortingOrder(other.sortingOrder),
      maskInteraction(other.maskInteraction),
      material_(other.ownMaterial_ && other.material_ ? std::make_shared<Material>(*other.material_) : other.material_),
      ownMaterial_(other.ownMaterial_),
      creation_(nextCreation++) {}
// Covers a renderer destroyed while still listed, which would otherwise leave a dangling pointer
// in the array.
Renderer::~Renderer() { Unlist(); }

void Renderer::SetSortingLayer(const std::string& name) { sortingLayer = SortingLayer::ValueOf(name); }
std::string Renderer::sortingLayerName() const { return SortingLayer::NameOf(sortingLayer); }

Material& Renderer::material() {
  if (!material_) {
    material_ = std::make_shared<Material>();
    ownMaterial_ = true;
  }
  return *material_;
}

void Renderer::OnEnable() {
  if (listed_ >= 0) return;
  listed_ = static_cast<int>(List().size());
  List().push_back(this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  Unlist();
  OnRendererDisable();
}

void Renderer::Unlist() {
  if (listed_ < 0) return;
  auto& l = List();
  // When this is the last entry it moves onto itself, and the -1 below still marks it unlisted.
  l[listed_] = l.back();
  l[listed_]->listed_ = listed_;
  l.pop_back();
  listed_ = -1;
}

const std::vector<Renderer*>& Renderer::All() { return List(); }

}  // namespace engine
