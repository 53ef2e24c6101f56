/*
 * Builds the cloud-load question and acts on its two buttons, both of which end in
 * OffPopupSetting, the one place that closes and destroys the popup.
 */
#include "popups/LoadQuestionPopup.h"

#include "engine/core/Device.h"
#include "engine/ui/Button.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "services/GpgsSaveManager.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

void LoadQuestionPopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
  GameObject::Destroy(&gameObject());
}

// The host is fetched before closing, because OffPopupSetting destroys this popup's object; after
// that only the local pointer is used. Offline, the host shows a text message instead, and the
// question then closes as it does when there is no host.
void LoadQuestionPopup::OnClickLoadButton() {
  if (IsClosing()) return;
  if (scenes::PopupManager* host = Host()) {
    if (engine::Device::NetworkReachable()) {
      // The question leaves first, so the spinner is the top popup the load's answer closes.
      OffPopupSetting();
      host->CallLoadingPop();
      if (auto* saver = services::GpgsSaveManager::GetInstance()) saver->LoadFromCloud("SaveData");
      return;
    }
    host->CallTextLog(5);
  }
  OffPopupSetting();
}

// Both listeners play the sound before acting, since either action can destroy the popup they
// point to.
engine::PrefabRef LoadQuestionPopup::Template() {
  return engine::MakePrefab("Popup_LoadQuestion", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<LoadQuestionPopup>();
    GameObject& panel = PopupPanel::Panel(g, {860, 700});
    PopupPanel::Term(panel, "Title", "CloudLoad", {0, 250}, {700, 100}, 68);
    engine::ui::UIText& info = PopupPanel::Term(panel, "Question", "LoadQuestion", {0, 60}, {660, 240}, 44);
    info.wrap = true;
    PopupPanel::Button(panel, "LoadButton", "OK", {-190, -220}, {330, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OnClickLoadButton();
    });
    PopupPanel::Button(panel, "CancelButton", "Cancel", {190, -220}, {330, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace popups
