/*
 * Builds the tutorial list as a prefab and ties its toggles to one demonstration panel. Choosing
 * an entry starts at its toggle: SetTutorial merely switches it on, and the toggle's listener
 * passes the entry's term to the TutorialToggleStatus beside it, which holds the popup and the
 * entry's number. ChangeText and ShowDemonstration are the popup's side of that, acting on the
 * panel's text and animation. One number serves as index for icon, term, toggle and demonstration,
 * so their orders must stay in step.
 */
#include "popups/TutorialPopup.h"

#include <array>

#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIImage.h"
#include "popups/TutoAnimController.h"
#include "popups/TutoDemoBoard.h"
#include "popups/TutorialTemplates.h"
#include "popups/TutorialToggleStatus.h"
#include "scenes/PopupPanel.h"

namespace popups {

namespace {

// The picture on each entry of the list: what its demonstration is about.
std::string IconOf(int num) {
  // An entry's place in this list is its demonstration number. If kCount grows, the list must grow
  // with it: missing entries would be null pointers, and a std::string cannot be made from one.
  static const std::array<const char*, TutoAnimController::kCount> kIcons = {
      "block.NORMAL.RED.1",   "block.VERTICAL.RED.1",   "block.RHOMBUS.RED.1",   "block.X.RED.1",
      "block.COLOR_BOMB.NONE.1", "block.HORIZONTAL.BLUE.1", "block.GOLD.NONE.1",   "block.OAK.NONE.2",
      "block.DROP_RELIC1.NONE.1", "block.BOX.NONE.1",    "block.TABLET_FLOOR.NONE.1", "block.JAM.NONE.1",
      "block.SHIELD.NONE.2",  "block.TURN_BOX.RED.2",   "cell.barricade.H",      "block.FIZZ.NONE.1",
      "block.RELIC_IN_INVISIBLE_BOX.NONE.1", "cell.gravity.UP", "block.JAIL.NONE.1", "block.CREATOR_BOMB.NONE.2",
      "cell.tunnel_entrance", "block.ACTINIARIA.NONE.1", "cell.rail.LEFT_RIGHT", "block.CLAM.NONE.3",
      "block.ICE.NONE.1",     "block.GIFTBOX.NONE.1",   "block.BANDAGE.NONE.1",  "block.DOUBLE.NONE.2",
      "block.CHAMELEON.YELLOW.1", "block.BOX_COLOR.RED.1", "block.LAVA.NONE.1",  "block.TIMEBOMB_ICE.BLUE.1",
      "block.GLASS_COLOR.RED.2", "gear.core.CW",        "gear.core.CCW"};
  return num >= 0 && num < TutoAnimController::kCount ? kIcons[static_cast<size_t>(num)] : "";
}

}  // namespace

engine::PrefabRef TutorialPopup::Template() {
  return engine::MakePrefab(kField, [](engine::GameObject& g) {
    scenes::PopupPanel::Root(g);
    auto* popup = g.AddComponent<TutorialPopup>();
    engine::GameObject& panel = scenes::PopupPanel::Panel(g, {980, 1720});
    scenes::PopupPanel::Term(panel, "Title", "HowToPlay", {0, 758}, {700, 100}, 60);
    popup->demo = TutorialTemplates::Demonstration(panel, {0, 380});
    popup->_tutorialInfo = popup->demo.Get()->TutorialText;
    // The listeners keep this handle instead of a pointer and ask it on each call, so they do
    // nothing once the popup is gone.
    engine::Handle<TutorialPopup> self(popup);

    engine::GameObject* grid = engine::GameObject::Create("Tutorials", &panel);
    engine::ui::EnsureRect(*grid).Place({0.5f, 0.5f}, {910, 650}, {0, -410});
    auto* group = grid->AddComponent<engine::ui::ToggleGroup>();
    constexpr int kColumns = 7;
    constexpr float kPitch = 128;
    for (int i = 0; i < TutoAnimController::kCount; ++i) {
      // Seven columns centred on x 0, with the third row at y 0. Entry 9 is column 2, row 1, so it
      // sits at (-128, 128). Entry 34 ends the fifth row at (384, -256); a sixth row would lie at
      // y -384, outside the 650-high grid.
      const engine::Vec2 at{(i % kColumns - (kColumns - 1) / 2.f) * kPitch, (2 - i / kColumns) * kPitch};
      const std::string name = "Tutorial" + std::to_string(i);
      engine::GameObject* entry = engine::GameObject::Create(name, grid);
      engine::ui::EnsureRect(*entry).Place({0.5f, 0.5f}, {118, 118}, at);
      auto* back = entry->AddComponent<engine::ui::UIImage>();
      back->sprite = "ui.mission.slot";
      back->type = engine::ui::ImageType::Sliced;
      auto* toggle = entry->AddComponent<engine::ui::Toggle>();
      scenes::PopupPanel::Picture(*entry, "Icon", IconOf(i), {0, 0}, {92, 92});
      engine::ui::UIImage& frame = scenes::PopupPanel::Picture(*entry, "Chosen", "ui.booster.outline", {0, 0}, {126, 126});
      // The frame covers the whole entry, so it must not take the taps meant for the toggle. At
      // 126 wide it still fits the 128 pitch without touching its neighbours.
      frame.raycastTarget = false;
      frame.gameObject().SetActive(false);
      auto* status = entry->AddComponent<TutorialToggleStatus>();
      status->_tutorialMaster = self;
      status->_activeObject = &frame.gameObject();
      status->_toggle = toggle;
      status->number = i;
      const std::string term = TutoAnimController::TermOf(i);
      engine::Handle<TutorialToggleStatus> st(status);
      // The new state is ignored here, so the status gets the call whichever way the toggle
      // changed.
      toggle->onValueChanged.AddListener([st, term](bool) {
        if (TutorialToggleStatus* s = st.Get()) s->OnClickToggle(term);
      });
      toggle->SetGroup(group);
      // Added in loop order, which makes the index in Tutorials equal to the status's number;
      // SetTutorial and Selected rely on that.
      popup->Tutorials.emplace_back(toggle);
    }
    engine::ui::Button& close = scenes::PopupPanel::CloseButton(panel);
    close.onClick.AddListener([self] {
      if (TutorialPopup* p = self.Get()) {
        p->OnButtonClick();
        p->OffPopupSetting();
      }
    });
  });
}

void TutorialPopup::OnPopupSetting() {
  OpenHabits();
  // Selects the first entry so that the popup opens with a choice made.
  SetTutorial(0);
}

void TutorialPopup::SetTutorial(int num) {
  // A number outside the list is ignored, including the -1 that Selected gives for no choice.
  if (num < 0 || num >= static_cast<int>(Tutorials.size())) return;
  if (engine::ui::Toggle* t = Tutorials[static_cast<size_t>(num)].Get()) t->SetIsOn(true);
}

void TutorialPopup::ChangeText(const std::string& TermName) {
  if (auto* info = _tutorialInfo.Get()) info->SetTerm(TermName);
}

void TutorialPopup::ShowDemonstration(int num) {
  if (TutoAnimController* d = demo.Get()) d->OnWhatTutorial(num);
}

int TutorialPopup::Selected() const {
  // If several toggles were on at once, the lowest number would be returned.
  for (size_t i = 0; i < Tutorials.size(); ++i)
    if (const engine::ui::Toggle* t = Tutorials[i].Get(); t && t->isOn()) return static_cast<int>(i);
  return -1;
}

}  // namespace popups
