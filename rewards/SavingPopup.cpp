/*
 * Shows how full the saving box is and starts its purchase. LookUp fetches the product and
 * CheckSavingCoin draws the coins and picks one of two buttons, so the lookup has to come first.
 * Buying only starts the purchase; nothing here pays out or empties the box. Update notices that
 * the stored coins have changed and redraws. Once closed_ is set, presses and updates have no
 * further effect.
 */
#include "rewards/SavingPopup.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Localize.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "foundation/PlayerData.h"
#include "foundation/SoundManager.h"
#include "rewards/RewardViews.h"
#include "rewards/SavingBox.h"
#include "scenes/PopupManager.h"
#include "scenes/PopupPanel.h"
#include "services/FirebaseManager.h"
#include "services/Purchaser.h"

namespace rewards {

using engine::GameObject;
using scenes::PopupPanel;

void SavingPopup::OnPopupSetting() {
  OpenHabits();
  // The product first: the buttons depend on it as much as on the coins.
  LookUp();
  CheckSavingCoin();
  // Without product information the popup stays open on the greyed button, but the opening sound
  // is not played.
  if (!itemInfo) return;
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->PopupShop, 0.5f);
}

// Replaces itemInfo on each call, also with nothing when the store or the product is missing. The
// labels then keep their earlier text. The price goes to both buttons, since either may be the one
// shown.
void SavingPopup::LookUp() {
  const auto* store = services::Purchaser::GetInstance();
  itemInfo = store ? store->GetItems(SavingBox::kStoreItem) : std::nullopt;
  if (!itemInfo) return;
  for (auto& h : purchaserPriceText)
    if (auto* t = h.Get()) t->text = itemInfo->PurchaserPrice;
}

void SavingPopup::Update() {
  if (closed_ || !itemInfo) return;
  auto* p = foundation::PlayerData::GetInstance();
  // savingCoin starts at -1, so it differs from a stored amount of zero or more until the first
  // check. Without product information this point is not reached and the coins are not followed.
  if (p && savingCoin != p->SavingCoin()) CheckSavingCoin();
}

void SavingPopup::CheckSavingCoin() {
  auto* p = foundation::PlayerData::GetInstance();
  if (!p) return;
  const int amount = SavingBox::Shown(*p);
  // Writing the clamped amount back also makes it equal to savingCoin; otherwise Update would find
  // a difference and redraw every frame.
  if (p->SavingCoin() != amount) p->SetSavingCoin(amount);  // older data above the capacity
  savingCoin = amount;
  if (auto* t = mySavingGoldText.Get()) t->text = std::to_string(amount);
  const bool full = amount >= SavingBox::kLeast;
  // The two buttons share one place, and the second condition is the exact opposite of the first,
  // so one of them is shown at a time. A full box without product information gets the greyed one.
  RewardViews::Show(PurchaserButton_normal, full && itemInfo.has_value());
  RewardViews::Show(PurchaserButton_gray, !(full && itemInfo.has_value()));
  // The text depends on the coins alone, so a full box is described as full even when the greyed
  // button is shown.
  if (auto* t = savingBoxInfomation.Get())
    t->text = full ? engine::ui::Localize::Get("GiftBoxIsEnough") + "\n" + engine::ui::Localize::Get("SaleGiftBox")
                   : engine::ui::Localize::Get("GiftBoxIsLeast");
  if (auto* g = savingGauge_Front.Get()) g->SetFillAmount(static_cast<float>(amount) / SavingBox::kCapacity);
  if (auto* t = coinCountText.Get()) t->text = std::to_string(amount) + " / " + std::to_string(SavingBox::kCapacity);
}

// The conditions are checked again at the press, because the store or the coins may have changed
// since the button was drawn. A purchase still waiting blocks a second one. A missing product or
// store brings up a message, while the other refusals are silent.
void SavingPopup::BuyPurchaser() {
  auto* p = foundation::PlayerData::GetInstance();
  services::Purchaser* store = services::Purchaser::GetInstance();
  if (!itemInfo || !store) {
    if (scenes::PopupManager* host = Host()) host->CallTextLog(5);
    return;
  }
  // Only a full box is for sale.
  if (!p || SavingBox::Shown(*p) < SavingBox::kLeast || closed_ || purchase_.Waiting()) return;
  // Logged after the checks, so refused presses are not counted.
  if (auto* f = services::FirebaseManager::GetInstance()) f->FirebaseLogEvent("WorldMap_Coinbank");
  purchase_.Buy(itemInfo->PurchaserID, nullptr);
}

void SavingPopup::PressGray() {
  // With product information present, the button is grey because of the coins, and the press does
  // nothing.
  if (itemInfo || closed_) return;
  // The store may have started since the popup opened (the network came back).
  LookUp();
  if (itemInfo) {
    // The press that finds the product does not buy. It redraws, and if the box is full the buy
    // button takes the greyed one's place for the next press.
    CheckSavingCoin();
    return;
  }
  if (scenes::PopupManager* host = Host()) host->CallTextLog(5);
}

void SavingPopup::OffPopupSetting() {
  if (closed_) return;
  // Set before the rest, so that a second call from the back key or the close button neither
  // repeats the sound nor closes again.
  closed_ = true;
  if (auto* sound = foundation::SoundManager::GetInstance()) sound->Play(sound->PopupShop, 0.5f);
  CloseHabits();
}

engine::PrefabRef SavingPopup::Template() {
  return engine::MakePrefab("Popup_SavingBox", [](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<SavingPopup>();
    GameObject& panel = PopupPanel::Panel(g, {900, 1100});
    PopupPanel::Term(panel, "Title", "SavingBox", {0, 440}, {700, 100}, 64);
    PopupPanel::Picture(panel, "SavingBoxImage", "ui.savingbox", {0, 230}, {300, 300});
    PopupPanel::Picture(panel, "CoinIcon", "ui.coin", {-110, 40}, {80, 80});
    popup->mySavingGoldText = &PopupPanel::Label(panel, "MySavingGold", "0", {60, 40}, {300, 90}, 64);
    popup->savingGauge_Front = &RewardViews::Gauge(panel, "SavingGauge", {0, -60}, {700, 64});
    popup->coinCountText = &PopupPanel::Label(panel, "CoinCount", "", {0, -60}, {700, 64}, 36);
    popup->savingBoxInfomation = &PopupPanel::Label(panel, "Infomation", "", {0, -190}, {740, 150}, 36);

    // Both buttons have the same position and size. This one starts hidden, and CheckSavingCoin
    // decides which of the two is seen.
    engine::ui::Button& buy = PopupPanel::Button(panel, "PurchaserButton", "", {0, -380}, {460, 140});
    // Both price labels go into the same list, so a single lookup fills them together.
    popup->purchaserPriceText.emplace_back(&PopupPanel::Label(buy.gameObject(), "Price", "", {0, 0}, {420, 100}, 52));
    buy.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->BuyPurchaser();
    });
    buy.gameObject().SetActive(false);
    popup->PurchaserButton_normal = &buy.gameObject();
    engine::ui::Button& gray = PopupPanel::Button(panel, "PurchaserButtonGray", "", {0, -380}, {460, 140});
    // Greyed by colour alone: the button must still take presses, because PressGray uses them to
    // look for the store again.
    if (auto* image = gray.gameObject().GetComponent<engine::ui::UIImage>()) image->color = engine::Color{0.55f, 0.55f, 0.55f, 1};
    popup->purchaserPriceText.emplace_back(&PopupPanel::Label(gray.gameObject(), "Price", "", {0, 0}, {420, 100}, 52));
    gray.onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->PressGray();
    });
    popup->PurchaserButton_gray = &gray.gameObject();

    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
  });
}

}  // namespace rewards
