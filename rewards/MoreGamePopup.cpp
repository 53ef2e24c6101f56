/*
 * Builds a popup whose main button opens a store link and leaves the popup open, while the close
 * button and the back key share one closing path.
 */
#include "rewards/MoreGamePopup.h"

#include "engine/core/Device.h"
#include "engine/ui/Button.h"
#include "scenes/PopupPanel.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

void MoreGamePopup::OffPopupSetting() {
  // A second press during closing would otherwise run the closing steps and the sound again.
  if (IsClosing()) return;
  CloseHabits();
  OnButtonClick();
}

void MoreGamePopup::OnClickCrestwell() {
  engine::Device::OpenURL(kSiblingStorePage);
  OnButtonClick();
}

engine::PrefabRef MoreGamePopup::Template() {
  return engine::MakePrefab(kField, [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<MoreGamePopup>();
    GameObject& panel = PopupPanel::Panel(g, {860, 720});
    PopupPanel::Term(panel, "Title", "MoreGames", {0, 260}, {760, 110}, 70);
    PopupPanel::Picture(panel, "Icon", "ui.star.on", {0, 60}, {220, 220});
    // The listeners look the popup up through this handle on each press, so a press after it is
    // gone does nothing.
    engine::Handle<MoreGamePopup> h(popup);
    PopupPanel::Button(panel, "StoreButton", "Play", {0, -200}, {380, 130}).onClick.AddListener([h] {
      if (MoreGamePopup* p = h.Get()) p->OnClickCrestwell();
    });
    PopupPanel::CloseButton(panel).onClick.AddListener([h] {
      if (MoreGamePopup* p = h.Get()) p->OffPopupSetting();
    });
  });
}

}  // namespace rewards
