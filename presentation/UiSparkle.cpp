/*
 * Show builds a child object with an image and this component; Start then launches Run, which
 * animates it and destroys the object, so callers have nothing to clean up.
 */
#include "presentation/UiSparkle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace presentation {

UiSparkle* UiSparkle::Show(engine::GameObject* widget) {
  if (!widget) return nullptr;
  engine::GameObject* g = engine::GameObject::Create("Sparkle", widget);
  engine::ui::EnsureRect(*g).Place({0.5f, 0.5f}, {150, 150});
  auto* img = g->AddComponent<engine::ui::UIImage>();
  img->sprite = "ui.particle.spark";
  // Presses pass through the spark to what lies under it.
  img->raycastTarget = false;
  return g->AddComponent<UiSparkle>();
}

void UiSparkle::Start() { StartCoroutine(Run()); }

engine::Routine UiSparkle::Run() {
  float t = 0;
  // Looked up once: the picture stays the same for the sparkle's short life.
  const engine::Handle<engine::ui::UIImage> image = GetComponent<engine::ui::UIImage>();
  while (t < kTime) {
    t += engine::Time::deltaTime();
    // As k goes from 0 to 1, the scale grows from 0.4 to 1.6 while alpha falls from 1 to 0.
    const float k = t / kTime;
    transform().localScale = {0.4f + 1.2f * k, 0.4f + 1.2f * k, 1};
    if (auto* img = image.Get()) img->color.a = 1.f - k;
    co_await engine::NextFrame();
  }
  engine::GameObject::Destroy(&gameObject());
}

}  // namespace presentation
