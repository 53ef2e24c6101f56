/*
 * Builds the language list and keeps three numberings in step: the table row, the switch's index
 * in _language and the language number, which is the index plus one. Opening picks the stored
 * number, or failing that the device's language, and turns its switch on. A switch's change, by
 * press or by code, runs LanguageSave, which hands the number to LanguageManager.
 */
#include "popups/LanguagePopup.h"

#include "engine/core/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/LanguageManager.h"
#include "foundation/PlayerData.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;
namespace ui = engine::ui;

namespace {
// device is compared with what the device reports and also names the switch's object; own is only
// the label shown.
struct Language {
  const char* device;
  const char* own;
};
// The order is part of the saved data: row i is language number i + 1, so moving a row would give
// a player's stored number another language.
constexpr Language kLanguages[foundation::LanguageManager::kLanguageCount] = {
    {"English", "English"},
    {"French", "Français"},
    {"German", "Deutsch"},
    {"Spanish", "Español"},
    {"Italian", "Italiano"},
    {"Russian", "Русский"},
    {"Portuguese", "Português"},
    {"Turkish", "Türkçe"},
    {"Korean", "한국어"},
    {"Japanese", "日本語"},
    {"ChineseSimplified", "简体中文"},
    {"ChineseTraditional", "繁體中文"},
    {"Indonesian", "Bahasa Indonesia"},
    {"Malay", "Bahasa Melayu"},
    {"Thai", "ภาษาไทย"},
    {"Arabic", "العربية"},
};
// Numbers start at 1, so 0 stands for no valid choice and falls outside.
bool InRange(int n) { return n >= 1 && n <= foundation::LanguageManager::kLanguageCount; }
}  // namespace

// Number 9 reads row 8, "Korean"; a number out of range gives null, which callers must check.
const char* LanguagePopup::DeviceName(int number) { return InRange(number) ? kLanguages[number - 1].device : nullptr; }
const char* LanguagePopup::OwnName(int number) { return InRange(number) ? kLanguages[number - 1].own : nullptr; }

// Finds the switch by address, not by name; -1 means it is not one of this popup's.
int LanguagePopup::IndexOf(const ui::Toggle& toggle) const {
  for (size_t i = 0; i < _language.size(); ++i)
    if (_language[i].Get() == &toggle) return static_cast<int>(i);
  return -1;
}

void LanguagePopup::OnPopupSetting() {
  auto* player = foundation::PlayerData::GetInstance();
  const int stored = player ? player->NumLanguage() : 0;
  int index = 0;
  // A valid stored number wins over the device's language: 9 selects index 8.
  if (InRange(stored)) {
    index = stored - 1;
  } else {
    // Matches the object names given in Template. With no match index stays 0, which is English.
    const std::string device = engine::Device::Language();
    for (size_t i = 0; i < _language.size(); ++i)
      if (ui::Toggle* t = _language[i].Get(); t && t->gameObject().name() == device) {
        index = static_cast<int>(i);
        break;
      }
    // Stored as a number, so the next opening no longer asks the device.
    if (player) player->SetNumLanguage(index + 1);
  }
  // Switching on runs the change handler, so the shown language is applied again.
  if (index < static_cast<int>(_language.size()))
    if (ui::Toggle* t = _language[static_cast<size_t>(index)].Get()) {
      // A switch already on is saved directly, since setting it on again would be no change to
      // report.
      if (t->isOn()) LanguageSave(*t);
      else t->SetIsOn(true);
    }
  OpenHabits();
}

// Also called for the switch that goes off when another is chosen; the isOn test drops that call,
// so the old language is not applied over the new one.
void LanguagePopup::LanguageSave(ui::Toggle& toggle) {
  const int index = IndexOf(toggle);
  auto* manager = foundation::LanguageManager::GetInstance();
  if (!toggle.isOn() || index < 0 || !manager) return;
  manager->SetLanguage(index + 1);
}

void LanguagePopup::OffPopupSetting() {
  if (IsClosing()) return;
  CloseHabits();
}

engine::PrefabRef LanguagePopup::Template() {
  return engine::MakePrefab("Popup_Language", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<LanguagePopup>();
    // The settings' own frame, so its close button stands on the dimmed one of the settings below
    // (a second X just under that one read as two buttons stacked).
    GameObject& panel = PopupPanel::Panel(g, {940, 1440});
    PopupPanel::Term(panel, "Title", "Language", {0, 610}, {700, 110}, 76);
    GameObject* list = GameObject::Create("LanguageList", &panel);
    ui::EnsureRect(*list).Place({0.5f, 0.5f}, {900, 1000}, {0, -40});
    auto* group = list->AddComponent<ui::ToggleGroup>();
    for (int n = 1; n <= foundation::LanguageManager::kLanguageCount; ++n) {
      // The row comes from integer division: number 4 has i = 3, so it stands right at 220 and at
      // height 420 - 120 = 300; number 16 is in row 7, at -420.
      const int i = n - 1;
      GameObject* item = GameObject::Create(kLanguages[i].device, list);
      // Two columns of eight, in the order of the language numbers.
      ui::EnsureRect(*item).Place({0.5f, 0.5f}, {430, 110}, {i % 2 == 0 ? -220.f : 220.f, 420.f - 120.f * (i / 2)});
      auto* back = item->AddComponent<ui::UIImage>();
      back->sprite = "ui.button.normal";
      back->type = ui::ImageType::Sliced;
      auto* toggle = item->AddComponent<ui::Toggle>();
      toggle->graphic = &PopupPanel::Picture(*item, "Check", "ui.check", {-170, 0}, {70, 70});
      // Set without notice and before the listener is added, so building the popup applies no
      // language.
      toggle->SetIsOnWithoutNotify(false);
      toggle->SetGroup(group);
      PopupPanel::Label(*item, "Name", kLanguages[i].own, {40, 0}, {320, 90}, 44);
      // Appended in number order, which IndexOf and the index + 1 in LanguageSave rely on.
      popup->_language.emplace_back(toggle);
      // The press sound plays only for the switch going on, so one change does not sound twice.
      toggle->onValueChanged.AddListener([popup, toggle](bool on) {
        if (on) popup->OnButtonClick();
        popup->LanguageSave(*toggle);
      });
    }
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace popups
