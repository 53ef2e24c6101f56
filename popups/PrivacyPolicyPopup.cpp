/*
 * Builds the consent popup in code and closes it through PrivacyCheck, which both the back key and
 * the confirm button call. Template puts three switches into _toggleList and PrivacyCheck walks
 * that same list, so a row counts as required only because it was added there. Which regional text
 * shows is left to a PrivacyPolicyPopup_New component on the panel.
 */
#include "popups/PrivacyPolicyPopup.h"

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "popups/PrivacyPolicyPopup_New.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;
namespace ui = engine::ui;

namespace {
constexpr int kKorean = 9;
}

// The IsClosing guard keeps a second call from running the closing steps and Destroy again.
void PrivacyPolicyPopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
  GameObject::Destroy(&gameObject());
}

// A switch that no longer exists counts as off and keeps the popup open, while an empty list would
// pass at once.
void PrivacyPolicyPopup::PrivacyCheck() {
  for (const auto& h : _toggleList) {
    ui::Toggle* t = h.Get();
    if (!t || !t->isOn()) return;
  }
  OffPopupSetting();
  // From here on only the player data is touched, not this popup, which has already been handed to
  // Destroy.
  auto* player = foundation::PlayerData::GetInstance();
  if (!player) return;
  if (player->NumLanguage() == kKorean) player->SetIsTermsOfUse_KR(true);
  else player->SetIsTermsOfUse_EU(true);
}

void PrivacyPolicyPopup::PrivacyPolicyOpenRUL() {
  if (scenes::PopupManager* host = Host()) host->OnClickPrivacyPolicyURL();
}

engine::PrefabRef PrivacyPolicyPopup::Template(const char* field) {
  return engine::MakePrefab(field, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<PrivacyPolicyPopup>();
    GameObject& panel = PopupPanel::Panel(g, {940, 1240});
    PopupPanel::Term(panel, "Title", "TermsConsent", {0, 518}, {760, 110}, 68);
    // Both texts get the same place and size, so they overlap until this component's Start hides
    // one of them through the two handles set below.
    auto* regional = panel.AddComponent<PrivacyPolicyPopup_New>();
    ui::UIText& kor = PopupPanel::Term(panel, "KOR", "ConsentTextKR", {0, 330}, {740, 280}, 38);
    ui::UIText& eu = PopupPanel::Term(panel, "EU", "ConsentTextEU", {0, 330}, {740, 280}, 38);
    regional->KOR = &kor.gameObject();
    regional->EU = &eu.gameObject();
    const char* const rows[3][2] = {
        {"AgreeTerms", "AgreeTerms"}, {"AgreePrivacy", "AgreePrivacy"}, {"AgreeAge", "AgreeAge"}};
    for (int i = 0; i < 3; ++i) {
      GameObject* row = GameObject::Create(rows[i][0], &panel);
      // Rows are 120 high and 140 apart: y is 110, -30 and -170, which leaves gaps of 20.
      ui::EnsureRect(*row).Place({0.5f, 0.5f}, {820, 120}, {0, 110.f - 140.f * i});
      auto* back = row->AddComponent<ui::UIImage>();
      back->sprite = "ui.button.normal";
      back->type = ui::ImageType::Sliced;
      auto* toggle = row->AddComponent<ui::Toggle>();
      PopupPanel::Picture(*row, "Box", "ui.button.round", {-340, 0}, {90, 90});
      toggle->graphic = &PopupPanel::Picture(*row, "Check", "ui.check", {-340, 0}, {80, 80});
      toggle->SetIsOnWithoutNotify(false);
      PopupPanel::Term(*row, "Label", rows[i][1], {60, 0}, {660, 100}, 38);
      toggle->onValueChanged.AddListener([popup](bool) { popup->OnButtonClick(); });
      popup->_toggleList.emplace_back(toggle);
    }
    PopupPanel::Button(panel, "PrivacyPolicyLink", "PrivacyPolicy", {0, -330}, {520, 110}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->PrivacyPolicyOpenRUL();
    });
    PopupPanel::Button(panel, "ConfirmButton", "OK", {0, -480}, {420, 130}).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->PrivacyCheck();
    });
  });
}

}  // namespace popups
