/*
 * A notice is a ribbon prefab with a fade, an animator and a removal timer that starts when the
 * popup is set up. Both the timer and OffPopupSetting end in the same Destroy, whichever comes
 * first.
 */
#include "popups/NoticePopup.h"

#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "foundation/pictures/UiPictures.h"
#include "scenes/CanvasGroupFade.h"
#include "scenes/PopupPanel.h"

namespace popups {

NoticePopup::NoticePopup() {
  darkens = false;
  coversBoard = false;
}

// Only the timer starts here; OpenHabits, which the mission guide calls at this point, is not
// used.
void NoticePopup::OnPopupSetting() { StartCoroutine(RemoveLater()); }

void NoticePopup::OffPopupSetting() { engine::GameObject::Destroy(&gameObject()); }

engine::Routine NoticePopup::RemoveLater() {
  co_await engine::WaitSeconds(kLifetime);
  engine::GameObject::Destroy(&gameObject());
}

engine::PrefabRef NoticePopup::Template(const std::string& field, const std::string& term,
                                        void (*addClass)(engine::GameObject&)) {
  // The term is captured by value because the prefab's builder can run after the caller's string
  // is gone. addClass is a plain function pointer, so a lambda passed for it cannot capture
  // anything.
  return engine::MakePrefab(field, [term, addClass](engine::GameObject& g) {
    engine::ui::EnsureRect(g).Stretch();
    g.AddComponent<engine::ui::CanvasGroup>()->blocksRaycasts = false;
    engine::GameObject* ribbon = engine::GameObject::Create(scenes::PopupPanel::kPanel, &g);
    engine::ui::EnsureRect(*ribbon).Place({0.5f, 0.5f}, {760, 200}, {0, 80});
    auto* image = ribbon->AddComponent<engine::ui::UIImage>();
    // A ribbon's own shape of frame: a square one stretched this wide has thick ends.
    image->sprite = foundation::pictures::PanelFor(760, 200).name;
    image->type = engine::ui::ImageType::Sliced;
    image->raycastTarget = false;
    scenes::PopupPanel::Term(*ribbon, "Word", term, {0, 0}, {700, 150}, 96);
    g.AddComponent<scenes::CanvasGroupFade>();
    g.AddComponent<engine::Animator>(kController);
    // The concrete class is added last, when the ribbon, canvas group and animator already exist.
    addClass(g);
  });
}

}  // namespace popups
