#include "popups/UseItemPopup.h"

#include "board/StageManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UIImage.h"
#include "popups/BoosterCard.h"
#include "popups/RewardAdsButton.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupPanel.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

UseItemPopup::UseItemPopup() { darkens = false; }

bool UseItemPopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  if (call != scenes::PopupCalls::kItemSetting) return PopupSetting::Receive(call, args);
  const int* item = args.empty() ? nullptr : std::get_if<int>(&args[0]);
  ItemSetting(item ? *item : -1);
  return true;
}

void UseItemPopup::ItemSetting(int WhatItem) {
  _itemValues = WhatItem;
  GameObject* panel = gameObject().FindChild(PopupPanel::kPanel);
  if (!panel || !BoosterCard::Show(*panel, WhatItem)) engine::Log::Warning("UseItemPopup: no booster ", WhatItem, " to explain");
}

void UseItemPopup::Update() {
  // Used on the board (or put back by its button): nothing is picked any more.
  auto* stage = board::StageManager::GetInstance();
  if (!closed_ && stage && stage->SelectItem == board::EUseItem::NONE) Close(false);
}

void UseItemPopup::OffPopupSetting() { Close(true); }

void UseItemPopup::Close(bool cancelBooster) {
  if (closed_) return;
  closed_ = true;
  if (cancelBooster)
    if (auto* stage = board::StageManager::GetInstance()) {
      stage->CancelItem();
      stage->SetUI();
    }
  CloseHabits();
}

namespace {
// Between the board's bottom edge and the ad banner's strip, where a press lands on the ad.
constexpr float kPanelHeight = 270;
constexpr float kAboveBanner = engine::ui::SafeArea::kBannerHeight + 6;
}  // namespace

engine::PrefabRef UseItemPopup::Template() {
  return engine::MakePrefab("Popup_ItemUse", [](GameObject& g) {
    PopupPanel::Root(g, false);
    // Taps outside the panel reach the board.
    if (GameObject* dim = g.FindChild("Dim"))
      if (auto* image = dim->GetComponent<engine::ui::UIImage>()) image->raycastTarget = false;
    auto* popup = g.AddComponent<UseItemPopup>();
    // Over the booster row at the bottom, below the board: at the top it covered the missions and
    // the moves the player needs while choosing where to use the booster.
    GameObject& panel = PopupPanel::Panel(g, {1040, kPanelHeight});
    engine::ui::EnsureRect(panel).Place({0.5f, 0}, {1040, kPanelHeight}, {0, kPanelHeight / 2 + kAboveBanner});
    BoosterCard::Build(panel, 0, true);
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    RewardAdsButton::Build(panel, "UseItemAdButton", RewardAdsButton::ERewardType::PLAY,
                           {330, -kPanelHeight / 2 + 77});
  });
}

}  // namespace popups
