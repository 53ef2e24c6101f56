/*
 * Asks for a store review and, on closing, releases whatever waits beside it. The review button
 * and the close button both end in OffPopupSetting, which looks through the components of the
 * parent's children and sets the next flag on those that implement ICoroutineAnimationController.
 */
#include "popups/RateUsPopup.h"

#include "engine/core/Device.h"
#include "engine/core/GameObject.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "popups/ICoroutineAnimationController.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

void RateUsPopup::OnPopupSetting() {
  OpenHabits();
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->DailyBonus, 0.5f);
}

void RateUsPopup::OnClickReview() {
  engine::Device::OpenURL(kStorePage);
  // This flag makes RateUsRule::Due answer false from now on. It is set on the press itself,
  // whatever the player then does on the store page.
  if (auto* player = foundation::PlayerData::GetInstance()) player->SetIsRateUs(true);
  OffPopupSetting();
}

void RateUsPopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
  GameObject* parent = gameObject().parent();
  if (!parent) return;
  // The waiting popup is found by its interface, not by name, so it must be a direct child of the
  // same parent; without a parent nothing is released.
  for (const auto& child : parent->children())
    for (const auto& c : child->components())
      if (auto* waiting = dynamic_cast<ICoroutineAnimationController*>(c.get())) waiting->SetIsNext(true);
}

engine::PrefabRef RateUsPopup::Template() {
  return engine::MakePrefab("Popup_Rate_Us", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<RateUsPopup>();
    GameObject& panel = PopupPanel::Panel(g, {860, 640});
    PopupPanel::Term(panel, "Title", "RateUs", {0, 200}, {760, 100}, 64);
    // The stars are plain pictures with no listener; x runs from -260 to 260 in steps of 130.
    for (int i = 0; i < 5; ++i) {
      static const char* kStars[5] = {"Star0", "Star1", "Star2", "Star3", "Star4"};
      PopupPanel::Picture(panel, kStars[i], "ui.star.on", {-260.f + 130.f * static_cast<float>(i), 50}, {110, 110});
    }
    PopupPanel::Term(panel, "Info", "RateUsInfo", {0, -70}, {760, 90}, 40);
    PopupPanel::Button(panel, "ReviewButton", "Review", {0, -210}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OnClickReview();
    });
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace popups
