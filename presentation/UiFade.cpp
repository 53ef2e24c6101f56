/*
 * The "ClearFade" message starts Run, which dims the canvas group and then switches the object
 * off; OnEnable undoes all of it for the next showing.
 */
#include "presentation/UiFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace presentation {

namespace {
// Adds the group when it is missing, so callers always get one.
engine::ui::CanvasGroup& Group(engine::GameObject& g) {
  auto* group = g.GetComponent<engine::ui::CanvasGroup>();
  return group ? *group : *g.AddComponent<engine::ui::CanvasGroup>();
}
}  // namespace

void UiFade::OnEnable() {
  fading_ = false;
  engine::ui::CanvasGroup& group = Group(gameObject());
  group.alpha = 1;
  group.interactable = true;
  group.blocksRaycasts = true;
}

bool UiFade::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  (void)arg;
  if (name != "ClearFade") return false;
  // A repeated message during a fade starts no second one. A branch that is not active in the
  // hierarchy is switched off without fading.
  if (!fading_ && gameObject().activeInHierarchy()) {
    fading_ = true;
    StartCoroutine(Run());
  } else if (!fading_) {
    gameObject().SetActive(false);
  }
  return true;
}

engine::Routine UiFade::Run() {
  engine::ui::CanvasGroup& group = Group(gameObject());
  group.interactable = false;
  group.blocksRaycasts = false;
  float t = 0;
  while (t < seconds) {
    co_await engine::NextFrame();
    t += engine::Time::deltaTime();
    // The last frame may overshoot `seconds`; alpha then stops at 0.
    group.alpha = std::max(0.f, 1.f - t / seconds);
  }
  gameObject().SetActive(false);
}

}  // namespace presentation
