/*
 * Shows one localized line chosen by number and carries out the follow-up of a successful load.
 * SetString picks the term and, for kind 1, refreshes the running game and sets IsLoadSuccess;
 * OffPopupSetting later reads that flag to choose between a scene reload and a plain close. The OK
 * button and the back key both end in OffPopupSetting.
 */
#include "scenes/TextLogPopup.h"

#include "engine/core/Log.h"
#include "foundation/LanguageManager.h"
#include "scenes/LoadingImageManager.h"
#include "scenes/LoadingPopup.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"

namespace scenes {

// The number is an index into the table: 9 gives "PurchaseFailed", while -1 and 10 give null.
const char* TextLogPopup::TermOf(int num) {
  static const char* kTerms[kKinds] = {"SuccessSave",       "SuccessLoad",   "Failed Save", "Failed Load", "LoadDataSelect",
                                       "NotConnectNetwork", "PurchaseComple", "NoGold",      "NoReward_0",  "PurchaseFailed"};
  return num >= 0 && num < kKinds ? kTerms[num] : nullptr;
}

engine::PrefabRef TextLogPopup::Template() {
  return engine::MakePrefab(kField, [](engine::GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<TextLogPopup>();
    engine::GameObject& panel = PopupPanel::Panel(g, {860, 420});
    engine::ui::UIText& line = PopupPanel::Term(panel, "Message", "OK", {0, 60}, {760, 150}, 56);
    popup->_localization = line.GetComponent<engine::ui::LocalizedText>();
    engine::ui::Button& ok = PopupPanel::Button(panel, "OkButton", "OK", {0, -110}, {320, 120});
    // The listener keeps a handle, so a click that arrives after the popup is gone does nothing.
    engine::Handle<TextLogPopup> self(popup);
    ok.onClick.AddListener([self] {
      if (TextLogPopup* p = self.Get()) {
        p->OnButtonClick();
        p->OffPopupSetting();
      }
    });
  });
}

bool TextLogPopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  // Any other argument count or type falls through to the base class.
  if (call == PopupCalls::kSetString && args.size() == 1 && std::holds_alternative<int>(args[0])) {
    SetString(std::get<int>(args[0]));
    return true;
  }
  return PopupSetting::Receive(call, args);
}

void TextLogPopup::SetString(int num) {
  if (const char* term = TermOf(num))
    if (auto* label = _localization.Get()) label->SetTerm(term);
  // Kind 1 is "SuccessLoad"; the rest of the method applies only to it.
  if (num != 1) return;
  if (engine::GameObject* parent = gameObject().parent())
    for (const auto& sibling : parent->children())
      if (auto* spinner = sibling->GetComponent<LoadingPopup>(); spinner && !sibling->IsDestroyPending()) {
        spinner->OffPopupSetting();
        // One spinner is closed, and leaving the loop avoids walking on through a child list that
        // the closing may have changed.
        break;
      }
  if (PopupManager* host = Host()) host->GoldFix();
  IsLoadSuccess = true;
  if (auto* language = foundation::LanguageManager::GetInstance()) language->Init();
}

void TextLogPopup::OnPopupSetting() { OpenHabits(); }

void TextLogPopup::OffPopupSetting() {
  if (IsLoadSuccess) {
    // Cleared first, so a second call takes the ordinary closing path.
    IsLoadSuccess = false;
    engine::GameObject* map = engine::GameObject::Find("Stage Scroll");
    if (map && map->activeInHierarchy()) {
      if (auto* host = engine::GameObject::Find("PopupManager"))
        if (auto* h = host->GetComponent<PopupManager>()) {
          h->CallLoadingTutorialPop("MainScene", LoadingImageManager::kBlackCurtain);
          // Skips CloseHabits, which runs only when the map is not active or no host is found.
          return;
        }
    }
  }
  CloseHabits();
}

}  // namespace scenes
