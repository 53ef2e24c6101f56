/*
 * Fills the popup list with prefabs and assembles the demonstration panel. Registration hands over
 * two templates under their own keys, then a vector in which index n holds the mini tutorial built
 * for demonstration n, so the push order must follow the numbering. The panel is built on request
 * under a given parent, and the controller it returns is already linked to its board and
 * explanation label.
 */
#include "popups/TutorialTemplates.h"

#include <vector>

#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/MiniTutorialPopup.h"
#include "popups/TutoAnimController.h"
#include "popups/TutoDemoBoard.h"
#include "popups/TutorialPopup.h"
#include "scenes/PopupList.h"
#include "scenes/PopupPanel.h"

namespace popups {

void TutorialTemplates::Register() {
  scenes::PopupList::RegisterTemplate(TutorialPopup::kField, TutorialPopup::Template());
  // -1 lies outside the 0 to kCount - 1 range of the loop below, so this template cannot coincide
  // with a numbered demonstration.
  scenes::PopupList::RegisterTemplate(MiniTutorialPopup::kField, MiniTutorialPopup::Template(-1));
  std::vector<engine::PrefabRef> list;
  for (int n = 0; n < TutoAnimController::kCount; ++n) list.push_back(MiniTutorialPopup::Template(n));
  scenes::PopupList::RegisterTutorialTemplates(std::move(list));
}

engine::Handle<TutoAnimController> TutorialTemplates::Demonstration(engine::GameObject& parent, engine::Vec2 at) {
  constexpr float kBoard = TutoDemoBoard::kSize * TutoDemoBoard::kCell;
  // The frame is 50 larger than the board in width and height; with both centred on `at`, a border
  // of 25 shows on each side.
  engine::ui::UIImage& frame = scenes::PopupPanel::Picture(parent, "DemoFrame", "ui.panel", at, {kBoard + 50, kBoard + 50});
  frame.type = engine::ui::ImageType::Sliced;
  engine::GameObject* demo = engine::GameObject::Create("Demo", &parent);
  engine::ui::EnsureRect(*demo).Place({0.5f, 0.5f}, {kBoard, kBoard}, at);
  auto* board = demo->AddComponent<TutoDemoBoard>();
  auto* anim = demo->AddComponent<TutoAnimController>();
  anim->demoBoard = board;
  // The label's centre is 110 below the board's bottom edge. At a height of 170 its top lies 110 -
  // 85 = 25 below that edge, just where the frame ends.
  engine::ui::UIText& text = scenes::PopupPanel::Term(parent, "Explanation", "3Match", {at.x, at.y - kBoard / 2 - 110},
                                                      {820, 170}, 44);
  text.bestFit = true;
  text.minSize = 24;
  anim->TutorialText = text.GetComponent<engine::ui::LocalizedText>();
  return anim;
}

}  // namespace popups
