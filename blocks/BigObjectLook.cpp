/*
 * Dresses a big object's own sprite and its child parts. DressParts makes or reuses children named
 * by their index, and ShowPart finds them again by that name, so a part's place in the looks list
 * is its identity. Body and parts alike show only inside a sprite mask.
 */
#include "blocks/BigObjectLook.h"

#include "blocks/BlockPrefabs.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"

namespace blocks {

namespace {

engine::SpriteRenderer* PartRenderer(engine::GameObject& object, size_t index) {
  engine::GameObject* part = object.FindChild("Part" + std::to_string(index), false);
  return part ? part->GetComponent<engine::SpriteRenderer>() : nullptr;
}

}  // namespace

void BigObjectLook::DressBody(engine::GameObject& object, const std::string& sprite, engine::Vec2 size, int order) {
  auto* r = object.GetComponent<engine::SpriteRenderer>();
  if (!r) return;
  r->SetSprite(sprite);
  r->size = size;
  r->sortingOrder = order;
  r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
}

void BigObjectLook::DressParts(engine::GameObject& object, const std::vector<BigPartLook>& looks) {
  for (size_t i = 0; i < looks.size(); ++i) {
    engine::SpriteRenderer* r = PartRenderer(object, i);
    if (!r) r = engine::GameObject::Create("Part" + std::to_string(i), &object)->AddComponent<engine::SpriteRenderer>();
    engine::GameObject& part = r->gameObject();
    // A reused part may have been switched off and faded by ShowPart, so it is activated here and
    // its colour, alpha included, reset below.
    part.SetActive(true);
    part.transform().localPosition = looks[i].local;
    part.transform().localRotation = looks[i].angle;
    r->SetSprite(looks[i].sprite);
    r->size = {looks[i].size, looks[i].size};
    r->sortingOrder = kPartOrder;
    r->color = engine::Color::White();
    r->maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
  }
}

void BigObjectLook::ShowPart(engine::GameObject& object, size_t index, float alpha) {
  engine::SpriteRenderer* r = PartRenderer(object, index);
  if (!r) return;
  const bool shown = alpha > 0;
  if (r->gameObject().activeSelf() != shown) r->gameObject().SetActive(shown);
  r->color.a = alpha;
}

// Cell y counts downwards but local y points up: (0, 0) gives (-0.5, 0.5) and (1, 1) gives (0.5,
// -0.5), times kBlockSize.
engine::Vec3 BigObjectLook::CellCentre(int x, int y) {
  return {(static_cast<float>(x) - 0.5f) * kBlockSize, (0.5f - static_cast<float>(y)) * kBlockSize, 0};
}

}  // namespace blocks
