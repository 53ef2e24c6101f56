/*
 * Builds the shop's object tree in code and stores a handle to each part that changes later in the
 * ShopPopup at its root. Prices and coin texts are created empty here; ShopPopup::OnPopupSetting
 * fills them by walking the same vectors, so the order of the emplace_back calls decides which
 * product or text a row gets. Presses go from a button's listener to the component of its row, and
 * that component finds the shared purchase by looking up the parents.
 */
#include "popups/ShopLayout.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "popups/BoosterPurchase.h"
#include "popups/CoinPurse.h"
#include "popups/PackageSetting.h"
#include "popups/ShopButtonSetting.h"
#include "popups/ShopItemScript.h"
#include "popups/ShopPopup.h"
#include "scenes/PopupPanel.h"
#include "scenes/UserGold.h"
#include "services/Purchaser.h"

namespace popups {

using engine::GameObject;
using engine::Vec2;
using scenes::PopupPanel;
namespace ui = engine::ui;

namespace {

constexpr int kPackageRows = 7;
constexpr int kSlots = 4;
constexpr float kTop = 500;
constexpr float kTabsY = 622;
constexpr Vec2 kTab{290, 84};

// The background takes no raycasts, so it does not catch presses meant for the buttons on the row.
GameObject& Row(GameObject& parent, const std::string& name, float y, Vec2 size = {940, 140}) {
  GameObject* row = GameObject::Create(name, &parent);
  ui::EnsureRect(*row).Place({0.5f, 0.5f}, size, {0, y});
  auto* image = row->AddComponent<ui::UIImage>();
  image->sprite = "ui.button.round";
  image->type = ui::ImageType::Sliced;
  image->raycastTarget = false;
  return *row;
}

// An empty object as large as the panel: row positions inside it are panel positions, and
// ChangeShopList can switch the whole tab with one SetActive.
GameObject& List(GameObject& panel, const char* name) {
  GameObject* list = GameObject::Create(name, &panel);
  ui::EnsureRect(*list).Stretch();
  return *list;
}

// Plays the click sound, then runs act. The listener keeps the raw popup pointer, so the button
// must not outlive the popup it is built under.
template <class F>
ui::Button& Pressable(GameObject& parent, const std::string& name, Vec2 at, Vec2 size, ShopPopup* popup, F act) {
  ui::Button& b = PopupPanel::Button(parent, name.c_str(), "", at, size);
  b.onClick.AddListener([popup, act] {
    popup->OnButtonClick();
    act();
  });
  return b;
}

void PackageList(GameObject& panel, ShopPopup* popup) {
  GameObject& list = List(panel, "PackageList");
  // Registered so that ChangeShopList can hide the package rows and the boosters together.
  popup->packageLists.emplace_back(&list);
  for (int i = 0; i < kPackageRows; ++i) {
    // Rows are 140 high and 150 apart, which leaves 10 between them: row 0 sits at 500 and row 6
    // at -400.
    GameObject& row = Row(list, "Package" + std::to_string(i), kTop - 150.f * i);
    auto* setting = row.AddComponent<PackageSetting>();
    setting->Shop = popup;
    PopupPanel::Picture(row, "CoinIcon", "ui.coin", {-415, 0}, {80, 80});
    setting->TotalGoldText = &PopupPanel::Label(row, "TotalGold", "", {-270, 0}, {200, 80}, 46);
    // Slot centres run from -110 to 190 in steps of 100. The last one, 100 wide, ends at 240, just
    // where the buy button (centre 350, width 220) begins, so a wider slot or a fifth one would
    // run under the button.
    for (int s = 0; s < kSlots; ++s) {
      const std::string slotName = "Slot" + std::to_string(s);
      GameObject* slot = GameObject::Create(slotName, &row);
      ui::EnsureRect(*slot).Place({0.5f, 0.5f}, {100, 130}, {-110.f + 100.f * s, 0});
      // Pictures and counts are added in step, so the same index in both vectors means the same
      // slot.
      setting->PackageItemImages.emplace_back(&PopupPanel::Picture(*slot, "Picture", "ui.coin", {0, 20}, {76, 76}));
      setting->PackageItemValues.emplace_back(&PopupPanel::Label(*slot, "Count", "", {0, -42}, {100, 44}, 34));
    }
    ui::Button& buy = Pressable(row, "Package" + std::to_string(i) + "Button", {350, 0}, {220, 104}, popup,
                                [setting] { setting->BuyPurchaser(); });
    setting->btn_Image = buy.gameObject().GetComponent<ui::UIImage>();
    setting->text_PriceInto = &PopupPanel::Label(buy.gameObject(), "Price", "", {0, 0}, {190, 80}, 44);
    // The position in this vector is the package number that OnPopupSetting passes to
    // PackageSetting::Init.
    popup->packages.emplace_back(setting);
  }
  // The single boosters for coins.
  GameObject& boosters = Row(list, "Boosters", -580, {940, 240});
  // Centres are 230 apart and start at -345, so booster 0 is at -345 and booster 3 at 345. The
  // buttons are 214 wide, which leaves 16 between neighbours.
  for (int b = 0; b < BoosterPurchase::kCount; ++b) {
    const float x = -345.f + 230.f * b;
    ui::Button& buy = PopupPanel::Button(boosters, ("Booster" + std::to_string(b) + "Button").c_str(), "", {x, 0}, {214, 214});
    auto* item = buy.gameObject().AddComponent<ShopItemScript>();
    // Wired by hand instead of through Pressable, because the listener needs the ShopItemScript,
    // which can be added only once the button exists.
    buy.onClick.AddListener([popup, item] {
      popup->OnButtonClick();
      item->BuyItem();
    });
    PopupPanel::Picture(buy.gameObject(), "Picture", BoosterPurchase::Picture(b), {0, 25}, {120, 120});
    PopupPanel::Picture(buy.gameObject(), "CoinIcon", "ui.coin", {-55, -65}, {44, 44});
    item->itemPriceText = &PopupPanel::Label(buy.gameObject(), "Price", "", {25, -65}, {120, 54}, 40);
    // Only the number is set here; the price and its label follow when the popup opens and calls
    // ShopItemScript::Init.
    item->init = b;
    popup->itemScripts.emplace_back(item);
  }
}

// Returns the list instead of registering it, so that Template can decide whether the tabs may
// hide it.
GameObject& CoinList(GameObject& panel, ShopPopup* popup) {
  GameObject& list = List(panel, "CoinList");
  for (int i = 0; i < 6; ++i) {
    // Rows are 160 apart from 500 down, so the sixth pack sits at -300 and the ad removal row has
    // its place below it at -480.
    GameObject& row = Row(list, "CoinPack" + std::to_string(i), kTop - 160.f * i);
    PopupPanel::Picture(row, "CoinIcon", "ui.coin", {-400, 0}, {96, 96});
    popup->TotalGoldValue.emplace_back(&PopupPanel::Label(row, "Coins", "", {-200, 10}, {300, 90}, 60));
    // The last pack has no bonus, so BonusGoldValue ends up one shorter than TotalGoldValue; index
    // i still means the same pack in both.
    if (i < 5) popup->BonusGoldValue.emplace_back(&PopupPanel::Term(row, "Bonus", "BonusCoins", {-200, -45}, {300, 44}, 32));
    auto* setting = row.AddComponent<ShopButtonSetting>();
    // Must be set before the popup opens: ShopButtonSetting::Init asks the store for this item
    // number.
    setting->ShopButtonSet = i;
    ui::Button& buy = Pressable(row, "CoinPack" + std::to_string(i) + "Button", {330, 0}, {250, 110}, popup,
                                [setting] { setting->BuyPurchaser(); });
    setting->btn_Image = buy.gameObject().GetComponent<ui::UIImage>();
    setting->text_PriceInfo = &PopupPanel::Label(buy.gameObject(), "Price", "", {0, 0}, {220, 84}, 48);
    popup->PurchaserItems.emplace_back(setting);
  }
  GameObject& adsFree = Row(list, "AdsFree", -480);
  PopupPanel::Picture(adsFree, "AdIcon", "ui.ad", {-400, 0}, {90, 90});
  PopupPanel::Term(adsFree, "Label", "RemoveAds", {-150, 0}, {420, 90}, 46);
  auto* noAds = adsFree.AddComponent<ShopButtonSetting>();
  // Item 6 is the ad removal. It goes through the same setting and purchase path as the coin
  // packs, and joins PurchaserItems after them.
  noAds->ShopButtonSet = 6;
  ui::Button& buy = Pressable(adsFree, "AdsFreeButton", {330, 0}, {250, 110}, popup, [noAds] { noAds->BuyPurchaser(); });
  noAds->btn_Image = buy.gameObject().GetComponent<ui::UIImage>();
  noAds->text_PriceInfo = &PopupPanel::Label(buy.gameObject(), "Price", "", {0, 0}, {220, 84}, 48);
  popup->PurchaserItems.emplace_back(noAds);
  popup->adsFreeNormalButton = &buy.gameObject();
  // Has the place and size of the buy button. It starts hidden, and ShopPopup::Update swaps the
  // two once the player is free of ads.
  ui::UIImage& bought = PopupPanel::Picture(adsFree, "AdsFreeBought", "ui.button.pressed", {330, 0}, {250, 110});
  bought.type = ui::ImageType::Sliced;
  PopupPanel::Term(bought.gameObject(), "Label", "Purchased", {0, 0}, {220, 80}, 40);
  bought.gameObject().SetActive(false);
  popup->adsFreeGrayButton = &bought.gameObject();
  ui::Button& restore = Pressable(list, "RestoreButton", {0, -640}, {400, 100}, popup, [] {
    // The store is looked up at the press, not while building, so it may appear after the template
    // is built.
    if (auto* store = services::Purchaser::GetInstance()) store->RestorePurchases();
  });
  PopupPanel::Term(restore.gameObject(), "Label", "Restore", {0, 0}, {360, 80}, 44);
  popup->Restory = &restore.gameObject();
  return list;
}

// The three buttons are 290 wide and 310 apart, which leaves 20 between them. The third is no tab:
// it opens the limited package's offer.
void Tabs(GameObject& panel, ShopPopup* popup) {
  // Low enough that the title's letters above them stay clear of their tops.
  ui::Button& packages = PopupPanel::Button(panel, "PackageTab", "Packages", {-310, kTabsY}, kTab);
  ui::Button& coins = PopupPanel::Button(panel, "CoinTab", "CoinsTab", {0, kTabsY}, kTab);
  popup->packageListButton = packages.gameObject().GetComponent<ui::UIImage>();
  popup->coinListButton = coins.gameObject().GetComponent<ui::UIImage>();
  // No click sound is added here, since ChangeShopList plays a sound of its own.
  packages.onClick.AddListener([popup] { popup->ChangeShopList(ShopPopup::EShopKind::PACKAGE); });
  coins.onClick.AddListener([popup] { popup->ChangeShopList(ShopPopup::EShopKind::COIN); });
  // The setting sits on this outer object and not on the button, because SetLimitedPackageStatus
  // switches the setting's own object and the button has to vanish with it.
  GameObject* limitedObj = GameObject::Create("LimitedPackage", &panel);
  ui::EnsureRect(*limitedObj).Place({0.5f, 0.5f}, kTab, {310, kTabsY});
  auto* limited = limitedObj->AddComponent<ShopButtonSetting>();
  ui::Button& open = Pressable(*limitedObj, "LimitedPackageButton", {0, 0}, kTab, popup,
                               [limited] { limited->OpenLimitedPackage(); });
  limited->btn_Image = open.gameObject().GetComponent<ui::UIImage>();
  PopupPanel::Term(open.gameObject(), "Label", "LimitedOffer", {0, 16}, {260, 46}, 34);
  limited->text_PriceInfo = &PopupPanel::Label(open.gameObject(), "Price", "", {0, -22}, {260, 40}, 32);
  // Kept out of PurchaserItems: Init would load the item in ShopButtonSet, here still 0, in place
  // of the limited package that LimitedPackageInit loads.
  popup->limitedPackageObj = limited;
}

}  // namespace

engine::PrefabRef ShopLayout::Template(const char* field, Kind kind) {
  return engine::MakePrefab(field, [kind](GameObject& g) {
    PopupPanel::Root(g);
    auto* popup = g.AddComponent<ShopPopup>();
    // Index 0 is the coin and index n from 1 to 4 is booster n - 1, so index 1 shows the picture
    // of booster 0.
    popup->EUseItemSprites = {"ui.coin", BoosterPurchase::Picture(0), BoosterPurchase::Picture(1),
                              BoosterPurchase::Picture(2), BoosterPurchase::Picture(3)};
    GameObject& panel = PopupPanel::Panel(g, {1000, 1640}, {0, -70});
    // The title shares its row with the shop's own coins, which at the screen's top lay over the
    // map bar's coins and "+" button.
    PopupPanel::Term(panel, "Title", "Shop", {60, 716}, {370, 90}, 64);
    if (kind == Kind::WithTabs) {
      Tabs(panel, popup);
      PackageList(panel, popup);
      // Registering the coin list makes it a tab, which ChangeShopList hides while the packages
      // are shown.
      popup->goldShopLists.emplace_back(&CoinList(panel, popup));
    } else {
      // Left unregistered on purpose of the opening step: OnPopupSetting selects the package tab,
      // which would hide a registered coin list and leave this shop empty.
      CoinList(panel, popup);
    }
    PopupPanel::CloseButton(panel).onClick.AddListener([popup] {
      popup->OnButtonClick();
      popup->OffPopupSetting();
    });
    // Kept as a handle because the popup adds this counter to the popup manager when it opens and
    // removes it when it closes.
    popup->Gold = &CoinPurse::BuildAt(panel, {-300, 750}, {320, 96});
  });
}

}  // namespace popups
