/*
 * Start makes eight child labels, and LateUpdate writes the label's look and text into them and
 * sets them around it. Before writing, Describe packs the inputs into a key; if the key and the
 * text both match the last write, the frame is skipped. A new input to the copies must therefore
 * join the key, or its changes won't show.
 */
#include "presentation/TextOutline.h"

#include <bit>

#include "engine/core/Camera.h"
#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"

namespace presentation {

engine::Vec3 TextOutline::GetOffset(int i) {
  // The double modulo brings negative numbers into range too: -1 becomes 7.
  switch (((i % 8) + 8) % 8) {
    case 0: return {0, 1.2f, 0};
    case 1: return {1.2f, 1.2f, 0};
    case 2: return {1.2f, 0, 0};
    case 3: return {1.2f, -1.2f, 0};
    case 4: return {0, -1.2f, 0};
    case 5: return {-1.2f, -1.2f, 0};
    case 6: return {-1.2f, 0, 0};
    case 7: return {-1.2f, 1.2f, 0};
    default: return {};
  }
}

void TextOutline::Start() {
  isDead = false;
  haveWritten_ = false;
  label_ = GetComponent<engine::TextMesh>();
  // Without a label no copies are made, and LateUpdate returns at once.
  if (!label_) return;
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* copy = engine::GameObject::Create("Outline", &gameObject());
    auto* text = copy->AddComponent<engine::TextMesh>();
    text->sortingLayer = label_->sortingLayer;
    text->sortingOrder = correctionValue + 401;
    copies_[static_cast<size_t>(i)] = copy;
  }
}

int TextOutline::copyCount() const {
  int n = 0;
  for (const auto& c : copies_) n += c.Get() ? 1 : 0;
  return n;
}

// Fills 17 fixed values and then 7 for each level, the sizes Written is declared with; one more
// value here needs a larger array. The text is compared apart, and outlineColor.a is left out
// because LateUpdate derives it from the label's alpha, which is in the key.
bool TextOutline::Describe(Written& w, const engine::Camera& cam) const {
  size_t i = 0;
  auto put = [&](float v) { w.bits[i++] = std::bit_cast<uint32_t>(v); };
  auto putInt = [&](int v) { w.bits[i++] = static_cast<uint32_t>(v); };
  put(outlineColor.r), put(outlineColor.g), put(outlineColor.b);
  put(label_->color.a), put(pixelSize), put(cam.orthographicSize), put(label_->characterSize);
  putInt(resolutionDependant ? 1 : 0), putInt(doubleResolution), putInt(engine::Device::ScreenWidth());
  putInt(engine::Device::ScreenHeight()), putInt(label_->fontSize), putInt(label_->sortingLayer), putInt(correctionValue);
  putInt(static_cast<int>(label_->anchor)), putInt(static_cast<int>(label_->alignment));
  putInt(static_cast<int>(label_->maskInteraction));
  w.objects[0] = &cam;
  size_t n = 0;
  for (const engine::Transform* t = &transform(); t; t = t->parent()) {
    // A ninth level doesn't fit, so the key is given up.
    if (n == kLevels) return false;
    w.objects[1 + n++] = t;
    put(t->localPosition.x), put(t->localPosition.y), put(t->localPosition.z), put(t->localRotation);
    put(t->localScale.x), put(t->localScale.y), put(t->localScale.z);
  }
  return true;
}

void TextOutline::LateUpdate() {
  if (isDead || !label_) return;
  engine::Camera* cam = camera_.Get();
  if (!cam) camera_ = cam = engine::Camera::main();
  if (!cam) return;
  {
    Written now;
    const bool keyed = Describe(now, *cam);
    if (keyed && haveWritten_ && now == written_ && label_->text == writtenText_) return;
    written_ = now;
    writtenText_ = label_->text;
    // An incomplete key is never trusted for a match, so the next frame writes again.
    haveWritten_ = keyed;
  }
  // Squaring makes the outline fade ahead of the label: at alpha 0.5 it stands at 0.25.
  outlineColor.a = label_->color.a * label_->color.a;
  float px = pixelSize;
  if (resolutionDependant &&
      (engine::Device::ScreenWidth() > doubleResolution || engine::Device::ScreenHeight() > doubleResolution))
    px *= 2.f;
  // Keeps the division below valid when the screen height is not positive.
  const int h = engine::Device::ScreenHeight() > 0 ? engine::Device::ScreenHeight() : 1334;
  // orthographicSize is half the view's height: size 5 on 1000 pixels gives 0.01 units per pixel.
  const float unitsPerPixel = 2.f * cam->orthographicSize / static_cast<float>(h);
  const engine::Vec3 at = transform().position();
  for (int i = 0; i < 8; ++i) {
    engine::GameObject* copy = copies_[static_cast<size_t>(i)].Get();
    if (!copy) continue;
    auto* text = copy->GetComponent<engine::TextMesh>();
    if (!text) continue;
    text->color = outlineColor;
    if (text->text != label_->text) text->text = label_->text;
    text->fontSize = label_->fontSize;
    text->characterSize = label_->characterSize;
    text->anchor = label_->anchor;
    text->alignment = label_->alignment;
    text->sortingLayer = label_->sortingLayer;
    text->sortingOrder = correctionValue + 401;
    text->maskInteraction = label_->maskInteraction;
    copy->transform().SetPosition(at + GetOffset(i) * (px * unitsPerPixel));
  }
}

// The flag stops LateUpdate, and the handles are cleared so that copyCount gives 0. The last
// Destroy takes this component, not the label's object.
void TextOutline::Dead() {
  isDead = true;
  for (auto& c : copies_) {
    if (engine::GameObject* copy = c.Get()) engine::GameObject::Destroy(copy);
    c = {};
  }
  engine::GameObject::Destroy(this);
}

}  // namespace presentation
