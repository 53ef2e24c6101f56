/*
 * Runs the popup that sells one booster during a stage. Template builds the panel and wires its
 * buttons, and a kItemSetting message then picks the booster through ItemSetting, which must come
 * before a purchase can succeed. BuyItem pays with coins and ShowAd with a rewarded ad; both
 * change the player's counts through BoosterPurchase, redraw the stage's UI and close through
 * OffPopupSetting. The closed_ and adPaid_ flags keep late presses and repeated rewards from
 * counting twice.
 */
#include "popups/BuyItemPopup.h"

#include "board/StageManager.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIText.h"
#include "foundation/LanguageManager.h"
#include "foundation/PlayerData.h"
#include "popups/BoosterCard.h"
#include "popups/BoosterPurchase.h"
#include "popups/CoinPurse.h"
#include "popups/StageAds.h"
#include "scenes/PopupCalls.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/FirebaseManager.h"

namespace popups {

using engine::GameObject;
using scenes::PopupPanel;

namespace {
void RefreshStage() {
  if (auto* stage = board::StageManager::GetInstance()) stage->SetUI();
}
}  // namespace

bool BuyItemPopup::Receive(std::string_view call, const std::vector<engine::MessageArg>& args) {
  if (call != scenes::PopupCalls::kItemSetting) return PopupSetting::Receive(call, args);
  const int* item = args.empty() ? nullptr : std::get_if<int>(&args[0]);
  // A missing or non-int argument becomes -1, which ItemSetting warns about and BuyFour later
  // refuses.
  ItemSetting(item ? *item : -1);
  return true;
}

void BuyItemPopup::ItemSetting(int WhatItem) {
  _itemValues = WhatItem;
  GameObject* panel = gameObject().FindChild(PopupPanel::kPanel);
  // Show returns true only for 0..3, and the price lookup below relies on that; booster 1, for
  // example, shows 1500.
  if (!panel || !BoosterCard::Show(*panel, WhatItem)) {
    engine::Log::Warning("BuyItemPopup: no booster ", WhatItem, " to offer");
    return;
  }
  if (auto* price = _itemPayGold.Get())
    price->text = std::to_string(BoosterPurchase::kBundlePrices[static_cast<size_t>(WhatItem)]);
  // Japanese explanations run long; below this size they would no longer read.
  auto* language = foundation::LanguageManager::GetInstance();
  const char* name = language ? language->GetLanguages() : nullptr;
  if (name && std::string_view(name) == "Japanese")
    if (GameObject* info = panel->FindChild("ItemInfo"))
      if (auto* label = info->GetComponent<engine::ui::UIText>()) label->minSize = kJapaneseInfoMinSize;
}

void BuyItemPopup::OnPopupSetting() {
  OpenHabits();
  if (scenes::PopupManager* host = scenes::PopupManager::instance())
    if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldAdd(gold);
}

void BuyItemPopup::BuyItem() {
  auto* player = foundation::PlayerData::GetInstance();
  // Once closed_ is set, a further press on the button takes no more coins.
  if (!player || closed_) return;
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Play_item_button_shop");
  switch (BoosterPurchase::BuyFour(*player, _itemValues)) {
    case BoosterPurchase::Answer::NeedShop:
      // The popup stays open with its booster number kept, so the same offer can be pressed again
      // after a visit to the shop.
      if (scenes::PopupManager* host = Host()) host->OnClickShopPlayButton();
      break;
    case BoosterPurchase::Answer::Bought:
      // The event name counts from 1, so booster 0 is logged as Item1_buy.
      services::FirebaseManager::GetInstance()->FirebaseLogEvent("Item" + std::to_string(_itemValues + 1) + "_buy");
      // The coin display is refreshed before closing, because OffPopupSetting takes this popup's
      // UserGold off the host.
      if (scenes::PopupManager* host = Host()) host->GoldRefresh();
      OffPopupSetting();
      break;
    case BoosterPurchase::Answer::Refused:
      break;
  }
  RefreshStage();
}

void BuyItemPopup::ShowAd() {
  PlayButtonSound();
  StageAds* ads = StageAds::Current();
  if (!ads || closed_ || adPaid_) return;
  // The reward arrives through a callback, by which time the popup may be gone; the handle lets
  // the callback notice that, where a captured this would dangle.
  engine::Handle<BuyItemPopup> self(this);
  ads->ShowReward([self] {
    BuyItemPopup* popup = self.Get();
    auto* player = foundation::PlayerData::GetInstance();
    if (!popup || !player || popup->adPaid_) return;
    // Set before the grant, so a second call of the callback, or a second ad started earlier, adds
    // nothing more.
    popup->adPaid_ = true;
    BoosterPurchase::GrantOne(*player, popup->_itemValues);
    RefreshStage();
    popup->OffPopupSetting();
  });
}

void BuyItemPopup::OnClickShopButton() {
  services::FirebaseManager::GetInstance()->FirebaseLogEvent("Play_item_shop");
  if (scenes::PopupManager* host = Host()) host->OnClickShopPlayButton();
}

void BuyItemPopup::OffPopupSetting() {
  if (closed_) return;
  // Set before any closing work, so a second call, say from the back key after the close button,
  // returns at once and the gold display is removed once.
  closed_ = true;
  if (scenes::PopupManager* host = Host())
    if (auto* gold = gameObject().GetComponentInChildren<scenes::UserGold>(true)) host->GoldRemove(gold);
  CloseHabits();
}

engine::PrefabRef BuyItemPopup::Template() {
  return engine::MakePrefab("Popup_ItemBuy", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<BuyItemPopup>();
    GameObject& panel = PopupPanel::Panel(g, {900, 1000});
    PopupPanel::Term(panel, "Title", "BuyItem", {0, 392}, {760, 100}, 64);
    BoosterCard::Build(panel, 210);
    engine::ui::Button& buy = PopupPanel::Button(panel, "BuyItemButton", "", {0, -170}, {560, 140});
    PopupPanel::Picture(buy.gameObject(), "CoinIcon", "ui.coin", {-170, 0}, {80, 80});
    PopupPanel::Label(buy.gameObject(), "Bundle", "x4", {-60, 0}, {120, 80}, 52);
    // The label starts empty; ItemSetting fills in the price through this handle once the booster
    // is known.
    popup->_itemPayGold = &PopupPanel::Label(buy.gameObject(), "Price", "", {110, 0}, {220, 90}, 56);
    buy.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->BuyItem();
    });
    engine::ui::Button& ad = PopupPanel::Button(panel, "BuyItemAdButton", "OneForAd", {0, -330}, {560, 130});
    PopupPanel::ButtonIcon(ad.gameObject(), "AdIcon", "ui.ad", {-220, 0}, {70, 70});
    // No OnButtonClick here, unlike the other buttons: ShowAd plays the sound itself, and a second
    // call would double it.
    ad.onClick.AddListener([popup] { popup->ShowAd(); });
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    CoinPurse::BuildBelow(g);
  });
}

}  // namespace popups
