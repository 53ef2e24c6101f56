/*
 * Loads a product from the store into itemInfo, paints the button from it, and either starts its
 * purchase or opens the limited offer. Init or LimitedPackageInit has to run first: they fill
 * itemInfo, and both press handlers answer an empty one with the no-network message. ShowPrice
 * serves both kinds of button, so they look alike with and without a product.
 */
#include "popups/ShopButtonSetting.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/LimitedShopPopup.h"
#include "popups/ShopPopup.h"
#include "scenes/PopupManager.h"
#include "services/FirebaseManager.h"
#include "services/Purchaser.h"

namespace popups {

namespace {
constexpr engine::Color kOfflineTint{0.5f, 0.5f, 0.5f, 1};
constexpr int kNoNetwork = 5;
constexpr int kLimitedPackage = 7;

void SayNoNetwork() {
  if (auto* host = scenes::PopupManager::instance()) host->CallTextLog(kNoNetwork);
}
}  // namespace

// Item 0 gives "255000coin_purchase" and 6 gives "noad_purchase"; 7 or a negative item gives an
// empty string, which BuyPurchaser takes as nothing to log.
std::string ShopButtonSetting::PurchaseEvent(int item) {
  static const char* const kEvents[] = {"255000coin_purchase", "142000coin_purchase", "61000coin_purchase",
                                        "27500coin_purchase",  "11100coin_purchase",  "2000coin_purchase",
                                        "noad_purchase"};
  return item >= 0 && item < 7 ? kEvents[item] : "";
}

void ShopButtonSetting::ShowPrice(const char* btnGrayImage) {
  // Without the store's prices the button is greyed and blank, so it does not pass for a live one;
  // it stays pressable to say that there is no network.
  auto* image = btn_Image.Get();
  if (itemInfo) {
    if (auto* label = text_PriceInfo.Get()) label->text = itemInfo->PurchaserPrice;
    // Only the grey picture is swapped back, so a button with a picture of its own keeps it.
    if (image && btnGrayImage && image->sprite == btnGrayImage) image->sprite = "ui.button.normal";
    if (image) image->color = engine::Color::White();
  } else {
    if (auto* label = text_PriceInfo.Get()) label->text.clear();
    if (image && btnGrayImage) image->sprite = btnGrayImage;
    if (image) image->color = kOfflineTint;
  }
}

void ShopButtonSetting::Init(int, const char* btnGrayImage) {
  auto* store = services::Purchaser::GetInstance();
  itemInfo = store ? store->GetItems(ShopButtonSet) : std::nullopt;
  ShowPrice(btnGrayImage);
}

// Buttons under one ShopPopup share its purchase, so while one waits for the store a press on
// another is dropped in BuyPurchaser.
services::PurchaseStart& ShopButtonSetting::Purchase() {
  ShopPopup* shop = gameObject().GetComponentInParent<ShopPopup>();
  return shop ? shop->purchase : ownStart_;
}

void ShopButtonSetting::BuyPurchaser() {
  auto* store = services::Purchaser::GetInstance();
  if (!itemInfo || !store) {
    SayNoNetwork();
    return;
  }
  services::PurchaseStart& start = Purchase();
  if (start.Waiting()) return;
  // Logged before the store is asked, so the event counts started purchases, not completed ones.
  if (const std::string event = PurchaseEvent(ShopButtonSet); !event.empty())
    services::FirebaseManager::GetInstance()->FirebaseLogEvent(event);
  start.Buy(itemInfo->PurchaserID, nullptr);
}

void ShopButtonSetting::LimitedPackageInit(const char* btnGrayImage, std::function<void()> _act) {
  act = std::move(_act);
  auto* store = services::Purchaser::GetInstance();
  itemInfo = store ? store->GetPackageItems(kLimitedPackage) : std::nullopt;
  ShowPrice(btnGrayImage);
}

void ShopButtonSetting::OpenLimitedPackage() {
  scenes::PopupManager* host = scenes::PopupManager::instance();
  if (!itemInfo || !host) {
    SayNoNetwork();
    return;
  }
  engine::GameObject* offer = host->OpenLimitedShop();
  auto* popup = offer ? offer->GetComponent<LimitedShopPopup>() : nullptr;
  if (!popup) return;
  popup->TickBox(false);
  // Passed on only when set, so the offer is not handed an empty function.
  if (act) popup->GetPurchaseAction(act);
}

}  // namespace popups
